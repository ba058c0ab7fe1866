#pragma once
// A camera as data: projection settings and an optional render texture it draws into
// instead of the screen. Screen-point conversions come with the work that needs them.
#include <string>

#include "engine/Component.h"
#include "engine/scene/AssetRef.h"

namespace Engine {

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Empty: the camera draws to the screen.
    RenderTextureRef targetTexture;

    std::string TypeName() const override { return "Camera"; }
};

}  // namespace Engine
