#pragma once
// A rope hanging between two points: a line renderer's points along the way from A to B, lifted
// by a height curve. Laid out while a scene is designed; a scene flagged UpdateInEditor gets
// the layout when it starts, as there is no editor here to run it.
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Curve.h"

namespace Game::Look {

class RopeHandler : public Engine::Component {
public:
    static void RegisterType();

    bool UpdateInEditor = false;
    Engine::Handle<Engine::LineRenderer> LR;
    Engine::Handle<Engine::GameObject> Point_A;
    Engine::Handle<Engine::GameObject> Point_B;
    Engine::Curve HeightCurve{{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    float HeightOffset = 1.0f;
    std::int32_t RopeIteration = 4;
    Engine::Vector3 DynamicPosition;
    Engine::Vector3 DynamicHeightOffset;

    // RopeIteration is clamped to 2..10 and stored back.
    void InitRope();

protected:
    void Start() override;
};

}  // namespace Game::Look
