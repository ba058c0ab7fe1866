/*
 * Animates the flow of water by writing two floats to a material instance shared by the listed
 * renderers. Direction does not reverse time as in the base class: it selects start and end values
 * in PrePlayInit, and OnUpdate blends between them.
 */
#include "look/scene/AssetCustomAnimationWater.h"

#include <algorithm>

#include "engine/Math.h"
#include "engine/render/MaterialField.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

void AssetCustomAnimationWater::PlayForward() {
    Direction = 1;
    AssetCustomAnimationBase::PlayForward();
}

void AssetCustomAnimationWater::PlayReverse() {
    // Direction must be set first, because the base call runs PrePlayInit at once. It is the
    // forward run on purpose: the ranges already carry the direction, and a reversed time would
    // turn them round again.
    Direction = -1;
    AssetCustomAnimationBase::PlayForward();
}

void AssetCustomAnimationWater::PrePlayInit() {
    GetCurrentMaterials();
    auto pick = [this](float flowStart, float flowEnd, float directionStart, float directionEnd) {
        _flowStart = flowStart;
        _flowEnd = flowEnd;
        _directioStart = directionStart;
        _directioEnd = directionEnd;
    };
    if (IsWaterFall) {
        if (Direction == -1) pick(-0.25f, 1.25f, -0.25f, -0.25f);
        else if (Direction == 1) pick(-0.25f, 1.25f, 0.25f, 0.25f);
    }
    // Tested after the waterfall, so the pool values win if both flags are set. A Direction other
    // than 1 or -1 keeps the previous ranges.
    if (IsPool) {
        if (Direction == -1) pick(-0.25f, 1.25f, -0.25f, -0.25f);
        else if (Direction == 1) pick(1.25f, -0.25f, -0.25f, -0.25f);
    }
}

void AssetCustomAnimationWater::GetCurrentMaterials() {
    // The copy is made once and then reused, so the animated floats do not reach other users of
    // WaterMaterial.
    if (WaterMaterialInstace == nullptr && WaterMaterial != nullptr) {
        WaterMaterialInstace = std::make_shared<Engine::Material>(*WaterMaterial);
        WaterMaterialInstace->SetName(WaterMaterial->name() + "_Inst");
    }
    if (WaterMaterialInstace == nullptr) return;
    for (const auto& entry : Renderers)
        if (Engine::Renderer* renderer = entry.Get()) renderer->SetSharedMaterial(WaterMaterialInstace);
}

void AssetCustomAnimationWater::OnUpdate(float TConst) {
    // The clamp holds the start values during a delay, when TConst is below 0. For a waterfall the
    // flow at 0.5 is -0.25 + 1.5 * 0.5 = 0.5.
    const float t = std::clamp(TConst, 0.0f, 1.0f);
    FlowParameter = Engine::Mathf::Lerp(_flowStart, _flowEnd, t);
    DirectionParameter = Engine::Mathf::Lerp(_directioStart, _directioEnd, t);
    if (WaterMaterialInstace == nullptr) return;
    WaterMaterialInstace->SetFloat(_waterFlowParameter, FlowParameter);
    WaterMaterialInstace->SetFloat(_waterFlowDirection, DirectionParameter);
}

// The instance is kept, and the next PrePlayInit assigns it to the renderers again.
void AssetCustomAnimationWater::RevertBackToSharedMaterial() {
    if (WaterMaterial == nullptr) return;
    for (const auto& entry : Renderers)
        if (Engine::Renderer* renderer = entry.Get()) renderer->SetSharedMaterial(WaterMaterial);
}

void AssetCustomAnimationWater::RegisterType() {
    // Lists only the fields this class adds. The blend ranges are left out, as PrePlayInit sets
    // them from Direction and the two flags.
    ENGINE_REGISTER_DERIVED_COMPONENT(AssetCustomAnimationWater, AssetCustomAnimationBase, "Game.Look.AssetCustomAnimationWater",
                                      field("WaterMaterial", &AssetCustomAnimationWater::WaterMaterial),
                                      field("Renderers", &AssetCustomAnimationWater::Renderers),
                                      field("FlowParameter", &AssetCustomAnimationWater::FlowParameter),
                                      field("DirectionParameter", &AssetCustomAnimationWater::DirectionParameter),
                                      field("Direction", &AssetCustomAnimationWater::Direction),
                                      field("IsWaterFall", &AssetCustomAnimationWater::IsWaterFall),
                                      field("IsPool", &AssetCustomAnimationWater::IsPool));
}

}  // namespace Game::Look
