#include "engine/render/SceneLook.h"

#include <cmath>
#include <string_view>

#include "engine/render/Shader.h"

namespace Engine {

namespace {

Vector2 xy(std::string_view name, Vector2 otherwise) {
    if (!Shader::HasGlobal(name)) return otherwise;
    Vector4 v = Shader::GetGlobalVector(name);
    return {v.x, v.y};
}

Vector3 xyz(std::string_view name, Vector3 otherwise) {
    if (!Shader::HasGlobal(name)) return otherwise;
    Vector4 v = Shader::GetGlobalVector(name);
    return {v.x, v.y, v.z};
}

Color colorOr(std::string_view name, Color otherwise) {
    return Shader::HasGlobal(name) ? Shader::GetGlobalColor(name) : otherwise;
}

SceneLook::ExtraLight extraLight(std::string_view direction, std::string_view color) {
    SceneLook::ExtraLight light;
    Vector3 d = xyz(direction, {});
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length <= 1e-6f) return light;
    light.on = true;
    light.toLight = {d.x / length, d.y / length, d.z / length};
    light.color = colorOr(color, Color::White());
    return light;
}

}  // namespace

SceneLook SceneLook::FromGlobals() {
    SceneLook look;
    look.contra = extraLight("_GlobalLightDirectionContra", "_GlobalSunContraColor");
    look.add = extraLight("_GlobalLightDirectionAdd", "_GlobalSunAddColor");
    look.addB = extraLight("_GlobalLightDirectionAddB", "_GlobalSunAddBColor");
    look.sunColor = colorOr("_GlobalSunColor", Color::White());
    if (Shader::HasGlobal("_GlobalLightingMultiply")) look.lightingMultiply = Shader::GetGlobalFloat("_GlobalLightingMultiply");

    look.heightFog = Shader::HasGlobal("_GlobalFogHeightInterval");
    look.heightInterval = xy("_GlobalFogHeightInterval", look.heightInterval);
    if (Shader::HasGlobal("_GlobalFogHeightPower")) look.heightPower = Shader::GetGlobalFloat("_GlobalFogHeightPower");
    look.fogUp = colorOr("_GlobalFogUpColor", {0, 0, 0, 0});
    look.fogDown = colorOr("_GlobalFogDownColor", {0, 0, 0, 0});

    look.cloudTexture = Shader::GetGlobalTexture("_GlobalCloudTex");
    look.cloudTint = colorOr("_GlobalCloudTint", look.cloudTint);
    look.cloudUV = xy("_GlobalCloudUV", look.cloudUV);
    look.cloudSpeed = xy("_GlobalCloudDirectionSpeed", look.cloudSpeed);

    look.windTexture = Shader::GetGlobalTexture("_GlobalWindTex");
    look.windUV = xy("_GlobalWindUV", look.windUV);
    look.windSpeed = xy("_GlobalWindDirectionSpeed", look.windSpeed);
    look.windVector = xyz("_GlobalWindVector", look.windVector);

    look.sandTexture = Shader::GetGlobalTexture("_GlobalSandTex");
    look.sandTint = colorOr("_GlobalSandTint", look.sandTint);
    look.sandSpeed = xyz("_GlobalSandDirectionSpeed", look.sandSpeed);
    look.sandUV = xy("_GlobalSandUV", look.sandUV);
    look.sandUV2 = xy("_GlobalSandUV2", look.sandUV2);
    look.sandRange = xy("_GlobalSandDissortRange", look.sandRange);
    look.sandDistortSpeed = xyz("_GlobalSandDissortDirection", look.sandDistortSpeed);

    look.gridTexture = Shader::GetGlobalTexture("_GlobalGridTexture");
    look.gridColor = colorOr("_GlobalGridColor", look.gridColor);
    look.gridUV = xy("_GlobalGridUV", look.gridUV);
    look.gridOffset = xyz("_GlobalGridOffsetVector", look.gridOffset);
    return look;
}

}  // namespace Engine
