#pragma once
// A material as data: a shader name, named properties (float, integer, colour, vector,
// texture) and keywords. Nothing here draws; the desktop backend reads it, tests read it too.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Math.h"

namespace Engine {

// A texture as the render data sees it: a name and a size in pixels. Held by shared pointer,
// so two properties name the same texture when they hold the same pointer.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
};

enum class MaterialPropertyType { Float, Int, Color, Vector, Texture };

class Material {
public:
    using Value = std::variant<float, int, Color, Vector4, std::shared_ptr<Texture>>;

    explicit Material(std::string shaderName = {}, std::string name = {});
    // A copy carries every property and keyword; it shares textures, not values.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& shaderName() const { return _shaderName; }
    void SetShaderName(std::string shaderName) { _shaderName = std::move(shaderName); }

    // The material holds a property of that name, of any type.
    bool HasProperty(std::string_view property) const;
    std::optional<MaterialPropertyType> PropertyType(std::string_view property) const;
    // Names in sorted order.
    std::vector<std::string> PropertyNames() const;

    // A setter creates the property, or replaces its value and type.
    void SetFloat(std::string_view property, float value) { Set(property, value); }
    void SetInt(std::string_view property, int value) { Set(property, value); }
    void SetColor(std::string_view property, Color value) { Set(property, value); }
    void SetVector(std::string_view property, Vector4 value) { Set(property, value); }
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value) { Set(property, std::move(value)); }

    // A missing property reads as zero (clear colour, the zero vector, no texture). Floats and
    // integers read as each other (integers truncate), colours and vectors likewise; any
    // other type mismatch reads as missing.
    float GetFloat(std::string_view property) const;
    int GetInt(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    Vector4 GetVector(std::string_view property) const;
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    const Value* Find(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // Enabled keywords, in the order they were first enabled.
    const std::vector<std::string>& shaderKeywords() const { return _keywords; }

private:
    void Set(std::string_view property, Value value);

    std::string _shaderName;
    std::string _name;
    std::map<std::string, Value, std::less<>> _properties;
    std::vector<std::string> _keywords;
};

}  // namespace Engine
