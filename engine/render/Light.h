#pragma once
// Lights as data, and the scene-wide ambient and fog settings; a renderer reads them to draw.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot lights
    float spotAngle = 30.0f;  // degrees, spot lights
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;

    // Where the light shines: the object's forward axis.
    Vector3 direction() const;

    std::string TypeName() const override { return "Light"; }
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Process-wide, like the global shader table; Runtime::Reset restores the defaults.
struct RenderSettings {
    static Color ambientLight;
    static float ambientIntensity;
    static bool fog;
    static Color fogColor;
    static FogMode fogMode;
    static float fogDensity;
    static float fogStartDistance;
    static float fogEndDistance;

    static void Reset();
};

}  // namespace Engine
