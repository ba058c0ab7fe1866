/*
 * Turns the text of a scene file into a SceneDocument: typed object entries, an index by id and a
 * creation order. Load reads the file and passes its text to Parse, which tries FastReader first
 * and goes to ParseTree when that declines; there the whole JSON tree is built and Parser walks
 * it. Both readers end in Parser::Order, which needs the entries and byId filled in first.
 * FastReader reports a problem only by declining, so errors about the content come from the tree
 * path. Component fields are carried along as JSON and are not interpreted here.
 */
#include "engine/scene/SceneDocument.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string_view>

#include <simdjson.h>

#include "engine/Files.h"
#include "engine/JsonLimits.h"
#include "engine/JsonText.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// Empty parts are left out together with their punctuation. File "a.json", object "object 3
// 'Door'", field "layer" and message "bad" give "a.json: object 3 'Door', field 'layer': bad";
// without an object and field the result is "a.json: bad".
std::string composeMessage(const std::string& file, const std::string& object, const std::string& field,
                           const std::string& message) {
    std::string text = file;
    if (!object.empty()) text += ": " + object;
    if (!field.empty()) text += ", field '" + field + "'";
    return text + ": " + message;
}

// Must agree with the keys ParseObject reads and with the branches of FastReader::Object. A key
// added only here would pass the check and have its value silently dropped; a key missing here is
// rejected even if ParseObject reads it.
const std::set<std::string>& objectKeys() {
    static const std::set<std::string> keys{"id", "name", "parent", "active", "tag",
                                            "layer", "static", "transform", "components"};
    return keys;
}

// Walks a finished JSON tree and throws at the first fault, naming object and field. Each value
// has its presence and type tested before it is fetched, since a const tree must not be indexed
// with a key it lacks.
class Parser {
public:
    explicit Parser(const std::string& file) : _file(file) {}

    [[noreturn]] void Fail(const std::string& object, const std::string& field, const std::string& message) const {
        throw SceneLoadError(_file, object, field, message);
    }

    SceneDocument Run(const Json& root) {
        SceneDocument doc;
        doc.file = _file;
        if (!root.is_object()) Fail("", "", "the file must hold an object with an \"objects\" list");
        // Unknown keys are looked for before the list itself, so a misspelt {"object": []} is
        // reported as unknown key 'object' and not as a missing list.
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "objects") Fail("", it.key(), "unknown key");
        if (!root.contains("objects") || !root["objects"].is_array())
            Fail("", "objects", "the file must hold an \"objects\" list");
        const Json& objects = root["objects"];
        doc.objects.reserve(objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            ObjectEntry entry = ParseObject(objects[i], i);
            // Has to come before the write to byId, which would otherwise redirect the id to the
            // later entry.
            if (doc.byId.count(entry.id)) Fail(entry.Label(), "id", "duplicate object id " + std::to_string(entry.id));
            // The size before the push_back is the index this entry is about to get.
            doc.byId[entry.id] = doc.objects.size();
            doc.objects.push_back(std::move(entry));
        }
        // Runs only after all entries are read, because a child may stand in the file before its
        // parent.
        Order(doc);
        return doc;
    }

    // Parents before children, siblings in file order; throws on a missing parent or a cycle.
    void Order(SceneDocument& doc) const {
        // Keyed by the parent's id, with positions in doc.objects as values. The loop below runs
        // forward, so each list of siblings keeps file order.
        std::unordered_map<std::int64_t, std::vector<std::size_t>> children;
        std::vector<std::size_t> roots;
        for (std::size_t i = 0; i < doc.objects.size(); ++i) {
            const ObjectEntry& o = doc.objects[i];
            if (!o.parent) {
                roots.push_back(i);
                continue;
            }
            if (!doc.byId.count(*o.parent))
                Fail(o.Label(), "parent", "no object with id " + std::to_string(*o.parent) + " in this file");
            children[*o.parent].push_back(i);
        }
        // Depth-first, each entry before its children. With the file order 3 (parent 1), 1, 2
        // (parent 1), the only root is index 1 and children[1] is {0, 2}, so creationOrder becomes
        // 1, 0, 2. An entry has a single parent, so it is visited at most once, and a cycle cannot
        // be entered from a root; the recursion therefore ends, going as deep as the longest
        // parent chain.
        std::function<void(std::size_t)> visit = [&](std::size_t i) {
            doc.creationOrder.push_back(i);
            auto it = children.find(doc.objects[i].id);
            if (it == children.end()) return;
            for (std::size_t child : it->second) visit(child);
        };
        for (std::size_t r : roots) visit(r);
        // Comparing the counts is enough because no entry is visited twice. creationOrder must be
        // empty when Order is called, or the counts no longer tell anything.
        if (doc.creationOrder.size() != doc.objects.size()) {
            // Whatever was not reached hangs in a parent cycle.
            std::vector<bool> reached(doc.objects.size());
            for (std::size_t i : doc.creationOrder) reached[i] = true;
            // Names the first unreached entry in file order, which can be a descendant of the
            // cycle and not a member of it.
            for (std::size_t i = 0; i < doc.objects.size(); ++i)
                if (!reached[i]) Fail(doc.objects[i].Label(), "parent", "the parents form a cycle");
        }
    }

