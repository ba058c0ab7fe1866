/*
 * Dresses a camp interior through two kinds of material. Furnishings under InteriorAssetsRoot and
 * the sockets get the renderer's own material copy, switched to the unlit shader and filled with
 * light values at conversion. The room's shells use shared materials, which
 * UpdateMaterialParameters refreshes with the fake light alone. Start optionally sets the room up,
 * converts the furnishings and writes the shared materials once; Update then moves the fake light
 * if asked and writes the shared materials again, while the furnishing copies keep the values from
 * their conversion.
 */
#include "look/camp/CampRoomModule.h"

#include <string>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/MaterialField.h"
#include "engine/scene/ComponentRegistration.h"
#include "look/camp/CampShaderLookup.h"

namespace Game::Look {
namespace {

// The object's forward axis is negated, so the vector points back against the way the light
// shines: a light facing (0, -1, 0) gives (0, 1, 0, 0). The fourth component stays 0.
Engine::Vector4 CampLightDirection(const Engine::GameObject& object) {
    const Engine::Vector3 f = object.transform()->forward();
    return {-f.x, -f.y, -f.z, 0.0f};
}

// A case-sensitive match anywhere in the name, so "Socket_NPC_1" holds both "Socket" and "NPC",
// while "npc" does not count as "NPC".
bool NameHolds(const Engine::GameObject& object, const char* part) { return object.name().find(part) != std::string::npos; }

}  // namespace

void CampRoomModule::Start() {
    // Room set-up is the designer's step; scene files cannot say that shells share a material,
    // so a room flagged for it is set up as it starts.
    if (UpdateInEditor) InitRoom();
    // This conversion does not depend on UpdateInteriorMaterials, which matters only inside
    // InitRoom. It must follow InitRoom, because the socket pass walks the Sockets list that
    // InitRoom rebuilds; without set-up the list saved with the scene is used.
    if (Engine::GameObject* root = InteriorAssetsRoot.Get()) SetInteriorMaterials(root);
    SetInteriorSocketMaterials();
    UpdateMaterialParameters();
}

void CampRoomModule::Update() {
    // With the flag off the fake light stays put and the shared materials keep what Start wrote.
    if (UpdateInRuntime) UpdateLightPosition();
}

// Rewrites the given material in place, so callers pass a private copy. The shader name goes
// through the installed lookup, which can replace it.
void CampRoomModule::OverrideGlobalParametersInMaterial(Engine::Material& material) {
    material.SetShaderName(LookUpCampShader(UNLIT_SHADER));
    material.SetTexture("_GlobalCloudTex", nullptr);
    material.SetColor("_GlobalCloudTint", Engine::Color::White());
    const GlobalLightingParams& l = LightingProperties;
    // Each of the three directions is written only if its light object exists; otherwise the
    // material keeps whatever value it already had. The colours and the multiplier are written
    // regardless.
    if (const Engine::GameObject* o = l.MainLight.Get()) material.SetVector("_GlobalLightDirection", CampLightDirection(*o));
    if (const Engine::GameObject* o = l.MainLightContraDirection.Get())
        material.SetVector("_GlobalLightDirectionContra", CampLightDirection(*o));
    if (const Engine::GameObject* o = l.MainLightAddDirection.Get())
        material.SetVector("_GlobalLightDirectionAdd", CampLightDirection(*o));
    material.SetColor("_GlobalSunColor", l.SunColor);
    material.SetColor("_GlobalSunContraColor", l.SunContraColor);
    material.SetColor("_GlobalSunAddColor", l.SunAddColor);
    material.SetFloat("_GlobalLightingMultiply", l.LightingMultiply);
    WriteFakeLight(material);
}

// Shared by both material paths. Without a light object the position is left as it was, but
// intensity, range and colours are still written, which is what a furnishing gets in a room with
// no fake light.
void CampRoomModule::WriteFakeLight(Engine::Material& material) const {
    const FakeLightProperties& p = FakeLightProps;
    material.SetFloat("_FLIntensity", p.Intensity);
    material.SetFloat("_FLRange", p.Range);
    material.SetColor("_FLColor", p.Color);
    if (const Engine::GameObject* light = p.FakeLight.Get()) {
        const Engine::Vector3 at = light->transform()->position();
        material.SetVector("_FLPosition", {at.x, at.y, at.z, 0.0f});
    }
    material.SetColor("_FLAmbientColor", p.AmbientColor);
}

void CampRoomModule::ConvertRendererOf(Engine::GameObject& object) {
    Engine::MeshRenderer* renderer = object.GetComponent<Engine::MeshRenderer>();
    if (renderer == nullptr) return;
    // Dmr remembers the last renderer reached, as DynObj and DynObjChild do for the objects walked
    // below.
    Dmr = renderer;
    // The renderer's own copy: the room's shared materials stay as they are.
    if (auto material = renderer->material()) OverrideGlobalParametersInMaterial(*material);
}

// The root's own renderer is not touched. For root > Table > Lamp > Bulb, Table and Lamp are
// converted and Bulb keeps its material.
void CampRoomModule::SetInteriorMaterials(Engine::GameObject* root) {
    if (root == nullptr) return;
    for (Engine::Transform* child : root->transform()->Children()) {
        DynObj = child->gameObject();
        ConvertRendererOf(*child->gameObject());
        for (Engine::Transform* grandchild : child->Children()) {
            DynObjChild = grandchild->gameObject();
            ConvertRendererOf(*grandchild->gameObject());
        }
    }
}

void CampRoomModule::SetInteriorSocketMaterials() {
    for (const auto& entry : Sockets) {
        Engine::GameObject* socket = entry.Get();
        // Sockets with "NPC" in the name are left out, so whatever stands under them keeps its own
        // materials. Entries whose object is gone are skipped.
        if (socket == nullptr || NameHolds(*socket, "NPC")) continue;
        SetInteriorMaterials(socket);
    }
}

// Writes straight into the shared materials, so every renderer using one of them changes at once.
// Empty material slots are skipped.
void CampRoomModule::UpdateMaterialParameters() {
    if (!FakeLightProps.FakeLight) return;
    for (const auto* shared : {&RoomMaterial, &RoomFloorMaterial, &RoomWallMaterial})
        if (*shared) WriteFakeLight(**shared);
    for (const auto& material : RoomMaterials)
        if (material) WriteFakeLight(*material);
}

void CampRoomModule::InitRoom() {
    Engine::GameObject* root = RoomRoot.Get();
    // All four references are checked before the lists are cleared, so a room with one of them
    // unset keeps its saved renderers and sockets and nothing is assigned.
    if (root == nullptr || !RoomMaterial || !RoomFloorMaterial || !RoomWallMaterial) return;
    RoomMeshRenderers.clear();
    Sockets.clear();
    // Only direct children of the root are looked at. A child can land in both lists if it has a
    // renderer and "Socket" in its name.
    for (Engine::Transform* child : root->transform()->Children()) {
        Engine::GameObject* shell = child->gameObject();
        if (auto* renderer = shell->GetComponent<Engine::MeshRenderer>()) RoomMeshRenderers.emplace_back(renderer);
        if (NameHolds(*shell, "Socket")) Sockets.emplace_back(shell);
    }
    if (UpdateMaterials) {
        for (const auto& entry : RoomMeshRenderers) {
            Engine::MeshRenderer* renderer = entry.Get();
            if (renderer == nullptr) continue;
            const Engine::GameObject& shell = *renderer->gameObject();
            // "CustomMat" in the name lets a shell keep the material it was given in the scene.
            if (NameHolds(shell, "CustomMat")) continue;
            // The general material goes on first and the named cases replace it, so the last match
            // wins: "Floor_A" ends with the floor material, and a name holding both "Floor" and
            // "RoomWall" ends with the wall material.
            renderer->SetSharedMaterial(RoomMaterial);
            if (NameHolds(shell, "Floor")) renderer->SetSharedMaterial(RoomFloorMaterial);
            if (NameHolds(shell, "RoomWall")) renderer->SetSharedMaterial(RoomWallMaterial);
        }
    }
    if (UpdateInteriorMaterials) {
        if (Engine::GameObject* interior = InteriorAssetsRoot.Get()) SetInteriorMaterials(interior);
        SetInteriorSocketMaterials();
    }
    // Runs after the assignments whatever the two flags say, so the shared materials carry the
    // current fake light.
    UpdateMaterialParameters();
}

// Moves the light from A to B along the curve, then starts again at A rather than travelling back.
// TimeConst is the share of the trip done: with a duration of 5 seconds, a frame of 0.1 seconds
// adds 0.02.
void CampRoomModule::UpdateLightPosition() {
    LightAnimate& a = LightAnimation;
    if (!a.UsePositionAnimation) return;
    // The wrap comes before the curve is read, so the curve is not sampled at 1 or beyond. The
    // overshoot is dropped, not carried into the next trip.
    if (TimeConst >= 1.0f) TimeConst = 0.0f;
    Engine::GameObject* light = FakeLightProps.FakeLight.Get();
    Engine::GameObject* from = a.PositionA.Get();
    Engine::GameObject* to = a.PositionB.Get();
    if (light && from && to)
        light->transform()->SetPosition(Engine::Vector3::Lerp(from->transform()->position(), to->transform()->position(),
                                                              a.PositionCurve.Evaluate(TimeConst)));
    // Must follow the move, since it reads the light's position; placed earlier, the materials
    // would lag one frame behind.
    UpdateMaterialParameters();
    TimeConst += Engine::Time::deltaTime / a.PositionDuration;
}

// The three nested records are registered ahead of the component whose fields hold them. DynObj,
// DynObjChild, Dmr and UpdateEditorTimer are not registered, so they are run-time state; TimeConst
// is, so a room can begin with its light partway along.
void CampRoomModule::RegisterType() {
    using P = FakeLightProperties;
    using G = GlobalLightingParams;
    using A = LightAnimate;
    ENGINE_REGISTER_RECORD(P, "Game.Look.CampRoomModule.FakeLightProperties", field("FakeLight", &P::FakeLight),
                           field("Range", &P::Range), field("Intensity", &P::Intensity), field("Color", &P::Color),
                           field("AmbientColor", &P::AmbientColor));
    ENGINE_REGISTER_RECORD(G, "Game.Look.CampRoomModule.GlobalLightingParams", field("MainLight", &G::MainLight),
                           field("MainLightContraDirection", &G::MainLightContraDirection),
                           field("MainLightAddDirection", &G::MainLightAddDirection), field("SunColor", &G::SunColor),
                           field("SunContraColor", &G::SunContraColor), field("SunAddColor", &G::SunAddColor),
                           field("LightingMultiply", &G::LightingMultiply));
    ENGINE_REGISTER_RECORD(A, "Game.Look.CampRoomModule.LightAnimate", field("UsePositionAnimation", &A::UsePositionAnimation),
                           field("PositionA", &A::PositionA), field("PositionB", &A::PositionB),
                           field("PositionCurve", &A::PositionCurve), field("PositionDuration", &A::PositionDuration));
    ENGINE_REGISTER_COMPONENT(CampRoomModule, "Game.Look.CampRoomModule", field("UpdateInEditor", &CampRoomModule::UpdateInEditor),
                              field("HandleSize", &CampRoomModule::HandleSize),
                              field("UpdateMaterials", &CampRoomModule::UpdateMaterials),
                              field("UpdateInteriorMaterials", &CampRoomModule::UpdateInteriorMaterials),
                              field("ShowSockets", &CampRoomModule::ShowSockets),
                              field("UpdateInRuntime", &CampRoomModule::UpdateInRuntime),
                              field("InteriorAssetsRoot", &CampRoomModule::InteriorAssetsRoot),
                              field("FakeLightProps", &CampRoomModule::FakeLightProps),
                              field("LightingProperties", &CampRoomModule::LightingProperties),
                              field("LightAnimation", &CampRoomModule::LightAnimation),
                              field("RoomMaterial", &CampRoomModule::RoomMaterial),
                              field("RoomFloorMaterial", &CampRoomModule::RoomFloorMaterial),
                              field("RoomWallMaterial", &CampRoomModule::RoomWallMaterial),
                              field("RoomMaterials", &CampRoomModule::RoomMaterials),
                              field("RoomRoot", &CampRoomModule::RoomRoot),
                              field("RoomMeshRenderers", &CampRoomModule::RoomMeshRenderers),
                              field("Sockets", &CampRoomModule::Sockets),
                              field("TimeConst", &CampRoomModule::TimeConst));
}

}  // namespace Game::Look
