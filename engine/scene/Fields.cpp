/*
 * Converts JSON values to field values and back, throws a FieldError for what does not fit, and
 * keeps the table of record types. The number helpers form a chain: ReadFloat() takes the double
 * from ReadNumber() and narrows it through ToFloat(), while FloatJson() does the reverse. The
 * curve codec is built on them. An error starts without a path and gains one on its way out, as
 * the enclosing levels prefix their part.
 */
#include "engine/scene/Fields.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/Resources.h"

namespace Engine {
namespace FieldDetail {

const char* Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "an unreadable value";
    }
}

// Always throws, which is why the readers below can end with it and return nothing afterwards.
void Mismatch(const char* expected, const Json& value) {
    throw FieldError(std::string("expected ") + expected + ", found " + Describe(value));
}

// JSON has no literal for NaN or the infinities, so they are written as the same texts that
// ReadNumber() takes back.
Json FloatJson(double value, bool single) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (!single) return value;
    // The shortest text that reads back as the same float, so 0.1f is written as 0.1.
    char buffer[32];
    // Widening 0.1f directly would write 0.10000000149011612. to_chars on the float gives "0.1",
    // and parsing that as a double gives the value that prints as 0.1.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    double shortest = 0;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

// Three exact texts count as numbers; another string, even "1.5", ends in the mismatch error.
double ReadNumber(const Json& value, const char* expected) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "Infinity") return std::numeric_limits<double>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
        if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    }
    Mismatch(expected, value);
}

float ToFloat(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    // Up to half a step past the largest float rounds to it: the shortest text of that float
    // ("3.4028235e+38") reads as such a double.
    constexpr double halfStep = 0x1p103;
    // NaN and the infinities survive the cast as they are. Finite values past the float range must
    // not reach it, since that conversion is undefined.
    if (!std::isfinite(value) || std::fabs(value) <= largest) return static_cast<float>(value);
    // Floats just below the limit are 2^104 apart, so half a step is 2^103. 3.4028235e38 lies
    // slightly above the largest float and is clamped to it, while 3.5e38 is refused.
    if (std::fabs(value) < largest + halfStep) return value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    throw FieldError("number " + std::string(buffer, written.ptr) + " is beyond a float");
}

float ReadFloat(const Json& value, const char* expected) { return ToFloat(ReadNumber(value, expected)); }

std::int64_t ReadInteger(const Json& value, std::int64_t min, std::uint64_t max, const char* expected) {
    // Has to come first, because is_number_integer() is true for unsigned values too. A value
    // above the signed range is returned with its bits unchanged, so it looks negative until it is
    // cast back to an unsigned type.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > max) throw FieldError("integer " + std::to_string(v) + " is out of range");
        return static_cast<std::int64_t>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        // The sign is tested before the cast because a negative v would become a huge unsigned
        // number: -1 would turn into 2^64 - 1 and be refused.
        if (v < min || (v > 0 && static_cast<std::uint64_t>(v) > max))
            throw FieldError("integer " + std::to_string(v) + " is out of range");
        return v;
    }
    // A number written as 3.0 is a float to the parser and ends here as well.
    Mismatch(expected, value);
}

void CheckKey(const std::string& key, const char* what) {
    if (!Resources::IsSafeKey(key))
        throw FieldError(std::string("refused ") + what + " key \"" + key +
                         "\": it must be a relative path inside the data root");
}

}  // namespace FieldDetail

FieldInfo MakeFieldInfo(const char* name, const FieldOps& ops, const void* member, std::size_t memberSize) {
    FieldInfo f;
    f.name = name;
    f.kind = ops.kind();
    f.ops = &ops;
    // Copies the raw bytes behind member, so their type is forgotten here and whoever uses them
    // has to read them back as the same type. memberSize must not exceed the room in f.member. ops
    // is kept by address, so it has to outlive the FieldInfo.
    std::memcpy(f.member, member, memberSize);
    return f;
}

const FieldInfo* RecordType::Find(const std::string& fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

namespace {

struct RecordTable {
    std::mutex mutex;
    std::unordered_map<std::type_index, RecordType> records;
};

RecordTable& records() {
    static RecordTable table;
    return table;
}

}  // namespace

void RecordRegistry::Add(std::type_index type, RecordType record) {
    auto& table = records();
    std::lock_guard lock(table.mutex);
    // The first record for a type stays and later ones are dropped. Find() can return an address
    // after unlocking because an unordered_map does not move its elements when it grows.
    table.records.try_emplace(type, std::move(record));
}

const RecordType* RecordRegistry::Find(std::type_index type) {
    auto& table = records();
    std::lock_guard lock(table.mutex);
    auto it = table.records.find(type);
    return it == table.records.end() ? nullptr : &it->second;
}

void FieldCodec<Curve>::Read(const Json& j, Curve& out, FieldReadContext&) {
    if (!j.is_array()) FieldDetail::Mismatch("a curve (list of keys)", j);
    // Filled apart from out, so a curve that fails halfway leaves the old keys in place.
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        try {
            if (!k.is_object()) FieldDetail::Mismatch("a key {\"time\", \"value\", \"in\", \"out\"}", k);
            // Parts the JSON leaves out stay at 0, so {"time": 1, "value": 2} is a key with flat
            // tangents.
            Keyframe key;
            for (auto it = k.begin(); it != k.end(); ++it) {
                float v = FieldDetail::ReadFloat(it.value(), "a number");
                if (it.key() == "time") key.time = v;
                else if (it.key() == "value") key.value = v;
                else if (it.key() == "in") key.inTangent = v;
                else if (it.key() == "out") key.outTangent = v;
                else throw FieldError("unknown part \"" + it.key() + "\" of a curve key");
            }
            // Evaluate() searches the keys by time and needs them sorted. Equal times are
            // accepted: 0, 1, 1 passes, while 0, 2, 1 is refused with the path "[2]".
            if (!keys.empty() && key.time < keys.back().time) throw FieldError("curve keys must be in time order");
            keys.push_back(key);
        } catch (FieldError& e) {
            e.PrefixIndex(i);
            // Rethrows the same exception object, so the prefix added through the reference goes
            // with it.
            throw;
        }
    }
    out.keys = std::move(keys);
}

// Infinite tangents, which mark stepped keys, come out as texts and so survive being written and
// read again.
Json FieldCodec<Curve>::Write(const Curve& v, FieldWriteContext&) {
    Json j = Json::array();
    for (const Keyframe& k : v.keys)
        j.push_back({{"time", FieldDetail::FloatJson(k.time, true)},
                     {"value", FieldDetail::FloatJson(k.value, true)},
                     {"in", FieldDetail::FloatJson(k.inTangent, true)},
                     {"out", FieldDetail::FloatJson(k.outTangent, true)}});
    return j;
}

}  // namespace Engine