private:
    // Works on an object that has not been checked yet, so every part is tested before use.
    // Without an integer id the position stands in, counted from 1: the third entry becomes
    // "object #3".
    static std::string Label(const Json& object, std::size_t index) {
        std::string label = "object";
        if (object.is_object() && object.contains("id") && object["id"].is_number_integer())
            label += " " + std::to_string(object["id"].get<std::int64_t>());
        else
            label += " #" + std::to_string(index + 1);
        if (object.is_object() && object.contains("name") && object["name"].is_string())
            label += " '" + object["name"].get<std::string>() + "'";
        return label;
    }

    std::array<float, 3> Vector3(const Json& j, const std::string& label, const std::string& field) const {
        if (!j.is_array() || j.size() != 3) Fail(label, field, "expected a vector [x, y, z]");
        std::array<float, 3> v{};
        for (std::size_t i = 0; i < 3; ++i) {
            if (!j[i].is_number()) Fail(label, field, "expected a vector [x, y, z]");
            try {
                // A FieldError is turned into a SceneLoadError here, where the object's label and
                // the field path are at hand.
                v[i] = FieldDetail::ToFloat(j[i].get<double>());
            } catch (const FieldError& e) {
                Fail(label, field, e.what());
            }
        }
        return v;
    }

    ObjectEntry ParseObject(const Json& j, std::size_t index) {
        std::string label = Label(j, index);
        if (!j.is_object()) Fail(label, "", "an object must be a JSON object");
        // Keys are checked before values are read, so an unknown field is reported ahead of a
        // wrong value elsewhere in the object. Keys that are absent leave the defaults of
        // ObjectEntry in place.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!objectKeys().count(it.key())) Fail(label, it.key(), "unknown field");
        ObjectEntry e;
        if (!j.contains("id") || !j["id"].is_number_integer()) Fail(label, "id", "every object needs an integer id");
        e.id = j["id"].get<std::int64_t>();
        if (j.contains("name")) {
            if (!j["name"].is_string()) Fail(label, "name", "expected a text");
            e.name = j["name"].get<std::string>();
        }
        // A null parent means the same as no parent: the entry becomes a root. Whether the id
        // exists is checked later, in Order.
        if (j.contains("parent") && !j["parent"].is_null()) {
            if (!j["parent"].is_number_integer()) Fail(label, "parent", "expected an object id or null");
            e.parent = j["parent"].get<std::int64_t>();
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) Fail(label, "active", "expected a boolean");
            e.active = j["active"].get<bool>();
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) Fail(label, "tag", "expected a text");
            e.tag = j["tag"].get<std::string>();
        }
        if (j.contains("layer")) {
            // The range is tested on the 64-bit value, before narrowing to int; 4294967296 could
            // otherwise come out as layer 0.
            if (!j["layer"].is_number_integer() || j["layer"].get<std::int64_t>() < 0 || j["layer"].get<std::int64_t>() > 31)
                Fail(label, "layer", "expected a layer number 0..31");
            e.layer = j["layer"].get<int>();
        }
        if (j.contains("static")) {
            if (!j["static"].is_boolean()) Fail(label, "static", "expected a boolean");
            e.isStatic = j["static"].get<bool>();
        }
        if (j.contains("transform")) {
            const Json& t = j["transform"];
            if (!t.is_object()) Fail(label, "transform", "expected {\"position\", \"rotation\", \"scale\"}");
            // Each part is optional on its own: {"position": [1, 2, 3]} keeps rotation 0, 0, 0 and
            // scale 1, 1, 1. Errors carry the path, such as "transform.scale".
            for (auto it = t.begin(); it != t.end(); ++it) {
                const std::string field = "transform." + it.key();
                if (it.key() == "position") e.position = Vector3(it.value(), label, field);
                else if (it.key() == "rotation") e.rotation = Vector3(it.value(), label, field);
                else if (it.key() == "scale") e.scale = Vector3(it.value(), label, field);
                else Fail(label, field, "unknown field");
            }
        }
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) Fail(label, "components", "expected a list of components");
            for (std::size_t i = 0; i < list.size(); ++i) {
                const Json& c = list[i];
                // Component positions count from 0, unlike the object position in Label, so a bad
                // flag in the first one is reported at "components[0].enabled".
                std::string where = "components[" + std::to_string(i) + "]";
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    Fail(label, where, "a component needs {\"type\": name, \"fields\": {...}}");
                for (auto it = c.begin(); it != c.end(); ++it)
                    if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                        Fail(label, where + "." + it.key(), "unknown field");
                std::string typeName = c["type"].get<std::string>();
                ComponentEntry entry;
                // Component types must be registered before a file that names them is parsed,
                // since an unknown name is an error here. The entry keeps only the pointer to the
                // type.
                entry.type = ComponentRegistry::Find(typeName);
                if (entry.type == nullptr) Fail(label, where, "unknown component type \"" + typeName + "\"");
                if (entry.type->Abstract())
                    Fail(label, where, "component type \"" + typeName + "\" is abstract and cannot be created");
                if (c.contains("enabled")) {
                    if (!c["enabled"].is_boolean()) Fail(label, where + ".enabled", "expected a boolean");
                    entry.enabled = c["enabled"].get<bool>();
                }
                if (c.contains("fields")) {
                    if (!c["fields"].is_object()) Fail(label, where + ".fields", "expected an object of fields");
                    // Only the outer shape is checked; the names and values inside are copied as
                    // they stand. Without "fields" the entry keeps its empty object.
                    entry.fields = c["fields"];
                }
                e.components.push_back(std::move(entry));
            }
        }
        return e;
    }

    std::string _file;
};

