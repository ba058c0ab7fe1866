#pragma once
// What a renderer draws of the scene look's global shader parameters beyond the distance fog:
// the extra lights, height fog, cloud shadows, wind sway, drifting sand and the projected grid.
// Read from the global table once per view, so a backend needs no names of its own.
#include <memory>

#include "engine/Math.h"
#include "engine/render/Material.h"

namespace Engine {

struct SceneLook {
    // A light that is not set gives no light: its direction global was never written.
    struct ExtraLight {
        bool on = false;
        Vector3 toLight;  // unit vector toward the light
        Color color;
    };
    ExtraLight contra, add, addB;
    Color sunColor = Color::White();
    float lightingMultiply = 1;

    // Full fog at the interval's lower height, none at its upper, coloured from down to up.
    bool heightFog = false;
    Vector2 heightInterval{0, 5};
    float heightPower = 1;
    Color fogUp, fogDown;

    // Each projected layer is drawn only with its texture; its strength is its colour's alpha.
    std::shared_ptr<Texture> cloudTexture;
    Color cloudTint{0, 0, 0, 0};
    Vector2 cloudUV{1, 1}, cloudSpeed{1, 1};

    std::shared_ptr<Texture> windTexture;
    Vector2 windUV{1, 1}, windSpeed{1, 1};
    Vector3 windVector{1, 1, 1};

    std::shared_ptr<Texture> sandTexture;
    Color sandTint{0, 0, 0, 0};
    Vector2 sandUV{1, 1}, sandUV2{1, 1}, sandRange{1, 1};
    Vector3 sandSpeed, sandDistortSpeed;

    std::shared_ptr<Texture> gridTexture;
    Color gridColor = Color::White();
    Vector2 gridUV{1, 1};
    Vector3 gridOffset;

    bool clouds() const { return cloudTexture && cloudTint.a > 0; }
    bool wind() const { return windTexture != nullptr; }
    bool sand() const { return sandTexture && sandTint.a > 0; }
    // White over no texture draws nothing, as the lighting component's table wants it.
    bool grid() const { return gridTexture && gridColor.a > 0; }
    // The layers that cost a fragment's texture fetches.
    bool projected() const { return clouds() || sand() || grid(); }

    static SceneLook FromGlobals();
};

}  // namespace Engine
