/*
 * Lays a line renderer's points between two objects' local positions, raised by a curve; Start
 * does so once if UpdateInEditor is set, and later moves of the end points need a new InitRope
 * call.
 */
#include "look/scene/RopeHandler.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

void RopeHandler::Start() {
    if (UpdateInEditor) InitRope();
}

void RopeHandler::InitRope() {
    RopeIteration = std::clamp<std::int32_t>(RopeIteration, 2, 10);
    Engine::LineRenderer* line = LR.Get();
    Engine::GameObject* a = Point_A.Get();
    Engine::GameObject* b = Point_B.Get();
    // The clamped count is already stored by now, but the line keeps its old points.
    if (line == nullptr || a == nullptr || b == nullptr) return;
    const int n = RopeIteration;
    line->SetPositionCount(n);
    for (int k = 0; k < n; ++k) {
        // Dividing by n - 1 makes t reach 1 at the last point: 4 points give 0, 1/3, 2/3, 1. The
        // clamp's minimum of 2 keeps the divisor above zero.
        const float t = static_cast<float>(k) / static_cast<float>(n - 1);
        DynamicHeightOffset = {0.0f, Engine::Mathf::Lerp(0.0f, HeightOffset, HeightCurve.Evaluate(t)), 0.0f};
        DynamicPosition = Engine::Vector3::Lerp(a->transform()->localPosition(), b->transform()->localPosition(), t);
        line->SetPosition(k, DynamicPosition + DynamicHeightOffset);
    }
}

void RopeHandler::RegisterType() {
    ENGINE_REGISTER_COMPONENT(RopeHandler, "Game.Look.RopeHandler", field("UpdateInEditor", &RopeHandler::UpdateInEditor),
                              field("LR", &RopeHandler::LR), field("Point_A", &RopeHandler::Point_A),
                              field("Point_B", &RopeHandler::Point_B), field("HeightCurve", &RopeHandler::HeightCurve),
                              field("HeightOffset", &RopeHandler::HeightOffset),
                              field("RopeIteration", &RopeHandler::RopeIteration));
}

}  // namespace Game::Look