// The same document read through simdjson without building the whole JSON tree: only each
// component's fields become a tree, the form the field readers take. It takes only texts the
// tree reader accepts and reads them to an equal document; anything else (a fault of any
// kind, a repeated key, a "-0" that the tree keeps as a signed integer, a byte order mark)
// goes to the tree reader, which gives the error.
class FastReader {
public:
    explicit FastReader(const std::string& file) : _file(file) {}

    // An empty result means "not taken", which does not have to mean the text is faulty; the
    // caller has to read it again through the tree.
    std::optional<SceneDocument> Run(const std::string& text) {
        if (HasNegativeZero(text)) return std::nullopt;
        // Keeps its buffers from file to file. It refuses nesting beyond the limit itself (never
        // less deep than the tree reader's check counts), so that check runs only on hand-over.
        thread_local simdjson::dom::parser parser;
        // The buffers are set up once per thread. If allocate fails, ready stays false, so the
        // next call on this thread tries again.
        thread_local bool ready = false;
        if (!ready && parser.allocate(1 << 16, MaxJsonNesting)) return std::nullopt;
        ready = true;
        simdjson::dom::element root;
        // The elements point into the parser's own buffers, which the next parse on this thread
        // overwrites. Read therefore has to copy whatever the document keeps, which is why texts
        // are turned into std::string.
        if (parser.parse(text.data(), text.size()).get(root)) return std::nullopt;
        // Refused comes from the reading helpers, SceneLoadError from Parser::Order on a missing
        // parent or a cycle. Both become an empty result, so the tree reader finds the fault again
        // and words it.
        try {
            return Read(root);
        } catch (const Refused&) {
            return std::nullopt;
        } catch (const SceneLoadError&) {
            return std::nullopt;
        }
    }

private:
    struct Refused {};
    using Element = simdjson::dom::element;
    using Type = simdjson::dom::element_type;

