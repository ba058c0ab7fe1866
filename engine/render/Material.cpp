/*
 * Stores properties in a sorted map from name to variant, and keywords in a list without repeats.
 * The typed setters all go through Set. The getters go through Find, then take the value as it is
 * or convert between float and int, or between colour and vector. A failed lookup gives a zero
 * value, not an error.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace Engine {

Material::Material(std::string shaderName, std::string name) : _shaderName(std::move(shaderName)), _name(std::move(name)) {}

const Material::Value* Material::Find(std::string_view property) const {
    auto it = _properties.find(property);
    // Points into the map, so it is good only while the property's entry exists; a later Set on
    // the same name changes the value behind it.
    return it == _properties.end() ? nullptr : &it->second;
}

bool Material::HasProperty(std::string_view property) const { return Find(property) != nullptr; }

std::optional<MaterialPropertyType> Material::PropertyType(std::string_view property) const {
    const Value* v = Find(property);
    if (v == nullptr) return std::nullopt;
    // Rests on the enum listing its types in the variant's order: Color is alternative 2 and
    // MaterialPropertyType::Color is 2. A new type must go into the same place in both.
    return static_cast<MaterialPropertyType>(v->index());
}

std::vector<std::string> Material::PropertyNames() const {
    std::vector<std::string> names;
    names.reserve(_properties.size());
    for (const auto& entry : _properties) names.push_back(entry.first);
    return names;
}

void Material::Set(std::string_view property, Value value) {
    auto it = _properties.find(property);
    if (it == _properties.end()) _properties.emplace(std::string(property), std::move(value));
    else it->second = std::move(value);
}

float Material::GetFloat(std::string_view property) const {
    const Value* v = Find(property);
    if (v == nullptr) return 0.0f;
    if (auto* f = std::get_if<float>(v)) return *f;
    if (auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return 0.0f;
}

int Material::GetInt(std::string_view property) const {
    const Value* v = Find(property);
    if (v == nullptr) return 0;
    if (auto* i = std::get_if<int>(v)) return *i;
    // The cast drops the fraction toward zero: 2.9 reads as 2 and -2.9 as -2.
    if (auto* f = std::get_if<float>(v)) return static_cast<int>(*f);
    return 0;
}

Color Material::GetColor(std::string_view property) const {
    const Value* v = Find(property);
    if (v == nullptr) return Color{0, 0, 0, 0};
    if (auto* c = std::get_if<Color>(v)) return *c;
    if (auto* q = std::get_if<Vector4>(v)) return Color{q->x, q->y, q->z, q->w};
    return Color{0, 0, 0, 0};
}

Vector4 Material::GetVector(std::string_view property) const {
    const Value* v = Find(property);
    if (v == nullptr) return Vector4{};
    if (auto* q = std::get_if<Vector4>(v)) return *q;
    if (auto* c = std::get_if<Color>(v)) return Vector4{c->r, c->g, c->b, c->a};
    return Vector4{};
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    const Value* v = Find(property);
    if (v == nullptr) return nullptr;
    if (auto* t = std::get_if<std::shared_ptr<Texture>>(v)) return *t;
    return nullptr;
}

void Material::EnableKeyword(std::string_view keyword) {
    // The check keeps each keyword in the list once, at its first place.
    if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase_if(_keywords, [keyword](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

}  // namespace Engine
