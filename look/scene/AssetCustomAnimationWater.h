#pragma once
// Water that flows in or drains: a private copy of the water material, shared by the listed
// renderers, whose flow and direction parameters follow the run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "look/scene/AssetCustomAnimationBase.h"

namespace Game::Look {

class AssetCustomAnimationWater : public AssetCustomAnimationBase {
public:
    static void RegisterType();

    std::shared_ptr<Engine::Material> WaterMaterial;
    std::shared_ptr<Engine::Material> WaterMaterialInstace;
    std::vector<Engine::Handle<Engine::Renderer>> Renderers;
    std::string _waterFlowParameter = "_FlowHandle";
    std::string _waterFlowDirection = "_FlowDirection";
    float FlowParameter = 0.0f;
    float DirectionParameter = 0.0f;
    std::int32_t Direction = 0;
    bool IsWaterFall = false;
    bool IsPool = false;
    float _flowStart = 0.0f;
    float _flowEnd = 0.0f;
    float _directioStart = 0.0f;
    float _directioEnd = 0.0f;

    // Both directions run forward: the reverse look comes from the ends PrePlayInit picks.
    void PlayForward() override;
    void PlayReverse() override;
    void OnUpdate(float TConst) override;
    void PrePlayInit() override;
    void GetCurrentMaterials();
    void RevertBackToSharedMaterial();
};

}  // namespace Game::Look