    // "-0" outside a text: the tree keeps it as a signed integer, simdjson as an unsigned one.
    static bool HasNegativeZero(std::string_view text) {
        // Works on the raw text, because the sign is gone once simdjson has parsed it. "[-0]" is a
        // hit; "-0.5" is skipped as a float, and in "1e-0" the character before the minus is an
        // 'e', so it does not count. A text value containing ",-0" is also a hit, which costs only
        // the slower path.
        for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 1)) {
            const char next = at + 2 < text.size() ? text[at + 2] : ' ';
            if (next == '.' || next == 'e' || next == 'E') continue;  // a float in both
            std::size_t before = at;
            while (before > 0 && std::strchr(" \t\r\n", text[before - 1]) != nullptr) --before;
            if (before == 0 || std::strchr(":,[", text[before - 1]) != nullptr) return true;
        }
        return false;
    }

    // Turns simdjson's error codes into Refused. A value of the wrong type, or an integer too
    // large for the requested type, is such an error, so callers need no type test of their own.
    template <class T>
    static T Get(simdjson::simdjson_result<T> result) {
        T value;
        if (std::move(result).get(value)) throw Refused{};
        return value;
    }

    // Must give a tree equal to the one the tree reader would build, including the integer kinds,
    // or the two paths would produce different documents. emplace does not replace an existing key
    // but reports failure, which is how a repeated key is noticed.
    static Json Tree(Element e) {
        switch (e.type()) {
        case Type::OBJECT: {
            Json out = Json::object();
            for (auto field : simdjson::dom::object(e))
                if (!out.emplace(std::string(field.key), Tree(field.value)).second) throw Refused{};
            return out;
        }
        case Type::ARRAY: {
            Json out = Json::array();
            auto& items = out.get_ref<Json::array_t&>();
            for (Element item : simdjson::dom::array(e)) items.push_back(Tree(item));
            return out;
        }
        case Type::INT64: {
            // The tree keeps integers from 0 up as unsigned.
            const std::int64_t v = Get(e.get_int64());
            return v >= 0 ? Json(static_cast<std::uint64_t>(v)) : Json(v);
        }
        case Type::UINT64:
            return Json(Get(e.get_uint64()));
        case Type::DOUBLE:
            return Json(Get(e.get_double()));
        case Type::STRING:
            return Json(std::string(Get(e.get_string())));
        case Type::BOOL:
            return Json(Get(e.get_bool()));
        case Type::NULL_VALUE:
            return Json(nullptr);
        }
        // Reached for an element type without a case above; the tree reader then decides.
        throw Refused{};
    }

    // Integers need no range check: the largest unsigned 64-bit value is about 1.8e19, far below
    // the float maximum of about 3.4e38. A double such as 1e39 does not fit and is refused.
    static float Number(Element e) {
        switch (e.type()) {
        case Type::INT64: return static_cast<float>(Get(e.get_int64()));
        case Type::UINT64: return static_cast<float>(Get(e.get_uint64()));
        case Type::DOUBLE: {
            // Beyond a float: the tree reader says why.
            const double v = Get(e.get_double());
            if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) throw Refused{};
            return static_cast<float>(v);
        }
        default: throw Refused{};
        }
    }

    static std::array<float, 3> Vector3(Element e) {
        auto list = Get(e.get_array());
        // Also guards the loop below, which writes v[i++] without a bound of its own.
        if (list.size() != 3) throw Refused{};
        std::array<float, 3> v{};
        std::size_t i = 0;
        for (Element item : list) v[i++] = Number(item);
        return v;
    }

    // Each key of an object at most once, and only the known ones.
    static void Once(unsigned& seen, unsigned bit) {
        // With seen at 3 (bits 0 and 1 set), bit 1u << 1 gives 3 & 2, which is not zero, so the
        // second occurrence is refused.
        if (seen & bit) throw Refused{};
        seen |= bit;
    }

    // Reads the keys in one pass, in whatever order the file has them. Every key owns one bit of
    // seen; a new key needs a free bit here as well as an entry in objectKeys, or Parse and
    // ParseTree would accept different files.
    static ObjectEntry Object(Element e) {
        ObjectEntry entry;
        unsigned seen = 0;
        for (auto field : Get(e.get_object())) {
            const std::string_view key = field.key;
            const Element value = field.value;
            if (key == "id") {
                Once(seen, 1u << 0);
                entry.id = Get(value.get_int64());
            } else if (key == "name") {
                Once(seen, 1u << 1);
                entry.name = std::string(Get(value.get_string()));
            } else if (key == "parent") {
                Once(seen, 1u << 2);
                if (!value.is_null()) entry.parent = Get(value.get_int64());
            } else if (key == "active") {
                Once(seen, 1u << 3);
                entry.active = Get(value.get_bool());
            } else if (key == "tag") {
                Once(seen, 1u << 4);
                entry.tag = std::string(Get(value.get_string()));
            } else if (key == "layer") {
                Once(seen, 1u << 5);
                const std::int64_t layer = Get(value.get_int64());
                if (layer < 0 || layer > 31) throw Refused{};
                entry.layer = static_cast<int>(layer);
            } else if (key == "static") {
                Once(seen, 1u << 6);
                entry.isStatic = Get(value.get_bool());
            } else if (key == "transform") {
                Once(seen, 1u << 7);
                unsigned parts = 0;
                for (auto part : Get(value.get_object())) {
                    // The bit does double duty: it marks the part as seen and selects the target
                    // in the assignment below. Zero means an unknown part.
                    const unsigned bit = part.key == "position" ? 1 : part.key == "rotation" ? 2 : part.key == "scale" ? 4 : 0;
                    if (bit == 0) throw Refused{};
                    Once(parts, bit);
                    (bit == 1 ? entry.position : bit == 2 ? entry.rotation : entry.scale) = Vector3(part.value);
                }
            } else if (key == "components") {
                Once(seen, 1u << 8);
                for (Element c : Get(value.get_array())) entry.components.push_back(Component(c));
            } else {
                throw Refused{};
            }
        }
        // Only the id is required, and since it may be the last key this can be tested only after
        // the loop.
        if (!(seen & 1u)) throw Refused{};
        return entry;
    }

    // Follows the same scheme as Object, with "type" as the required key. Unknown and abstract
    // types are refused, so the message about them comes from Parser.
    static ComponentEntry Component(Element e) {
        ComponentEntry entry;
        unsigned seen = 0;
        for (auto field : Get(e.get_object())) {
            if (field.key == "type") {
                Once(seen, 1);
                entry.type = ComponentRegistry::Find(std::string(Get(field.value.get_string())));
                if (entry.type == nullptr || entry.type->Abstract()) throw Refused{};
            } else if (field.key == "enabled") {
                Once(seen, 2);
                entry.enabled = Get(field.value.get_bool());
            } else if (field.key == "fields") {
                Once(seen, 4);
                if (!field.value.is_object()) throw Refused{};
                entry.fields = Tree(field.value);
            } else {
                throw Refused{};
            }
        }
        if (!(seen & 1u)) throw Refused{};
        return entry;
    }

    SceneDocument Read(Element root) const {
        SceneDocument doc;
        doc.file = _file;
        bool listed = false;
        for (auto field : Get(root.get_object())) {
            // The only key allowed at the top is "objects", and only once.
            if (field.key != "objects" || listed) throw Refused{};
            listed = true;
            auto objects = Get(field.value.get_array());
            doc.objects.reserve(objects.size());
            for (Element o : objects) {
                ObjectEntry entry = Object(o);
                // emplace leaves an existing id alone and returns false, so duplicate check and
                // index entry are one step. The size is taken before the push_back and is thus the
                // new entry's index.
                if (!doc.byId.emplace(entry.id, doc.objects.size()).second) throw Refused{};
                doc.objects.push_back(std::move(entry));
            }
        }
        if (!listed) throw Refused{};
        // Sharing Order keeps the creation order the same on both paths.
        Parser(_file).Order(doc);
        return doc;
    }

    std::string _file;
};

}  // namespace

