/*
 * Turns the packaged XML document into the typed tables. Parse fetches the text and hands it to
 * ParseText, which parses it, checks that it is well formed and then runs loadTable once for each
 * row of the table list. Each of those steps collects the table's nodes, builds a record from
 * each, filters it and adds it under its key. Rows run in list order and later ones may query
 * earlier ones through the Definitions pointer. The first fault throws and ends the load, and the
 * developer-mode code is set only after the tables are filled.
 */
#include "gamestate/definitions/Definitions.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/Resources.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/definitions/DefinitionErrors.h"
#include "gamestate/definitions/DeveloperReclaimCode.h"
#include "gamestate/definitions/ValueParsers.h"

namespace Definition {
namespace {

// Comments and processing instructions must be seen so that one inside a table fails the
// load; white space between elements is dropped (pugixml's default). As a fragment, text
// outside the root element is kept, so the well-formedness check below can refuse it.
constexpr unsigned int kParseOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration | pugi::parse_fragment;

const char* nodeKind(pugi::xml_node_type type) {
    switch (type) {
        case pugi::node_pcdata: return "text";
        case pugi::node_cdata: return "a CDATA section";
        case pugi::node_comment: return "a comment";
        case pugi::node_pi: return "a processing instruction";
        case pugi::node_declaration: return "a declaration";
        case pugi::node_doctype: return "a document type declaration";
        default: return "not an element";
    }
}

// Attributes of one element must be unique; pugixml itself does not check.
void checkUniqueAttributes(const pugi::xml_node& element) {
    // The views point at names inside the document, so nothing is copied. Sorting brings equal
    // names together, which lets one pass over neighbours find a repeat.
    std::vector<std::string_view> names;
    for (const auto& attribute : element.attributes()) names.emplace_back(attribute.name());
    if (names.size() < 2) return;
    std::sort(names.begin(), names.end());
    auto duplicate = std::adjacent_find(names.begin(), names.end());
    if (duplicate != names.end())
        throw DefinitionsLoadError("", 0, "", std::string(*duplicate),
                                   "the document is not well-formed XML: element '" + std::string(element.name()) +
                                       "' repeats the attribute");
}

// Pre-order walk without recursion: fuzzed or hostile documents can nest very deeply.
template <class Visit>
void forEachElement(const pugi::xml_node& root, Visit&& visit) {
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.type() == pugi::node_element) visit(node);
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs from a last sibling until some ancestor has a next one. With a root holding only
        // a, and a holding b and c, the visits are a, b, c; from c the climb passes a, reaches the
        // root and ends.
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (node == root) return;
        }
        if (node) node = node.next_sibling();
    }
}

// Fragment parsing accepts stray text and any number of top-level elements, so both are tested
// here. Comments, instructions, declarations and a document type may stand beside the root
// element.
void checkWellFormed(const pugi::xml_document& document) {
    int elements = 0;
    for (const auto& child : document.children()) {
        switch (child.type()) {
            case pugi::node_element: ++elements; break;
            case pugi::node_comment:
            case pugi::node_pi:
            case pugi::node_declaration:
            case pugi::node_doctype: break;
            default:
                throw DefinitionsLoadError("", 0, "", "",
                                           std::string("the document is not well-formed XML: ") +
                                               nodeKind(child.type()) + " outside the root element");
        }
    }
    if (elements != 1)
        throw DefinitionsLoadError("", 0, "", "",
                                   "the document is not well-formed XML: it has " + std::to_string(elements) +
                                       " root elements instead of one");
    // Runs last, so a fault in the top-level structure is reported before a repeated attribute.
    forEachElement(document, checkUniqueAttributes);
}

// Only for error messages: a node that is no element, or lacks the attribute, gives an empty text
// and the message then omits the key.
std::string keyText(const pugi::xml_node& node, const char* keyAttribute) {
    if (node.type() != pugi::node_element) return "";
    return node.attribute(keyAttribute).value();
}

// How a table builds a record from its element: the element constructor, unless the table
// says otherwise below.
template <class Record>
std::unique_ptr<Record> makeRecord(const pugi::xml_node& node, const Definitions*) {
    return std::make_unique<Record>(node);
}

