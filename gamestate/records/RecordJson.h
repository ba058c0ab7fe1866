#pragma once
// The JSON form of the save records. Every record lists its fields once, in declared order,
// through a static `Fields(self, visit)`; writing and reading both walk that list, so keys,
// order and types cannot drift apart. Enumerations are numbers, absent texts, lists and
// records are null, dates are ISO 8601 text. Reading ignores unknown keys, keeps the
// constructor's value for a missing key and appends stored elements to constructor-made lists.
//
// Two forms of each direction share those rules: a tree form (`Write`/`Read` on a JSON
// document, kept as the reference) and the file form the saves use (`ToText`/`FromText`),
// which writes the same bytes straight into a string and reads through a fast parser.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "engine/JsonLimits.h"
#include "engine/JsonText.h"

#include "frame/Utils/DateTime.h"
#include "gamestate/definitions/MaterialTypes.h"

namespace RecordJson {

using Json = nlohmann::ordered_json;

// A stored value that does not fit its field; the message names the key path.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace detail {
struct Probe {
    template <class T>
    void operator()(const char*, T&) {}
};
}  // namespace detail

template <class T>
concept Record = requires(T& t, detail::Probe& p) { T::Fields(t, p); };

// How the reader makes an element before filling it; records whose constructor takes
// arguments specialise this.
template <class T>
struct Make {
    static T Value(const Json&) { return T(); }
};

// ---- writing ----

inline Json Write(std::int32_t v) { return Json(v); }
inline Json Write(bool v) { return Json(v); }
inline Json Write(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
inline Json Write(const DateTime& v) { return Json(v.ToIsoString()); }
inline Json Write(const Definition::MaterialPair& v) {
    Json out = Json::object();
    out.emplace("Id", v.Id);
    out.emplace("Amount", v.Amount);
    return out;
}

inline Json Write(float v) {
    if (std::isnan(v)) return Json("NaN");
    if (std::isinf(v)) return Json(v > 0 ? "Infinity" : "-Infinity");
    // The shortest text that reads back as this float, so 0.1f is stored as 0.1.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    double wide = v;
    if (ec == std::errc()) std::from_chars(buffer, end, wide);
    return Json(wide);
}

template <class E>
    requires std::is_enum_v<E>
Json Write(E v) {
    return Json(static_cast<std::int32_t>(v));
}

template <Record T>
Json Write(const T& record);

template <class T>
Json Write(const std::shared_ptr<T>& v) {
    return v ? Write(*v) : Json(nullptr);
}

template <class T>
Json Write(const std::vector<T>& list) {
    Json out = Json::array();
    auto& items = out.get_ref<Json::array_t&>();
    items.reserve(list.size());
    for (const auto& item : list) items.push_back(Write(item));
    return out;
}

template <class T>
Json Write(const std::optional<std::vector<T>>& list) {
    return list ? Write(*list) : Json(nullptr);
}

struct Writer {
    Json::object_t& out;
    template <class T>
    void operator()(const char* key, const T& value) {
        // Keys of a record are distinct by construction: append without the duplicate search.
        static_cast<std::vector<Json::object_t::value_type>&>(out).emplace_back(key, Write(value));
    }
};

namespace detail {
struct Counter {
    std::size_t count = 0;
    template <class T>
    void operator()(const char*, const T&) {
        ++count;
    }
};

template <class T>
std::size_t FieldCount(const T& record) {
    static const std::size_t count = [&] {
        Counter counter;
        T::Fields(record, counter);
        return counter.count;
    }();
    return count;
}
}  // namespace detail

template <Record T>
Json Write(const T& record) {
    Json out = Json::object();
    auto& fields = out.get_ref<Json::object_t&>();
    // Room for every field up front: a growing object would copy its values (its keys are const).
    static_cast<std::vector<Json::object_t::value_type>&>(fields).reserve(detail::FieldCount(record));
    Writer writer{fields};
    T::Fields(record, writer);
    return out;
}

// ---- reading ----

[[noreturn]] inline void Fail(const std::string& what) { throw FormatError(what); }

inline void Read(const Json& j, std::int32_t& v) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) Fail("integer out of range");
            v = static_cast<std::int32_t>(u);
            return;
        }
        auto i = j.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            Fail("integer out of range");
        v = static_cast<std::int32_t>(i);
        return;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min() ||
            d > std::numeric_limits<std::int32_t>::max())
            Fail("not an integer");
        v = static_cast<std::int32_t>(d);
        return;
    }
    Fail("expected an integer");
}

inline void Read(const Json& j, bool& v) {
    if (!j.is_boolean()) Fail("expected true or false");
    v = j.get<bool>();
}

inline void Read(const Json& j, float& v) {
    if (j.is_number()) {
        v = static_cast<float>(j.get<double>());
        return;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") v = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity") v = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity") v = -std::numeric_limits<float>::infinity();
        else Fail("expected a number");
        return;
    }
    Fail("expected a number");
}

