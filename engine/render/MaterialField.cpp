#include "engine/render/MaterialField.h"

#include <string>
#include <variant>

namespace Engine {
namespace {

std::string ReadText(const Json& j, const char* key) {
    if (!j.is_string()) throw FieldError(std::string("expected a text, got ") + FieldDetail::Describe(j), key);
    return j.get<std::string>();
}

void ReadProperty(Material& material, const std::string& name, const Json& j, FieldReadContext& ctx) {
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
        if (value.is_null()) material.SetTexture(name, nullptr);
        else material.SetTexture(name, std::make_shared<Texture>(Texture{ReadText(value, "texture"), 0, 0}));
    } else {
        throw FieldError("unknown property kind '" + kind + "'");
    }
}

}  // namespace

void FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out, FieldReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_object()) FieldDetail::Mismatch("a material (object) or null", j);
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
    Json properties = Json::object();
    for (const std::string& name : v->PropertyNames()) {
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