// Summoning cards need the energy capacity of spirits, which their own element does not supply.
// The table list puts camp_spirits before camp_summoning_cards, so the spirits are already loaded
// here; swapping those rows would break the lookup.
template <>
std::unique_ptr<Camp::CampSpiritSummoningCardsDefinition> makeRecord(const pugi::xml_node& node,
                                                                     const Definitions* definitions) {
    return std::make_unique<Camp::CampSpiritSummoningCardsDefinition>(node, [definitions](std::int32_t spiritId) {
        return definitions->GetSpiritDefinition(spiritId).EnergyCapacity;
    });
}

// Which records a table keeps: all, unless the table says otherwise below.
bool keepRecord(const auto&) { return true; }

// Questlines of other themes are read in full (so their faults still show) and dropped.
bool keepRecord(const Quest::QuestlineDefinition& questline) {
    return Constants::IsAppVersionValid(questline.AppVersion);
}

// A developer-mode code in shipped data would be a password anyone can read; such records are
// ignored and the code comes from the deployment setting instead.
bool keepRecord(const ReclaimCodeDefinition& code) {
    if (code.Action != ReclaimCodeDefinition::ACTION_DEV_MODE) return true;
    DebugLog::Log("DEBUG - DEFINITIONS - reclaim code record " + std::to_string(code.Id) +
                      " switches developer mode and is ignored: that code is a deployment setting",
                  true);
    return false;
}

// One loader step: every record of the table's elements, built, filtered and added.
template <class Key, class Record, class KeyField>
void loadTable(const pugi::xml_document& document, Table<Key, Record>& table, const char* keyAttribute,
               KeyField keyField, const Definitions* definitions) {
    // Counts every child node, including records dropped by the filter, so the number in an error
    // is the place in the document. If the second questline is dropped and the third is bad, the
    // error says record 3.
    int position = 0;
    for (const pugi::xml_node& node : Definitions::GetNodes(document, table.Tag())) {
        ++position;
        try {
            if (node.type() != pugi::node_element)
                throw AttributeError("", std::string("the record is ") + nodeKind(node.type()) + ", not an element");
            auto record = makeRecord<Record>(node, definitions);
            // Filtered before Add, so a dropped record's key cannot clash with a kept one.
            if (!keepRecord(*record)) continue;
            // Copied out because the next call gives the record away.
            Key key = (*record).*keyField;
            if (!table.Add(key, std::move(record)))
                throw AttributeError(keyAttribute, "the key is already in the table");
        } catch (const AttributeError& e) {
            // The record's constructor knows only the attribute; table, position and key are added
            // here.
            throw DefinitionsLoadError(table.Tag(), position, keyText(node, keyAttribute), e.Attribute, e.what());
        }
    }
}

// The answers of Constants::GetFirstLevel and CanShowMaterial, read from the application
// object's game data. Every Definitions installs them when it is made, so they are there
// whenever game data is.
const Definitions& gameData() {
    // Reached when a question is asked before the application object holds its game data, even
    // though the readers are already installed.
    if (!AppContext::Definitions) throw std::logic_error("The game data is not loaded");
    return *AppContext::Definitions;
}

class ApplicationGameData : public IGameDataReaders {
public:
    std::string FirstLevel() override {
        return gameData().GetThemeConfigDefinition(ThemeConfigDefinition::CONFIG_FIRST_LEVEL).Value;
    }
    bool MaterialShown(int materialId) override {
        // A strict lookup, so an unknown material id throws instead of counting as hidden.
        auto category = gameData().GetMaterialDefinition(materialId).Category;
        return category != MaterialCategoryEnum::BASIC_CURRENCY && category != MaterialCategoryEnum::INVISIBLE_TOKENS;
    }
};

void installConstantsGameData() {
    // Outlives every Definitions object, so the pointer in the service table stays valid after one
    // is destroyed.
    static ApplicationGameData readers;
    ServiceTable::Install<IGameDataReaders>(&readers);
}

}  // namespace

// Expands each list row to a member initialiser with a trailing comma, which is why
// _developerReclaimCode() must follow the list.
#define STRATA_DEFINITION_TAG(member, Key, Record, tag, keyAttribute, keyMember) member(tag),
Definitions::Definitions()
    : STRATA_DEFINITION_TABLES(STRATA_DEFINITION_TAG) _developerReclaimCode() {
    installConstantsGameData();
}
#undef STRATA_DEFINITION_TAG

