#pragma once
// Material property access that tolerates missing materials and properties: a value is only
// read from, or written to, a material that exists and already has the property.
#include <memory>
#include <span>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Material.h"

namespace Utils {

class MaterialUtils {
public:
    using Materials = std::span<const std::shared_ptr<Engine::Material>>;

    // The float property, or `defaultValue` without the material or the property.
    static float GetMaterialValue(const Engine::Material* material, std::string_view property, float defaultValue);

    // Each sets the value on every material present that has the property; empty entries and
    // an empty list do nothing.
    static void SetMaterialValue(Materials materials, std::string_view property, const Engine::Color& value);
    static void SetMaterialValue(Engine::Material* material, std::string_view property, float value);
    static void SetMaterialValue(Materials materials, std::string_view property, float value);
    static void SetMaterialValue(Materials materials, std::string_view property, const std::shared_ptr<Engine::Texture>& value);
    // Written as a vector with w = 0.
    static void SetMaterialValue(Materials materials, std::string_view property, const Engine::Vector3& value);
};

}  // namespace Utils
