/*
 * Reads and writes material properties behind a presence check. The methods taking a list share
 * one template, which walks the entries and runs the overload's typed setter on each material that
 * passes the check; the two taking a single pointer check for themselves. Nothing is kept between
 * calls, and a skipped material is not reported to the caller.
 */
#include "frame/Utils/MaterialUtils.h"

namespace Utils {
namespace {

template <class F>
void ForEachWith(MaterialUtils::Materials materials, std::string_view property, F&& set) {
    // The null test has to come first, as HasProperty is called through the pointer.
    for (const auto& material : materials)
        if (material && material->HasProperty(property)) set(*material);
}

}  // namespace

float MaterialUtils::GetMaterialValue(const Engine::Material* material, std::string_view property, float defaultValue) {
    if (material == nullptr || !material->HasProperty(property)) return defaultValue;
    return material->GetFloat(property);
}

void MaterialUtils::SetMaterialValue(Materials materials, std::string_view property, const Engine::Color& value) {
    ForEachWith(materials, property, [&](Engine::Material& m) { m.SetColor(property, value); });
}

void MaterialUtils::SetMaterialValue(Engine::Material* material, std::string_view property, float value) {
    if (material != nullptr && material->HasProperty(property)) material->SetFloat(property, value);
}

void MaterialUtils::SetMaterialValue(Materials materials, std::string_view property, float value) {
    ForEachWith(materials, property, [&](Engine::Material& m) { m.SetFloat(property, value); });
}

void MaterialUtils::SetMaterialValue(Materials materials, std::string_view property,
                                     const std::shared_ptr<Engine::Texture>& value) {
    ForEachWith(materials, property, [&](Engine::Material& m) { m.SetTexture(property, value); });
}

void MaterialUtils::SetMaterialValue(Materials materials, std::string_view property, const Engine::Vector3& value) {
    // (1, 2, 3) goes in as (1, 2, 3, 0).
    ForEachWith(materials, property, [&](Engine::Material& m) { m.SetVector(property, {value.x, value.y, value.z, 0.0f}); });
}

}  // namespace Utils
