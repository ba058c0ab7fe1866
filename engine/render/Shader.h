#pragma once
// The one global shader-parameter table: values every material sees unless it sets its own,
// and globally enabled keywords. Process-wide; tests clear it with ResetGlobals().
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/AssetRef.h"

namespace Engine {

class Shader {
public:
    static void SetGlobalFloat(std::string_view property, float value);
    static void SetGlobalInt(std::string_view property, int value);
    static void SetGlobalColor(std::string_view property, Color value);
    static void SetGlobalVector(std::string_view property, Vector4 value);
    static void SetGlobalTexture(std::string_view property, std::shared_ptr<Texture> value);

    // Read as a material reads its own properties (missing reads as zero).
    static float GetGlobalFloat(std::string_view property);
    static int GetGlobalInt(std::string_view property);
    static Color GetGlobalColor(std::string_view property);
    static Vector4 GetGlobalVector(std::string_view property);
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view property);
    static bool HasGlobal(std::string_view property);

    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);

    static void ResetGlobals();

    // The engine's lookup of a shader by name: an empty reference for a name no shader
    // carries. The shaders that ship with the scenes are declared once at boot.
    static ShaderRef Find(std::string_view name);
    static void Declare(std::string_view name);

private:
    static Material& Globals();
};

}  // namespace Engine
