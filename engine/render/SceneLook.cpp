/*
 * Gathers the scene look's global shader parameters into one SceneLook value. FromGlobals() asks
 * the Shader table for globals by name, and the small helpers return a fallback where a name was
 * never set, because a plain get would read as zero there. Many fallbacks are the field's own
 * initial value, so those defaults live in the struct alone. The result is a snapshot: a global
 * set later does not reach it until FromGlobals() runs again.
 */
#include "engine/render/SceneLook.h"

#include <cmath>
#include <string_view>

#include "engine/render/Shader.h"

namespace Engine {

namespace {

Vector2 lookVec2(std::string_view name, Vector2 otherwise) {
    if (!Shader::HasGlobal(name)) return otherwise;
    Vector4 v = Shader::GetGlobalVector(name);
    return {v.x, v.y};
}

Vector3 lookVec3(std::string_view name, Vector3 otherwise) {
    if (!Shader::HasGlobal(name)) return otherwise;
    Vector4 v = Shader::GetGlobalVector(name);
    return {v.x, v.y, v.z};
}

Color lookColor(std::string_view name, Color otherwise) {
    return Shader::HasGlobal(name) ? Shader::GetGlobalColor(name) : otherwise;
}

// The direction decides whether the light exists; a colour alone cannot switch it on. A missing
// direction falls back to {} and leaves through the length test, as a zero one does. For (0, 3, 4)
// the length is 5 and toLight becomes (0, 0.6, 0.8).
SceneLook::ExtraLight lookExtraLight(std::string_view direction, std::string_view color) {
    SceneLook::ExtraLight light;
    Vector3 d = lookVec3(direction, {});
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Dividing by a length near zero gives a meaningless direction, or NaN at zero itself, so such
    // a light stays off.
    if (length <= 1e-6f) return light;
    light.on = true;
    light.toLight = {d.x / length, d.y / length, d.z / length};
    // A direction without a colour still gives a light, a white one.
    light.color = lookColor(color, Color::White());
    return light;
}

}  // namespace

SceneLook SceneLook::FromGlobals() {
    SceneLook look;
    look.contra = lookExtraLight("_GlobalLightDirectionContra", "_GlobalSunContraColor");
    look.add = lookExtraLight("_GlobalLightDirectionAdd", "_GlobalSunAddColor");
    look.addB = lookExtraLight("_GlobalLightDirectionAddB", "_GlobalSunAddBColor");
    look.sunColor = lookColor("_GlobalSunColor", Color::White());
    // Guarded so that an unset global keeps the initial 1; reading it directly would give 0.
    if (Shader::HasGlobal("_GlobalLightingMultiply")) look.lightingMultiply = Shader::GetGlobalFloat("_GlobalLightingMultiply");

    // Setting the interval is what turns height fog on; the power and the two colours alone do
    // not.
    look.heightFog = Shader::HasGlobal("_GlobalFogHeightInterval");
    look.heightInterval = lookVec2("_GlobalFogHeightInterval", look.heightInterval);
    if (Shader::HasGlobal("_GlobalFogHeightPower")) look.heightPower = Shader::GetGlobalFloat("_GlobalFogHeightPower");
    look.fogUp = lookColor("_GlobalFogUpColor", {0, 0, 0, 0});
    look.fogDown = lookColor("_GlobalFogDownColor", {0, 0, 0, 0});

    look.cloudTexture = Shader::GetGlobalTexture("_GlobalCloudTex");
    // The fallback tint has alpha 0, so a cloud texture without a tint leaves clouds() false. The
    // sand layer works the same way.
    look.cloudTint = lookColor("_GlobalCloudTint", look.cloudTint);
    look.cloudUV = lookVec2("_GlobalCloudUV", look.cloudUV);
    look.cloudSpeed = lookVec2("_GlobalCloudDirectionSpeed", look.cloudSpeed);

    look.windTexture = Shader::GetGlobalTexture("_GlobalWindTex");
    look.windUV = lookVec2("_GlobalWindUV", look.windUV);
    look.windSpeed = lookVec2("_GlobalWindDirectionSpeed", look.windSpeed);
    look.windVector = lookVec3("_GlobalWindVector", look.windVector);

    look.sandTexture = Shader::GetGlobalTexture("_GlobalSandTex");
    look.sandTint = lookColor("_GlobalSandTint", look.sandTint);
    look.sandSpeed = lookVec3("_GlobalSandDirectionSpeed", look.sandSpeed);
    look.sandUV = lookVec2("_GlobalSandUV", look.sandUV);
    look.sandUV2 = lookVec2("_GlobalSandUV2", look.sandUV2);
    look.sandRange = lookVec2("_GlobalSandDissortRange", look.sandRange);
    look.sandDistortSpeed = lookVec3("_GlobalSandDissortDirection", look.sandDistortSpeed);

    look.gridTexture = Shader::GetGlobalTexture("_GlobalGridTexture");
    // Here the fallback is white with full alpha, so setting the texture is enough to show the
    // grid.
    look.gridColor = lookColor("_GlobalGridColor", look.gridColor);
    look.gridUV = lookVec2("_GlobalGridUV", look.gridUV);
    look.gridOffset = lookVec3("_GlobalGridOffsetVector", look.gridOffset);
    return look;
}

}  // namespace Engine