inline void Read(const Json& j, std::optional<std::string>& v) {
    if (j.is_null()) v.reset();
    else if (j.is_string()) v = j.get<std::string>();
    else Fail("expected a text");
}

inline void Read(const Json& j, DateTime& v) {
    if (!j.is_string()) Fail("expected a date");
    auto parsed = DateTime::ParseIso(j.get_ref<const std::string&>());
    if (!parsed) Fail("unreadable date '" + j.get<std::string>() + "'");
    v = *parsed;
}

inline void Read(const Json& j, Definition::MaterialPair& v) {
    if (!j.is_object()) Fail("expected a material pair");
    for (auto [key, field] : {std::pair{"Id", &v.Id}, std::pair{"Amount", &v.Amount}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        try {
            Read(*it, *field);
        } catch (const FormatError& e) {
            throw FormatError(std::string(key) + ": " + e.what());
        }
    }
}

template <class E>
    requires std::is_enum_v<E>
void Read(const Json& j, E& v) {
    std::int32_t raw = 0;
    Read(j, raw);
    v = static_cast<E>(raw);
}

template <Record T>
void Read(const Json& j, T& record);

template <class T>
void Read(const Json& j, std::shared_ptr<T>& v) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    v = std::make_shared<T>(Make<T>::Value(j));
    Read(j, *v);
}

template <class T>
void Read(const Json& j, std::vector<T>& list) {
    if (j.is_null()) return;  // an empty list stays as the constructor made it
    if (!j.is_array()) Fail("expected a list");
    list.reserve(list.size() + j.size());
    std::size_t index = 0;
    for (const auto& item : j) {
        try {
            if constexpr (requires { typename T::element_type; }) {
                if (item.is_null()) continue;  // an empty entry is dropped rather than handed to the game
            }
            T value = Make<T>::Value(item);
            Read(item, value);
            list.push_back(std::move(value));
        } catch (const FormatError& e) {
            throw FormatError("[" + std::to_string(index) + "]: " + e.what());
        }
        ++index;
    }
}

template <class T>
void Read(const Json& j, std::optional<std::vector<T>>& list) {
    if (j.is_null()) {
        list.reset();
        return;
    }
    if (!list) list.emplace();
    Read(j, *list);
}

template <class T>
struct Make<std::shared_ptr<T>> {
    static std::shared_ptr<T> Value(const Json&) { return nullptr; }
};

struct Reader {
    const Json& in;
    template <class T>
    void operator()(const char* key, T& value) {
        auto it = in.find(key);
        if (it == in.end()) return;
        try {
            Read(*it, value);
        } catch (const FormatError& e) {
            throw FormatError(std::string(key) + (e.what()[0] == '[' ? "" : ": ") + e.what());
        }
    }
};

template <Record T>
void Read(const Json& j, T& record) {
    if (j.is_null()) return;  // a nested record stays as its owner's constructor made it
    if (!j.is_object()) Fail("expected a record");
    Reader reader{j};
    T::Fields(record, reader);
    // A float that holds a count or amount must stay a finite number, as integers must fit.
    if constexpr (requires { T::NonFiniteCount(record); })
        if (const char* key = T::NonFiniteCount(record)) Fail(std::string(key) + ": not a finite amount");
}

// ---- whole files, tree form ----

template <Record T>
std::string ToTextByTree(const T& record) {
    return Engine::JsonText::Dump(Write(record), -1, Engine::JsonText::ErrorHandler::replace);
}

inline Json ParseText(std::string_view text) {
    // Far deeper than any record is written, and deep enough to overflow the stack.
    if (!Engine::JsonNestingWithinLimit(text))
        throw FormatError("not JSON: nested deeper than " + std::to_string(Engine::MaxJsonNesting) + " levels");
    try {
        return Engine::JsonText::ParseOrdered(text);
    } catch (const Json::exception& e) {
        throw FormatError(std::string("not JSON: ") + e.what());
    }
}

template <Record T>
void FromTextByTree(std::string_view text, T& record) {
    Json j = ParseText(text);
    if (!j.is_object()) Fail("expected a record");
    Read(j, record);
}

// ---- writing text directly: the bytes `ToTextByTree` makes, without the document ----

