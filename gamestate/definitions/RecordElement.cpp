/*
 * Reads typed values from the attributes of one XML record. Each reader fetches the text through
 * Raw, which insists that the attribute exists, and passes it to a parser in Values. Parse
 * failures are mostly turned into an AttributeError naming the attribute, and FieldReader picks
 * the reader that suits a field's type.
 */
#include "gamestate/definitions/RecordElement.h"

#include "frame/DebugLog.h"

#include "gamestate/definitions/DefinitionErrors.h"
#include "gamestate/definitions/ValueParsers.h"

namespace Definition {
namespace {

// Runs a parser and adds the attribute name to its format error, which knows only the value. Other
// exceptions pass through unchanged.
template <class F>
auto withAttribute(const char* name, F&& parse) {
    try {
        return parse();
    } catch (const ValueFormatError& e) {
        throw AttributeError(name, e.what());
    }
}

}  // namespace

// The view points into the XML document's own memory, so it must not be kept beyond the document's
// life.
std::string_view RecordElement::Raw(const char* name) const {
    if (_element.type() != pugi::node_element) throw AttributeError(name, "the record is not an element");
    pugi::xml_attribute attribute = _element.attribute(name);
    // pugixml returns an empty text for a missing attribute, so without this test missing and
    // empty would look the same.
    if (!attribute) throw AttributeError(name, "the attribute is missing");
    return attribute.value();
}

std::int32_t RecordElement::Int(const char* name) const {
    auto text = Raw(name);
    return withAttribute(name, [&] { return Values::ParseInt(text); });
}

std::int32_t RecordElement::IntOrEmpty(const char* name) const {
    auto text = Raw(name);
    return withAttribute(name, [&] { return Values::ParseIntOrEmpty(text); });
}

float RecordElement::Real(const char* name) const {
    auto text = Raw(name);
    return withAttribute(name, [&] { return Values::ParseReal(text); });
}

std::int32_t RecordElement::RoundedReal(const char* name) const {
    auto text = Raw(name);
    return withAttribute(name, [&] { return Values::ParseRoundedReal(text); });
}

bool RecordElement::Flag(const char* name) const { return Values::ParseFlag(Raw(name)); }

std::vector<std::int32_t> RecordElement::IntList(const char* name) const {
    auto text = Raw(name);
    return withAttribute(name, [&] { return Values::ParseIntList(text); });
}

std::vector<std::string> RecordElement::TextList(const char* name) const {
    return Values::ParseTextList(Raw(name));
}

std::vector<MaterialPair> RecordElement::Pairs(const char* idName, const char* amountName) const {
    auto ids = Raw(idName);
    // Both attributes must be present; the amounts are not parsed when there are no ids.
    auto amounts = Raw(amountName);
    try {
        return Values::ParsePairList(ids, amounts);
    } catch (const Values::PairFormatError& e) {
        // InAmounts tells which of the two texts was malformed, so the error names the right
        // attribute.
        throw AttributeError(e.InAmounts ? amountName : idName, e.what());
    }
}

MaterialPair RecordElement::Pair(const char* idName, const char* amountName) const {
    auto ids = Raw(idName);
    auto amounts = Raw(amountName);
    try {
        return Values::ParsePair(ids, amounts);
    } catch (const Values::PairFormatError& e) {
        throw AttributeError(e.InAmounts ? amountName : idName, e.what());
    }
}

Color RecordElement::Colour(const char* name) const {
    auto text = Raw(name);
    return withAttribute(name, [&] { return Values::ParseColor(text); });
}

DateTime RecordElement::Date(const char* name) const {
    auto text = Raw(name);
    return withAttribute(name, [&] { return Values::ParseDate(text); });
}

// Only a malformed date is tolerated: it is logged and replaced by the earliest date. Raw stands
// outside the try, so a missing attribute still throws.
DateTime RecordElement::TolerantDate(const char* name) const {
    std::string_view text = Raw(name);
    try {
        return Values::ParseDate(text);
    } catch (const ValueFormatError& error) {
        DebugLog::Log("Cannot parse date and time from XML value '" + std::string(text) + "', exception: " + error.what(),
                      true);
        return Values::EarliestDate();
    }
}

// Integer fields accept an empty attribute unless the field asks for RoundedReal.
void FieldReader::operator()(const char* name, std::int32_t& value, FieldEncoding encoding) const {
    value = encoding == FieldEncoding::RoundedReal ? _e.RoundedReal(name) : _e.IntOrEmpty(name);
}

// Dates read through a field list take the tolerant route, so one bad date does not stop the
// record from loading; the encoding plays no part.
void FieldReader::operator()(const char* name, DateTime& value, FieldEncoding) const {
    value = _e.TolerantDate(name);
}

}  // namespace Definition
