#pragma once
// The look of a camp interior: three shared materials for the room's shells, and the
// furnishings turned onto one unlit shader that carries its own light directions, sun colours
// and a fake point light, which can travel between two points over and over.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Curve.h"

namespace Game::Look {

class CampRoomModule : public Engine::Component {
public:
    static void RegisterType();

    static constexpr const char* UNLIT_SHADER = "Shader Graphs/Shader_BaseVCATex_Cloud_1Light_Unlit";

    struct FakeLightProperties {
        Engine::Handle<Engine::GameObject> FakeLight;
        float Range = 10.0f;
        float Intensity = 1.0f;
        Engine::Color Color = Engine::Color::White();
        Engine::Color AmbientColor{0.5f, 0.5f, 0.5f, 1.0f};
    };
    struct GlobalLightingParams {
        Engine::Handle<Engine::GameObject> MainLight;
        Engine::Handle<Engine::GameObject> MainLightContraDirection;
        Engine::Handle<Engine::GameObject> MainLightAddDirection;
        Engine::Color SunColor = Engine::Color::White();
        Engine::Color SunContraColor = Engine::Color::White();
        Engine::Color SunAddColor = Engine::Color::White();
        float LightingMultiply = 1.0f;
    };
    struct LightAnimate {
        bool UsePositionAnimation = false;
        Engine::Handle<Engine::GameObject> PositionA;
        Engine::Handle<Engine::GameObject> PositionB;
        Engine::Curve PositionCurve{{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
        float PositionDuration = 5.0f;
    };

    // Also runs room set-up when the room starts.
    bool UpdateInEditor = false;
    float HandleSize = 1.0f;
    bool UpdateMaterials = false;
    bool UpdateInteriorMaterials = false;
    bool ShowSockets = false;
    bool UpdateInRuntime = false;
    Engine::Handle<Engine::GameObject> InteriorAssetsRoot;
    Engine::Handle<Engine::GameObject> DynObj;
    Engine::Handle<Engine::GameObject> DynObjChild;
    FakeLightProperties FakeLightProps;
    GlobalLightingParams LightingProperties;
    LightAnimate LightAnimation;
    std::shared_ptr<Engine::Material> RoomMaterial;
    std::shared_ptr<Engine::Material> RoomFloorMaterial;
    std::shared_ptr<Engine::Material> RoomWallMaterial;
    std::vector<std::shared_ptr<Engine::Material>> RoomMaterials;
    Engine::Handle<Engine::GameObject> RoomRoot;
    std::vector<Engine::Handle<Engine::MeshRenderer>> RoomMeshRenderers;
    std::vector<Engine::Handle<Engine::GameObject>> Sockets;
    float UpdateEditorTimer = 0.0f;
    Engine::Handle<Engine::MeshRenderer> Dmr;
    // Where the fake light is on its way, 0..1.
    float TimeConst = 0.0f;

    // Room set-up: finds the shells and sockets, then assigns and converts as flagged.
    void InitRoom();
    // The root's children and grandchildren get private converted materials; deeper ones not.
    void SetInteriorMaterials(Engine::GameObject* root);
    void SetInteriorSocketMaterials();
    void OverrideGlobalParametersInMaterial(Engine::Material& material);
    // The fake light into the shared room materials; nothing without a fake light.
    void UpdateMaterialParameters();
    void UpdateLightPosition();

protected:
    void Start() override;
    void Update() override;

private:
    void WriteFakeLight(Engine::Material& material) const;
    void ConvertRendererOf(Engine::GameObject& object);
};

}  // namespace Game::Look
