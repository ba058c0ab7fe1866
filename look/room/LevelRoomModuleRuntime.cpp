// LevelRoomModule while the level runs: the parameter pass after start, the lighting
// transitions, the on-device shadow bake and the wall hiding.
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "look/room/LevelRoomModule.h"

namespace Game::Level {

// Only a master module does anything here; any other leaves NeedSetMaterials as it stands. Without
// the device bake, the next Update runs the parameter pass. With it, the flag stays down until the
// last step of GrabCameraSequence_Runtime raises it, so the pass finds the finished shadow
// texture.
void LevelRoomModule::Start() {
    if (!UniqueMaterials_IsMaster) return;
    if (BakeShadowParams.UseBakeOnDevice) {
        GrabTexture.reset();
        BakeShadowParams.BakedShadowTexture.reset();
        NeedSetMaterials = false;
        // The materials wait for the bake, which starts with the room.
        Call_ComputeShadows();
    } else {
        NeedSetMaterials = true;
    }
}

// The parameter pass runs once per request: NeedSetMaterials is cleared after it, and whoever
// wants another pass raises the flag again. Because the clearing comes last, a request made from
// inside the pass does not carry over to the next frame.
void LevelRoomModule::Update() {
    if (NeedSetMaterials) {
        RunParameterPass();
        NeedSetMaterials = false;
    }
    if (NeedUpdateDynamicLights) RuntimeUpdate_DynamicSolution_DynamicParams();
    if (HideWalls) {
        // The check has to come before the apply, which reads the IsHidden flags it writes. In the
        // other order the walls would follow the camera one frame late.
        CheckHideWalls();
        ApplyWallHide();
    }
}

// The three ways exclude each other and are tried in this order, so DontOverrideMaterialsOnAssets
// has no effect while UseDynamicMaterialSolution is set.
void LevelRoomModule::RunParameterPass() {
    if (UseDynamicMaterialSolution) {
        Switch_ToDynamicMaterials();
        UpdateMaterials_DynamicSolution();
    } else if (DontOverrideMaterialsOnAssets) {
        UpdateMaterialParameters_DontOverride();
    } else {
        UpdateMaterialParameters();
    }
}

// Returns at once; the value moves over the following frames in the routine. The unnamed bool is
// ignored.
void LevelRoomModule::Call_ChangeMainLighting(float NewValue, float Duration, bool) {
    StartRoutine(MainLightingTransition(NewValue, Duration));
}

void LevelRoomModule::Call_ChangeAmbientColor(Engine::Color NewValue, float Duration, bool) {
    StartRoutine(AmbientColorTransition(NewValue, Duration));
}

// Moves LightingMultiply in a straight line from the value it has when the routine begins. The
// loop test also guards the division, since a Duration of 0 never enters the loop.
Engine::Routine LevelRoomModule::MainLightingTransition(float NewValue, float Duration) {
    const float from = LightingMultiply;
    // RT_Lighting goes up before the first change and comes down two frames after the last one, so
    // code that polls the flag also sees the last written value while it is still up.
    RT_Lighting = true;
    co_await Engine::Wait::NextFrame();
    float t = 0;
    while (t < Duration) {
        // From 1 toward 0.5 over 2 seconds, the value at t = 0.5 is 1 + (-0.5) * 0.25 = 0.875.
        // Since the start value is fixed, frame time affects only how many values are written, not
        // the slope.
        LightingMultiply = from + (NewValue - from) * (t / Duration);
        co_await Engine::Wait::NextFrame();
        t += Engine::Time::deltaTime;
    }
    co_await Engine::Wait::NextFrame();
    RT_Lighting = false;
    co_await Engine::Wait::NextFrame();
}

Engine::Routine LevelRoomModule::AmbientColorTransition(Engine::Color NewValue, float Duration) {
    const Engine::Color from = AmbientColor;
    co_await Engine::Wait::NextFrame();
    float t = 0;
    while (t < Duration) {
        AmbientColor = from + (NewValue - from) * (t / Duration);
        co_await Engine::Wait::NextFrame();
        t += Engine::Time::deltaTime;
    }
    co_await Engine::Wait::NextFrame();
    co_await Engine::Wait::NextFrame();
}

// A routine needs an active, enabled component to run on, so a call on an inactive module does
// nothing and NeedSetMaterials is not raised by a bake.
void LevelRoomModule::Call_ComputeShadows() {
    if (isActiveAndEnabled()) StartRoutine(GrabCameraSequence_Runtime());
}

// Runs the bake as numbered steps, one per frame. The order carries the logic: store and override
// the lighting, make and place the camera, collect the renderers, switch shadow casting on, copy
// the result, switch casting off, remove the camera, restore the lighting, then ask for the
// parameter pass. The empty steps between them give the camera frames in which to render with the
// new settings.
Engine::Routine LevelRoomModule::GrabCameraSequence_Runtime() {
    for (int step = 0; step <= 27; ++step) {
        _bakeStep = step;
        // The handle is resolved again at each step, because the light can disappear while the
        // routine waits between frames.
        Engine::Light* light = MainLightGo.Get();
        switch (step) {
            case 2:
                StoredAmbientColor = Engine::RenderSettings::ambientLight;
                StoredAmbientAmount = Engine::RenderSettings::ambientIntensity;
                // Leaving here needs no clean-up: up to this point the ambient values have only
                // been stored, and no scene setting has been changed.
                if (light == nullptr) {
                    _bakeStep = -1;
                    co_return;
                }
                light->shadows = Engine::LightShadows::Soft;
                // Intensity and colour must be stored before the lines below overwrite them, as
                // step 25 puts them back from these fields.
                StoredMainLightIntensity = light->intensity;
                StoredMainLightColor = light->color;
                light->intensity = 1;
                light->color = Engine::Color::White();
                light->shadowStrength = 1;
                // With no ambient light and a white main light at intensity 1 and full shadow
                // strength, the picture depends on the main light alone and not on the mood set
                // for the level.
                Engine::RenderSettings::ambientLight = Engine::Color::Black();
                Engine::RenderSettings::ambientIntensity = 0;
                BakeShadowParams.BakedShadowTexture.reset();
                ComputeProjectionUVOffset_Runtime();
                break;
            case 5: CreateProjectionCamera_Runtime(); break;
            case 8: SetProjectionCamera_Runtime(); break;
            case 11:
                DynamicGoList.clear();
                LevelMeshRenderers.clear();
                // Both lists are emptied here, so a module without a RoomAssetRoot reaches the
                // channel steps with an empty asset list and not with renderers from an earlier
                // bake.
                LevelAssetMeshRenderers.clear();
                if (RoomRoot) BreadthFirstWalk(RoomRoot.Get(), 1000, false, LevelMeshRenderers, nullptr, nullptr, nullptr);
                break;
            case 12:
                DynamicGoList.clear();
                if (RoomAssetRoot)
                    BreadthFirstWalk(RoomAssetRoot.Get(), 1000, false, LevelAssetMeshRenderers, nullptr, nullptr, nullptr);
                break;
            case 15:
            case 21: {
                // Step 15 selects channel 0, which turns casting on for the render, and step 21
                // selects channel 1, which turns it off. No later step changes the casting modes,
                // so the collected renderers stay without cast shadows after the bake.
                const int channel = step == 15 ? 0 : 1;
                SetRenderMaterialChannel_Runtime(channel);
                if (UseSlaveModules)
                    for (const auto& slave : SlaveRoomModules)
                        if (slave) slave->SetRenderMaterialChannel_Runtime(channel);
                break;
            }
            case 18:
                // The copy sits between the two channel steps: three frames after casting was
                // switched on, so that the camera has rendered with it, and before step 21 removes
                // the shadows from the live picture. Without a persistent map the copy is skipped
                // and step 25 leaves BakedShadowTexture empty.
                if (BakeShadowParams.PersistentRTTShadowMap)
                    Engine::Graphics::Blit(BakeShadowParams.DynamicRTTShadowMap, BakeShadowParams.PersistentRTTShadowMap,
                                           BakeShadowParams.ShadowPassFilterMaterial);
                break;
            case 24: RemoveCamera_Runtime(); break;
            case 25:
                // The ambient values go back only after step 24 has removed the camera, so the
                // bake target never receives a picture with the normal lighting.
                Engine::RenderSettings::ambientLight = StoredAmbientColor;
                Engine::RenderSettings::ambientIntensity = StoredAmbientAmount;
                if (light) {
                    light->intensity = StoredMainLightIntensity;
                    light->color = StoredMainLightColor;
                    // Shadow type and strength are not among the stored values. The light ends
                    // with real-time shadows off and a strength of 0.5, whatever it had before the
                    // bake.
                    light->shadows = Engine::LightShadows::None;
                    light->shadowStrength = 0.5f;
                }
                // The baked texture is the persistent map, not the live target, which a later bake
                // renders into again.
                BakeShadowParams.BakedShadowTexture = BakeShadowParams.PersistentRTTShadowMap;
                break;
            // Raised after the lighting is restored and the baked texture is set, so the parameter
            // pass in the next Update works with both.
            case 27: NeedSetMaterials = true; break;
            default: break;
        }
        // Every step waits, including those without a case, which is what turns the gaps in the
        // numbering into frames.
        co_await Engine::Wait::EndOfFrame();
    }
    // Outside a running bake the step reads -1, both here and on the early exit without a light.
    _bakeStep = -1;
    co_await Engine::Wait::NextFrame();
}

// Derives a scale and an offset for the ground rectangle between the two boundary objects. With A
// at (10, 0, 5) and B at (-10, 0, -5), the scale is (0.05, 0.1) and the offset (10, 0, 5). Adding
// the offset and then scaling takes B to (0, 0) and A to (1, 1). If either object is missing, the
// earlier values stay.
void LevelRoomModule::ComputeProjectionUVOffset_Runtime() {
    Engine::GameObject *a = BakeShadowParams.ProjectionShadowBoundaryA.Get(), *b = BakeShadowParams.ProjectionShadowBoundaryB.Get();
    if (!a || !b) return;
    const Engine::Vector3 d = a->transform()->position() - b->transform()->position();
    deltaUV = d;
    // Guards the division: if A and B share an x or a z, both scales fall back to 1, not just the
    // one concerned.
    BakeShadowParams.ProjectionShadowUV = (d.x != 0 && d.z != 0) ? Engine::Vector2{1 / d.x, 1 / d.z} : Engine::Vector2{1, 1};
    BakeShadowParams.ProjectionShadowOffset = Engine::Vector3{} - b->transform()->position();
}

// Works on a copy of the template camera's whole object, so the template keeps its own settings.
// The copy is activated and its camera enabled whatever state the template is in. If there is no
// template, DynPBRShadowPassCamera is not set here and SetProjectionCamera_Runtime returns early.
void LevelRoomModule::CreateProjectionCamera_Runtime() {
    Engine::Camera* templateCamera = BakeShadowParams.PBRShadowPassCamera.Get();
    if (templateCamera == nullptr) return;
    Engine::GameObject* copy = Engine::Instantiate(*templateCamera->gameObject());
    if (copy == nullptr) return;
    copy->SetActive(true);
    DynGo = copy;
    Engine::Camera* camera = copy->GetComponent<Engine::Camera>();
    DynPBRShadowPassCamera = camera;
    if (camera == nullptr) return;
    camera->SetEnabled(true);
    camera->farClipPlane = 1000;
    // A map that is already assigned is kept, and one created here is reused by later bakes, since
    // RemoveCamera_Runtime does not release it.
    if (!BakeShadowParams.DynamicRTTShadowMap)
        BakeShadowParams.DynamicRTTShadowMap = std::make_shared<Engine::RenderTexture>(256, 256, 24, "DynamicShadowMap");
    camera->targetTexture = BakeShadowParams.DynamicRTTShadowMap;
}

// Centres the camera over the boundary rectangle, 100 units above the midpoint, and fits the view
// to it. Only the position is set, so the viewing direction comes from the template. A must have
// the larger x and z: the differences are used with their sign as view size and viewport share.
void LevelRoomModule::SetProjectionCamera_Runtime() {
    Engine::Camera* camera = DynPBRShadowPassCamera.Get();
    Engine::GameObject *a = BakeShadowParams.ProjectionShadowBoundaryA.Get(), *b = BakeShadowParams.ProjectionShadowBoundaryB.Get();
    if (!camera || !a || !b) return;
    const Engine::Vector3 pa = a->transform()->position(), pb = b->transform()->position();
    camera->orthographic = true;
    camera->transform()->SetPosition((pa + pb) * 0.5f + Engine::Vector3{0, 100, 0});
    const Engine::Vector3 d = pa - pb;
    camera->rect = {0, 0, 1, 1};
    // The orthographic size is half the view height, hence half the z extent. The width follows
    // from the viewport's aspect ratio, which matches the rectangle only on a square target such
    // as the one created above.
    camera->orthographicSize = d.z * 0.5f;
    Engine::Vector2 correction;
    // The longer side fills the target and the shorter takes its share. For an extent of 20 by 10
    // the viewport is 1 by 0.5, or 256 by 128 pixels of the default target. The size of 5 then
    // shows 10 units in height and, at an aspect of 2, 20 in width.
    if (d.x > d.z) {
        camera->rect = {0, 0, 1, d.z / d.x};
        correction = {1, d.z / d.x};
    } else {
        camera->rect = {0, 0, d.x / d.z, 1};
        correction = {d.x / d.z, 1};
    }
    // Tells the filter material which part of the target the camera fills. It has to be set before
    // the blit of step 18 uses that material.
    if (BakeShadowParams.ShadowPassFilterMaterial)
        BakeShadowParams.ShadowPassFilterMaterial->SetVector("_UVCorrection", {correction.x, correction.y, 0, 0});
}

// The camera's object is destroyed at once and not at the end of the frame, so it cannot render
// again before step 25 restores the lighting. The handles are cleared afterwards because the first
// line still needs the camera to reach its object.
void LevelRoomModule::RemoveCamera_Runtime() {
    if (DynPBRShadowPassCamera) Engine::DestroyImmediate(DynPBRShadowPassCamera->gameObject());
    DynPBRShadowPassCamera = nullptr;
    DynGo = nullptr;
}

// Sets the casting mode of the two renderer lists that steps 11 and 12 fill. In channel 0 the
// level is drawn and casts, while the assets only cast: their shadows reach the picture but their
// own surfaces do not cover it. Channels 1 and 3 are the same. An unknown channel changes nothing.
void LevelRoomModule::SetRenderMaterialChannel_Runtime(int ChannelID) {
    using Mode = Engine::ShadowCastingMode;
    Mode level = Mode::Off, assets = Mode::Off;
    switch (ChannelID) {
        case 0: level = Mode::On, assets = Mode::ShadowsOnly; break;
        case 1:
        case 3: level = Mode::Off, assets = Mode::Off; break;
        case 2: level = Mode::ShadowsOnly, assets = Mode::ShadowsOnly; break;
        default: return;
    }
    for (const auto& handle : LevelMeshRenderers)
        if (handle) handle->shadowCastingMode = level;
    for (const auto& handle : LevelAssetMeshRenderers)
        if (handle) handle->shadowCastingMode = assets;
}

// Marks a wall as hidden when it is nearer to the camera than the focus point is. With the camera
// at (0, 10, -10) and the focus at the origin, the limit is about 14.1. A wall at z = -5 is about
// 11.2 away and gets hidden; one at z = 5 is about 18.0 away and stays. Without a focus point the
// flags keep their last values.
void LevelRoomModule::CheckHideWalls() {
    Engine::GameObject* focus = FocusPoint.Get();
    if (focus == nullptr) return;
    const Engine::Camera* camera = Engine::Camera::main();
    const Engine::Vector3 eye = camera ? camera->transform()->position() : Engine::Vector3{};
    const float dF = Engine::Vector3::Distance(eye, focus->transform()->position());
    for (HideAble& h : WallHideAble) {
        Engine::GameObject* wall = h.HideableGo.Get();
        if (wall == nullptr) continue;
        Engine::Vector3 p = wall->transform()->position();
        // The wall is measured at floor level, so the height of its pivot has no influence on the
        // result.
        p.y = 0;
        h.IsHidden = Engine::Vector3::Distance(eye, p) < dF;
    }
}

// An enabled state equal to IsHidden means that the renderer shows the opposite of what is wanted,
// so only those renderers are written. Walls that already match, or have no renderer, are left
// alone.
void LevelRoomModule::ApplyWallHide() {
    for (const HideAble& h : WallHideAble)
        if (Engine::MeshRenderer* renderer = h.HideableMr.Get(); renderer && renderer->enabled() == h.IsHidden)
            renderer->SetEnabled(!h.IsHidden);
}

// Eases walls by position and scale, and only while GameRunning is false; ApplyWallHide switches
// renderers without easing. Each call covers a share of the remaining way: at 60 frames per second
// 6 * dt is 0.1, so a wall rising to 2 goes to 0.2 and then to 0.38.
void LevelRoomModule::FadeWallHide() {
    if (GameRunning) return;
    const float dt = Engine::Time::deltaTime;
    for (HideAble& h : WallHideAble) {
        Engine::GameObject* wall = h.HideableGo.Get();
        if (wall == nullptr) continue;
        Engine::Transform& t = *wall->transform();
        const Engine::Vector3 p = t.localPosition();
        t.SetLocalPosition(Engine::Vector3::Lerp(p, {p.x, h.IsHidden ? 2.0f : 0.0f, p.z}, 6 * dt));
        t.SetLocalScale(Engine::Vector3::Lerp(t.localScale(), h.IsHidden ? Engine::Vector3{1, 0.01f, 1} : Engine::Vector3::One(), 5 * dt));
        // The limit lies above the hidden scale of 0.01, so the renderer goes off shortly before
        // the wall is fully flat and comes back early as it grows.
        if (Engine::MeshRenderer* renderer = h.HideableMr.Get()) renderer->SetEnabled(t.localScale().y >= 0.075f);
    }
}

void LevelRoomModule::TestDynamicParams() {
    // Stops a running test loop, which would otherwise go on setting colours beside the new one.
    // It also ends any transition or bake on this module.
    StopAllRoutines();
    StartRoutine(TestRoutine());
    RT_FakeLights = true;
    RT_AmbientColor = true;
}

// Cycles the ambient colour through grey, black and green until DebugLoop is cleared. The flag is
// read only between full cycles, so the current one, about 10.5 seconds long, is finished first.
Engine::Routine LevelRoomModule::TestRoutine() {
    const Engine::Color cycle[] = {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, {0, 1, 0, 1}};
    while (DebugLoop) {
        for (const Engine::Color& c : cycle) {
            Call_ChangeAmbientColor(c, 3, false);
            float waited = 0;
            // The wait of 3.5 seconds outlasts the 3-second transition, so one colour change ends
            // before the next begins and the two do not write AmbientColor together.
            while (waited < 3.5f) {
                co_await Engine::Wait::NextFrame();
                waited += Engine::Time::deltaTime;
            }
        }
        co_await Engine::Wait::NextFrame();
    }
    co_await Engine::Wait::NextFrame();
}

// Registers the record types before the component whose fields hold them. Each name is a string
// separate from the member pointer, so renaming a member does not change the name it is registered
// under.
void LevelRoomModule::RegisterType() {
    ENGINE_REGISTER_RECORD(RoomMaterialOverrideParams, "Game.Level.RoomMaterialOverrideParams",
                           field("UseOverride", &RoomMaterialOverrideParams::UseOverride),
                           field("BaseTint", &RoomMaterialOverrideParams::BaseTint),
                           field("OccColor", &RoomMaterialOverrideParams::OccColor),
                           field("BorderColor", &RoomMaterialOverrideParams::BorderColor),
                           field("StructureTexture", &RoomMaterialOverrideParams::StructureTexture),
                           field("StructureTint", &RoomMaterialOverrideParams::StructureTint),
                           field("StructureUV", &RoomMaterialOverrideParams::StructureUV));
    using B = BakedShadowsParameters;
    // ProjectionShadowUV and ProjectionShadowOffset are registered although the bake computes
    // them: values set from outside hold until a bake with both boundary objects overwrites them.
    ENGINE_REGISTER_RECORD(B, "Game.Level.BakedShadowsParameters", field("UseBakeOnDevice", &B::UseBakeOnDevice),
                           field("PBRShadowPassCamera", &B::PBRShadowPassCamera),
                           field("DynamicRTTShadowMap", &B::DynamicRTTShadowMap),
                           field("PersistentRTTShadowMap", &B::PersistentRTTShadowMap),
                           field("ShadowPassFilterMaterial", &B::ShadowPassFilterMaterial),
                           field("ProjectionShadowBoundaryA", &B::ProjectionShadowBoundaryA),
                           field("ProjectionShadowBoundaryB", &B::ProjectionShadowBoundaryB),
                           field("ProjectionShadowUV", &B::ProjectionShadowUV),
                           field("ProjectionShadowOffset", &B::ProjectionShadowOffset),
                           field("UseShadowShade", &B::UseShadowShade), field("BakedShadowTexture", &B::BakedShadowTexture),
                           field("BakedShadowColor", &B::BakedShadowColor),
                           field("BakedShadowCrispRange", &B::BakedShadowCrispRange),
                           field("BakedShadowPushUp", &B::BakedShadowPushUp));
    using F = FakeLightProperties;
    ENGINE_REGISTER_RECORD(F, "Game.Level.FakeLightProperties", field("FakeLight", &F::FakeLight),
                           field("ShaderParamPrefix", &F::ShaderParamPrefix), field("Range", &F::Range),
                           field("Intensity", &F::Intensity), field("Color", &F::Color));
    // IsHidden is registered too, but CheckHideWalls replaces it each frame while there is a focus
    // point. A value set from outside lasts only without one.
    ENGINE_REGISTER_RECORD(HideAble, "Game.Level.HideAble", field("HideableGo", &HideAble::HideableGo),
                           field("HideableMr", &HideAble::HideableMr), field("IsHidden", &HideAble::IsHidden));
    using H = AssetMaterialHandle;
    ENGINE_REGISTER_RECORD(H, "Game.Level.AssetMaterialHandle", field("SuspendHandle", &H::SuspendHandle),
                           field("IsSwitched", &H::IsSwitched), field("SourceMaterial", &H::SourceMaterial),
                           field("DynamicMaterial", &H::DynamicMaterial),
                           field("HaveProperCorrectShader", &H::HaveProperCorrectShader),
                           field("HaveProperCorrectTreeShader", &H::HaveProperCorrectTreeShader),
                           field("Have_CloudMaterial", &H::Have_CloudMaterial),
                           field("Have_CloudMaterial_VC", &H::Have_CloudMaterial_VC),
                           field("Have_CloudMaterial_VC_VCA", &H::Have_CloudMaterial_VC_VCA),
                           field("Have_ActiveFade", &H::Have_ActiveFade), field("IgnoreConversion", &H::IgnoreConversion),
                           field("Have_UnknownShader", &H::Have_UnknownShader), field("UseOverrideMode", &H::UseOverrideMode),
                           field("MainTextureOverrride", &H::MainTextureOverrride),
                           field("OccTextureOverride", &H::OccTextureOverride),
                           field("UseShadowOverride", &H::UseShadowOverride), field("UseShadowShade", &H::UseShadowShade),
                           field("BaseTint", &H::BaseTint), field("VCAInterval", &H::VCAInterval),
                           field("LeafTint", &H::LeafTint), field("WoodTint", &H::WoodTint),
                           field("BorderColor", &H::BorderColor), field("OutlineTint", &H::OutlineTint),
                           field("StructureTex", &H::StructureTex), field("StructureTint", &H::StructureTint),
                           field("TopTexture", &H::TopTexture), field("TopTextureTint", &H::TopTextureTint),
                           field("StructureUV", &H::StructureUV), field("IndependentPush", &H::IndependentPush),
                           field("VC_OffsetMultiply", &H::VC_OffsetMultiply), field("MeshRendererList", &H::MeshRendererList));
    using M = LevelRoomModule;
    // The working state of the bake, such as the step counter, the stored light values and the two
    // collected renderer lists, is left out of the registration.
    ENGINE_REGISTER_COMPONENT(
        M, "Game.Level.LevelRoomModule", field("UseUniqueMaterials", &M::UseUniqueMaterials),
        field("UniqueMaterials_IsMaster", &M::UniqueMaterials_IsMaster), field("UseThemeAtlasTextures", &M::UseThemeAtlasTextures),
        field("DontOverrideMaterialsOnAssets", &M::DontOverrideMaterialsOnAssets), field("UpdateMaterials", &M::UpdateMaterials),
        field("UseDynamicMaterialSolution", &M::UseDynamicMaterialSolution), field("SlaveRoomModules", &M::SlaveRoomModules),
        field("UseSlaveModules", &M::UseSlaveModules), field("ConsolidateToGrid", &M::ConsolidateToGrid),
        field("UseShadows", &M::UseShadows), field("HideWalls", &M::HideWalls), field("SetAllStatic", &M::SetAllStatic),
        field("LightingMultiply", &M::LightingMultiply), field("AmbientColor", &M::AmbientColor),
        field("BaseTint", &M::BaseTint), field("OccColor", &M::OccColor), field("BorderColor", &M::BorderColor),
        field("StructureTexture", &M::StructureTexture), field("StructureTint", &M::StructureTint),
        field("StructureUV", &M::StructureUV), field("RoomMaterialOverride", &M::RoomMaterialOverride),
        field("RoomFloorMaterialOverride", &M::RoomFloorMaterialOverride),
        field("RoomWallMaterialOverride", &M::RoomWallMaterialOverride), field("MainLightGo", &M::MainLightGo),
        field("MainLightContraDirection", &M::MainLightContraDirection), field("MainLightAddDirection", &M::MainLightAddDirection),
        field("MainLightAddBDirection", &M::MainLightAddBDirection), field("BakeShadowParams", &M::BakeShadowParams),
        field("FakeLightProps", &M::FakeLightProps), field("RoomRoot", &M::RoomRoot), field("RoomRootShadows", &M::RoomRootShadows),
        field("RoomAssetRoot", &M::RoomAssetRoot), field("RoomAssetRootShadows", &M::RoomAssetRootShadows),
        field("RoomTilesRoot", &M::RoomTilesRoot), field("RoomTilesRootShadows", &M::RoomTilesRootShadows),
        field("RoomMaterial", &M::RoomMaterial), field("RoomMaterialShadows", &M::RoomMaterialShadows),
        field("RoomFloorMaterial", &M::RoomFloorMaterial), field("RoomFloorShadows", &M::RoomFloorShadows),
        field("RoomWallMaterial", &M::RoomWallMaterial), field("RoomWallShadows", &M::RoomWallShadows),
        field("ShadowCasterMaterial", &M::ShadowCasterMaterial), field("FakeShadowMaterial", &M::FakeShadowMaterial),
        field("RoomMaterials", &M::RoomMaterials), field("RoomMaterialHandleList", &M::RoomMaterialHandleList),
        field("RoomAssetMaterialHandleList", &M::RoomAssetMaterialHandleList),
        field("RoomTileMaterialHandleList", &M::RoomTileMaterialHandleList),
        field("UserMaterialFloorWallSorting", &M::UserMaterialFloorWallSorting),
        field("RoomMeshRenderers", &M::RoomMeshRenderers), field("RoomMeshRenderers_Room", &M::RoomMeshRenderers_Room),
        field("RoomMeshRenderers_Floors", &M::RoomMeshRenderers_Floors), field("RoomMeshRenderers_Walls", &M::RoomMeshRenderers_Walls),
        field("RoomAssetsMeshRenderers", &M::RoomAssetsMeshRenderers), field("RoomTilesMeshRenderers", &M::RoomTilesMeshRenderers),
        field("RoomGos", &M::RoomGos), field("FocusPoint", &M::FocusPoint), field("WallHideAble", &M::WallHideAble),
        field("RT_Lighting", &M::RT_Lighting), field("RT_AmbientColor", &M::RT_AmbientColor),
        field("RT_GlobalLightingDirection", &M::RT_GlobalLightingDirection), field("RT_FakeLights", &M::RT_FakeLights),
        field("DebugLoop", &M::DebugLoop), field("NeedUpdateDynamicLights", &M::NeedUpdateDynamicLights));
}

}  // namespace Game::Level
