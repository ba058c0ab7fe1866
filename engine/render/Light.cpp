/*
 * Works out a light's direction from its transform, and holds the process-wide ambient and fog
 * values with their reset.
 */
#include "engine/render/Light.h"

#include "engine/Transform.h"

namespace Engine {

Vector3 Light::direction() const { return transform()->forward(); }

Color RenderSettings::ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
float RenderSettings::ambientIntensity = 1.0f;
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1.0f};
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;

// Repeats the starting values above by hand, so a default must be changed in both places.
void RenderSettings::Reset() {
    ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    ambientIntensity = 1.0f;
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
}

}  // namespace Engine