std::string Definitions::GetResourceName() {
    std::string name = "Definitions/kq7_definitions";
    if (Constants::USE_TEST_DEFINITIONS) name += "_test";
    return name;
}

// A missing resource or a failed load throws before the developer-mode code is touched.
void Definitions::Parse() {
    std::string resource = GetResourceName();
    auto text = Engine::Resources::LoadText(resource);
    if (!text) throw DefinitionsLoadError("", 0, "", "", "the resource '" + resource + "' is missing");
    ParseText(*text);
    // Cleared first, so that no code remains when the deployment setting is absent.
    _developerReclaimCode.reset();
    // Kept outside the reclaim_codes table, so ReclaimCodeTable and TableSizes do not show it.
    if (auto code = DeveloperReclaimCode::Read())
        _developerReclaimCode.emplace(0, *code, ReclaimCodeDefinition::ACTION_DEV_MODE, false,
                                      std::vector<MaterialPair>{});
}

// The document is local and its nodes die on return, so records must copy what they need from
// their elements. This entry leaves the developer-mode code as it was.
void Definitions::ParseText(std::string_view xmlText) {
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(xmlText.data(), xmlText.size(), kParseOptions);
    if (!result)
        throw DefinitionsLoadError("", 0, "", "",
                                   std::string("the document is not well-formed XML: ") + result.description() +
                                       " at offset " + std::to_string(result.offset));
    checkWellFormed(document);
    parseDocument(document);
    DebugLog::Log("Definitions initialized.");
}

void Definitions::parseDocument(const pugi::xml_document& document) {
// Passes each record's key field as a member pointer, which lets the one loadTable template serve
// tables keyed by text and by number.
#define STRATA_DEFINITION_LOAD(member, Key, Record, tag, keyAttribute, keyMember) \
    loadTable(document, member, keyAttribute, &Record::keyMember, this);
    STRATA_DEFINITION_TABLES(STRATA_DEFINITION_LOAD)
#undef STRATA_DEFINITION_LOAD
}

// The nodes are handles into xmlDoc, which must outlive them. A name that occurs nowhere gives an
// empty list, so an absent table loads as empty without an error.
std::vector<pugi::xml_node> Definitions::GetNodes(const pugi::xml_document& xmlDoc, std::string_view rootName) {
    std::vector<pugi::xml_node> nodes;
    forEachElement(xmlDoc, [&](const pugi::xml_node& element) {
        // Matches at any depth, so a quest element inside the quest table matches too; it adds
        // nothing unless it has children of its own, which would then be taken as records.
        if (rootName != element.name()) return;
        for (const auto& child : element.children()) nodes.push_back(child);
    });
    return nodes;
}

std::vector<std::int32_t> Definitions::ParseIntegersFromString(std::string_view text) {
    return Values::ParseIntList(text);
}

std::vector<float> Definitions::ParseFloatsFromString(std::string_view text) { return Values::ParseRealList(text); }

std::vector<std::string> Definitions::ParseStringsFromString(std::string_view text) {
    return Values::ParseTextList(text);
}

std::vector<MaterialPair> Definitions::ParseMaterialRewardPairs(std::string_view idString,
                                                                std::string_view amountString) {
    return Values::ParsePairList(idString, amountString);
}

MaterialPair Definitions::ParseMaterialRewardPair(std::string_view idString, std::string_view amountString) {
    return Values::ParsePair(idString, amountString);
}

std::vector<std::pair<std::string, std::size_t>> Definitions::TableSizes() const {
    std::vector<std::pair<std::string, std::size_t>> sizes;
// Counts what the table holds, so records dropped by keepRecord are not included.
#define STRATA_DEFINITION_SIZE(member, Key, Record, tag, keyAttribute, keyMember) \
    sizes.emplace_back(member.Tag(), member.Count());
    STRATA_DEFINITION_TABLES(STRATA_DEFINITION_SIZE)
#undef STRATA_DEFINITION_SIZE
    return sizes;
}

}  // namespace Definition