namespace text {

// Out of line: the float and string forms follow the tree form's own formatting exactly.
void AppendFloat(std::string& out, float v);
void AppendString(std::string& out, std::string_view s);

inline void Append(std::string& out, std::int32_t v) {
    char buffer[12];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out.append(buffer, end);
}
inline void Append(std::string& out, bool v) { out += v ? "true" : "false"; }
inline void Append(std::string& out, float v) { AppendFloat(out, v); }
inline void Append(std::string& out, const std::optional<std::string>& v) {
    if (v) AppendString(out, *v);
    else out += "null";
}
inline void Append(std::string& out, const DateTime& v) { AppendString(out, v.ToIsoString()); }
inline void Append(std::string& out, const Definition::MaterialPair& v) {
    out += "{\"Id\":";
    Append(out, v.Id);
    out += ",\"Amount\":";
    Append(out, v.Amount);
    out += '}';
}

template <class E>
    requires std::is_enum_v<E>
void Append(std::string& out, E v) {
    Append(out, static_cast<std::int32_t>(v));
}

template <Record T>
void Append(std::string& out, const T& record);

template <class T>
void Append(std::string& out, const std::shared_ptr<T>& v) {
    if (v) Append(out, *v);
    else out += "null";
}

template <class T>
void Append(std::string& out, const std::vector<T>& list) {
    out += '[';
    bool first = true;
    for (const auto& item : list) {
        if (!first) out += ',';
        first = false;
        Append(out, item);
    }
    out += ']';
}

template <class T>
void Append(std::string& out, const std::optional<std::vector<T>>& list) {
    if (list) Append(out, *list);
    else out += "null";
}

struct Writer {
    std::string& out;
    bool first = true;
    template <class T>
    void operator()(const char* key, const T& value) {
        // Keys are plain field names: nothing in them needs escaping.
        out += first ? "\"" : ",\"";
        first = false;
        out += key;
        out += "\":";
        Append(out, value);
    }
};

template <Record T>
void Append(std::string& out, const T& record) {
    out += '{';
    Writer writer{out};
    T::Fields(record, writer);
    out += '}';
}

}  // namespace text

template <Record T>
std::string ToText(const T& record) {
    std::string out;
    text::Append(out, record);
    return out;
}

// ---- reading text through the fast parser: the rules of `Read` ----

