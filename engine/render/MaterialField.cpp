/*
 * Reads materials from JSON, writes them back, and keeps one shared table of those loaded from
 * files. FieldCodec's Read builds a material from an inline object, or hands an asset key to
 * MaterialAssets::Get, which loads the file and calls the same Read on its contents. Write goes
 * the other way: it asks KeyOf whether the pointer is in the table, then writes either the key or
 * the whole material. Malformed fields throw FieldError, which Get turns into a logged error and a
 * null result.
 */
#include "engine/render/MaterialField.h"

#include <map>
#include <string>
#include <variant>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine {
namespace {

std::string ReadText(const Json& j, const char* key) {
    if (!j.is_string()) throw FieldError(std::string("expected a text, got ") + FieldDetail::Describe(j), key);
    return j.get<std::string>();
}

void ReadProperty(Material& material, const std::string& name, const Json& j, FieldReadContext& ctx) {
    // The lines below rely on exactly one member: in an empty object begin() would have nothing to
    // point at, and with two the second would be ignored.
    if (!j.is_object() || j.size() != 1)
        FieldDetail::Mismatch("a property {\"float\"|\"int\"|\"color\"|\"vector\"|\"texture\": value}", j);
    const std::string& kind = j.begin().key();
    const Json& value = j.begin().value();
    if (kind == "float") {
        float f = 0;
        FieldCodec<float>::Read(value, f, ctx);
        material.SetFloat(name, f);
    } else if (kind == "int") {
        int i = 0;
        FieldCodec<int>::Read(value, i, ctx);
        material.SetInt(name, i);
    } else if (kind == "color") {
        Color c;
        FieldCodec<Color>::Read(value, c, ctx);
        material.SetColor(name, c);
    } else if (kind == "vector") {
        Vector4 v;
        FieldCodec<Vector4>::Read(value, v, ctx);
        material.SetVector(name, v);
    } else if (kind == "texture") {
        // Null still creates the property, so HasProperty is true and Write puts the null back. A
        // name gives a texture of size 0 by 0, since the file holds no size.
        if (value.is_null()) material.SetTexture(name, nullptr);
        else material.SetTexture(name, std::make_shared<Texture>(Texture{ReadText(value, "texture"), 0, 0}));
    } else {
        throw FieldError("unknown property kind '" + kind + "'");
    }
}

// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& materialAssets() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> table;
    return table;
}

// A material file names no object.
class NoObjectsContext final : public FieldReadContext {
public:
    bool Validating() const override { return false; }
    GameObject* ResolveObject(std::int64_t) override { throw FieldError("a material names no object"); }
    Component* ResolveComponent(std::int64_t, const std::string&, int) override {
        throw FieldError("a material names no component");
    }
};

}  // namespace

std::shared_ptr<Material> MaterialAssets::Get(std::string_view key) {
    auto& table = materialAssets();
    if (auto it = table.find(key); it != table.end()) return it->second;
    if (!Resources::IsSafeKey(key)) {
        Log::Error("Refused material key \"" + std::string(key) + "\": it must be a relative path inside the data root");
        return nullptr;
    }
    auto text = Resources::LoadText(std::string(key) + ".json");
    if (!text) {
        Log::Error("Missing material \"" + std::string(key) + "\"");
        return nullptr;
    }
    Json j = JsonText::ParseOrDiscard(*text);
    std::shared_ptr<Material> material;
    try {
        // An asset file must hold the inline form. One with "asset" in it would send Read back to
        // Get, and a file naming its own key would recurse without end.
        if (j.is_discarded() || !j.is_object() || j.contains("asset")) throw FieldError("not a material object", std::string(key));
        NoObjectsContext ctx;
        FieldCodec<std::shared_ptr<Material>>::Read(j, material, ctx);
    } catch (const FieldError& e) {
        Log::Error("Material \"" + std::string(key) + "\" does not read: " + e.what());
        return nullptr;
    }
    // Reached only after a full read, so a failed key is not remembered: the next Get tries the
    // file and logs again.
    table.emplace(std::string(key), material);
    return material;
}

// Compares addresses, not contents, so a copy of an asset's material has no key and is written
// inline.
std::string MaterialAssets::KeyOf(const Material* material) {
    for (const auto& [key, m] : materialAssets())
        if (m.get() == material) return key;
    return {};
}

// Materials still held elsewhere live on, but KeyOf no longer finds them, and the next Get for
// their key reads the file into a new object.
void MaterialAssets::Reset() { materialAssets().clear(); }

void FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out, FieldReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_object()) FieldDetail::Mismatch("a material (object) or null", j);
    if (j.contains("asset")) {
        if (j.size() != 1 || !j["asset"].is_string()) FieldDetail::Mismatch("a material asset {\"asset\": key}", j);
        // An asset that cannot be loaded leaves out null with the error logged, not thrown, so the
        // read goes on.
        out = MaterialAssets::Get(j["asset"].get<std::string>());
        return;
    }
    // Built aside and moved into out at the very end, so an error part way leaves out as it was.
    auto material = std::make_shared<Material>();
    for (const auto& [key, value] : j.items()) {
        if (key == "name") {
            material->SetName(ReadText(value, "name"));
        } else if (key == "shader") {
            material->SetShaderName(ReadText(value, "shader"));
        } else if (key == "keywords") {
            if (!value.is_array()) throw FieldError(std::string("expected a list, got ") + FieldDetail::Describe(value), key);
            for (const Json& k : value) material->EnableKeyword(ReadText(k, "keywords"));
        } else if (key == "properties") {
            if (!value.is_object()) throw FieldError(std::string("expected an object, got ") + FieldDetail::Describe(value), key);
            for (const auto& [name, property] : value.items()) {
                try {
                    ReadProperty(*material, name, property, ctx);
                } catch (FieldError& e) {
                    // The prefixes go on from the inside out, the property's name first. The plain
                    // throw then passes on this same changed object, which is why e is caught by a
                    // non-const reference.
                    e.PrefixField(name);
                    e.PrefixField("properties");
                    throw;
                }
            }
        } else {
            throw FieldError("unknown key of a material", key);
        }
    }
    out = std::move(material);
}

Json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& v, FieldWriteContext& ctx) {
    if (v == nullptr) return nullptr;
    // Writing the key keeps the sharing: references read back from one key are one object again,
    // while inline materials become separate ones.
    if (std::string key = MaterialAssets::KeyOf(v.get()); !key.empty()) return Json{{"asset", key}};
    Json properties = Json::object();
    for (const std::string& name : v->PropertyNames()) {
        // Find cannot return null here, as the name comes from the same material's own list.
        const Material::Value& value = *v->Find(name);
        Json entry;
        if (auto* f = std::get_if<float>(&value)) entry = {{"float", FieldCodec<float>::Write(*f, ctx)}};
        else if (auto* i = std::get_if<int>(&value)) entry = {{"int", *i}};
        else if (auto* c = std::get_if<Color>(&value)) entry = {{"color", FieldCodec<Color>::Write(*c, ctx)}};
        else if (auto* q = std::get_if<Vector4>(&value)) entry = {{"vector", FieldCodec<Vector4>::Write(*q, ctx)}};
        else if (auto* t = std::get_if<std::shared_ptr<Texture>>(&value))
            entry = {{"texture", *t ? Json((*t)->name) : Json(nullptr)}};
        properties[name] = std::move(entry);
    }
    return Json{{"name", v->name()}, {"shader", v->shaderName()}, {"keywords", v->shaderKeywords()},
                {"properties", std::move(properties)}};
}

}  // namespace Engine