// The base class is initialised before the members, so composeMessage still reads the full
// strings; the moves below empty the parameters only afterwards.
SceneLoadError::SceneLoadError(std::string file, std::string object, std::string field, std::string message)
    : std::runtime_error(composeMessage(file, object, field, message)),
      _file(std::move(file)),
      _object(std::move(object)),
      _field(std::move(field)),
      _message(std::move(message)) {}

std::string ObjectEntry::Label() const {
    std::string label = "object " + std::to_string(id);
    if (!name.empty()) label += " '" + name + "'";
    return label;
}

// Returns null for an unknown id. byId holds indexes and not pointers, so it stays valid when the
// document is copied or moved; the returned pointer lasts only as long as objects is left
// unchanged.
const ObjectEntry* SceneDocument::Find(std::int64_t id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : &objects[it->second];
}

// Takes a tree that is already built and does not check its nesting depth. Exceptions of the JSON
// library are wrapped so that callers have one type to catch; a SceneLoadError from Parser passes
// through unchanged.
SceneDocument SceneDocument::FromJson(const Json& json, const std::string& file) {
    try {
        return Parser(file).Run(json);
    } catch (const Json::exception& e) {
        throw SceneLoadError(file, "", "", e.what());
    }
}

SceneDocument SceneDocument::Parse(const std::string& text, const std::string& file) {
    if (auto doc = FastReader(file).Run(text)) return std::move(*doc);
    return ParseTree(text, file);
}

SceneDocument SceneDocument::ParseTree(const std::string& text, const std::string& file) {
    // Tested on the raw text, so a text nested too deeply is reported before any tree is built for
    // it.
    if (!JsonNestingWithinLimit(text))
        throw SceneLoadError(file, "", "",
                             "malformed JSON: nested deeper than " + std::to_string(MaxJsonNesting) + " levels");
    Json json;
    try {
        json = JsonText::Parse(text);
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers beyond what a double holds (1e999).
        throw SceneLoadError(file, "", "", std::string("malformed JSON: ") + e.what());
    }
    return FromJson(json, file);
}

// `path` is what gets opened; `file` is only the name that errors and the document carry.
SceneDocument SceneDocument::Load(const std::filesystem::path& path, const std::string& file) {
    std::string why;
    auto text = Files::ReadText(path, &why);
    if (!text) throw SceneLoadError(file, "", "", "the file cannot be read: " + why);
    return Parse(*text, file);
}

}  // namespace Engine