namespace fast {

using Element = simdjson::dom::element;
using Kind = simdjson::dom::element_type;

// Parses with a parser kept per thread; false when the parser refuses the text (the tree form
// then decides, so that its errors and its leniencies stay exactly as they were).
bool Parse(std::string_view text, Element& root);

// How the reader makes an element before filling it: `Make` unless a record needs the
// stored value (content records take their uid).
template <class T>
struct MakeFrom {
    static T Value(Element) {
        static const Json null;
        return Make<T>::Value(null);
    }
};
template <class T>
struct MakeFrom<std::shared_ptr<T>> {
    static std::shared_ptr<T> Value(Element) { return nullptr; }
};

// The last value stored under the key, as the tree form keeps it; false when there is none.
inline bool Find(simdjson::dom::object object, std::string_view key, Element& found) {
    bool any = false;
    for (auto field : object)
        if (field.key == key) {
            found = field.value;
            any = true;
        }
    return any;
}

inline void Read(Element j, std::int32_t& v) {
    switch (j.type()) {
        case Kind::INT64: {
            std::int64_t i = j.get_int64().value_unsafe();
            if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
                Fail("integer out of range");
            v = static_cast<std::int32_t>(i);
            return;
        }
        case Kind::UINT64: Fail("integer out of range");
        case Kind::DOUBLE: {
            double d = j.get_double().value_unsafe();
            if (d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min() ||
                d > std::numeric_limits<std::int32_t>::max())
                Fail("not an integer");
            v = static_cast<std::int32_t>(d);
            return;
        }
        default: Fail("expected an integer");
    }
}

inline void Read(Element j, bool& v) {
    if (j.type() != Kind::BOOL) Fail("expected true or false");
    v = j.get_bool().value_unsafe();
}

inline void Read(Element j, float& v) {
    switch (j.type()) {
        case Kind::INT64: v = static_cast<float>(static_cast<double>(j.get_int64().value_unsafe())); return;
        case Kind::UINT64: v = static_cast<float>(static_cast<double>(j.get_uint64().value_unsafe())); return;
        case Kind::DOUBLE: v = static_cast<float>(j.get_double().value_unsafe()); return;
        case Kind::STRING: {
            std::string_view s = j.get_string().value_unsafe();
            if (s == "NaN") v = std::numeric_limits<float>::quiet_NaN();
            else if (s == "Infinity") v = std::numeric_limits<float>::infinity();
            else if (s == "-Infinity") v = -std::numeric_limits<float>::infinity();
            else Fail("expected a number");
            return;
        }
        default: Fail("expected a number");
    }
}

inline void Read(Element j, std::optional<std::string>& v) {
    if (j.type() == Kind::NULL_VALUE) v.reset();
    else if (j.type() == Kind::STRING) v = std::string(j.get_string().value_unsafe());
    else Fail("expected a text");
}

inline void Read(Element j, DateTime& v) {
    if (j.type() != Kind::STRING) Fail("expected a date");
    std::string_view s = j.get_string().value_unsafe();
    auto parsed = DateTime::ParseIso(s);
    if (!parsed) Fail("unreadable date '" + std::string(s) + "'");
    v = *parsed;
}

inline void Read(Element j, Definition::MaterialPair& v) {
    if (j.type() != Kind::OBJECT) Fail("expected a material pair");
    auto object = j.get_object().value_unsafe();
    for (auto [key, field] : {std::pair{"Id", &v.Id}, std::pair{"Amount", &v.Amount}}) {
        Element found;
        if (!Find(object, key, found)) continue;
        try {
            Read(found, *field);
        } catch (const FormatError& e) {
            throw FormatError(std::string(key) + ": " + e.what());
        }
    }
}

template <class E>
    requires std::is_enum_v<E>
void Read(Element j, E& v) {
    std::int32_t raw = 0;
    Read(j, raw);
    v = static_cast<E>(raw);
}

template <Record T>
void Read(Element j, T& record);

template <class T>
void Read(Element j, std::shared_ptr<T>& v) {
    if (j.type() == Kind::NULL_VALUE) {
        v.reset();
        return;
    }
    v = std::make_shared<T>(MakeFrom<T>::Value(j));
    Read(j, *v);
}

template <class T>
void Read(Element j, std::vector<T>& list) {
    if (j.type() == Kind::NULL_VALUE) return;  // an empty list stays as the constructor made it
    if (j.type() != Kind::ARRAY) Fail("expected a list");
    auto items = j.get_array().value_unsafe();
    list.reserve(list.size() + items.size());
    std::size_t index = 0;
    for (Element item : items) {
        try {
            if constexpr (requires { typename T::element_type; }) {
                if (item.type() == Kind::NULL_VALUE) continue;  // an empty entry is dropped
            }
            T value = MakeFrom<T>::Value(item);
            Read(item, value);
            list.push_back(std::move(value));
        } catch (const FormatError& e) {
            throw FormatError("[" + std::to_string(index) + "]: " + e.what());
        }
        ++index;
    }
}

template <class T>
void Read(Element j, std::optional<std::vector<T>>& list) {
    if (j.type() == Kind::NULL_VALUE) {
        list.reset();
        return;
    }
    if (!list) list.emplace();
    Read(j, *list);
}

template <class T>
void ReadField(const char* key, Element j, T& value) {
    try {
        Read(j, value);
    } catch (const FormatError& e) {
        throw FormatError(std::string(key) + (e.what()[0] == '[' ? "" : ": ") + e.what());
    }
}

namespace detail {
struct KeyCollector {
    std::vector<std::string_view> keys;
    template <class T>
    void operator()(const char* key, const T&) {
        keys.emplace_back(key);
    }
};

template <class T>
const std::vector<std::string_view>& KeysOf(const T& record) {
    static const std::vector<std::string_view> keys = [&] {
        KeyCollector collector;
        T::Fields(record, collector);
        return std::move(collector.keys);
    }();
    return keys;
}

// The stored fields are exactly the record's, in its order (as every save writes them).
struct InOrderReader {
    simdjson::dom::object::iterator at;
    template <class T>
    void operator()(const char* key, T& value) {
        ReadField(key, at.value(), value);
        ++at;
    }
};

// Anything else: each key looked up, the last one stored winning.
struct LookupReader {
    simdjson::dom::object in;
    template <class T>
    void operator()(const char* key, T& value) {
        Element found;
        if (Find(in, key, found)) ReadField(key, found, value);
    }
};
}  // namespace detail

template <Record T>
void Read(Element j, T& record) {
    if (j.type() == Kind::NULL_VALUE) return;  // a nested record stays as its owner's constructor made it
    if (j.type() != Kind::OBJECT) Fail("expected a record");
    auto object = j.get_object().value_unsafe();
    const auto& keys = detail::KeysOf(record);
    bool inOrder = object.size() == keys.size();
    if (inOrder) {
        std::size_t i = 0;
        for (auto field : object)
            if (field.key != keys[i++]) {
                inOrder = false;
                break;
            }
    }
    if (inOrder) {
        detail::InOrderReader reader{object.begin()};
        T::Fields(record, reader);
    } else {
        detail::LookupReader reader{object};
        T::Fields(record, reader);
    }
    if constexpr (requires { T::NonFiniteCount(record); })
        if (const char* key = T::NonFiniteCount(record)) Fail(std::string(key) + ": not a finite amount");
}

}  // namespace fast

template <Record T>
void FromText(std::string_view text, T& record) {
    fast::Element root;
    if (!fast::Parse(text, root)) {
        FromTextByTree(text, record);
        return;
    }
    if (root.type() != fast::Kind::OBJECT) Fail("expected a record");
    fast::Read(root, record);
}

}  // namespace RecordJson
