/*
 * Turns the component's settings into global shader values when it starts, then hands lights and
 * textures to the listed rooms. Start derives the grid scale and offset from two boundary objects
 * first, because the upload that follows reads them. The upload writes state shared by the whole
 * renderer, so another component of this type would overwrite the same names. Unset lights and
 * unset cloud, wind and sand textures are skipped, which leaves the earlier global in place, while
 * the grid and baked shadow textures are written even when null. Rooms receive the same light
 * handles and texture pointers, not duplicates of the objects.
 */
#include "look/lighting/Editor_UnlitLighting.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/MaterialField.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

namespace {

// Global vectors have four components, so the spare ones are filled with zero: (0.27, 0.5) is sent
// as (0.27, 0.5, 0, 0).
Engine::Vector4 globalVec2(Engine::Vector2 v) { return {v.x, v.y, 0, 0}; }
Engine::Vector4 globalVec3(Engine::Vector3 v) { return {v.x, v.y, v.z, 0}; }
// Negates forward so that the vector points from the scene back towards the light. A light aimed
// straight down has forward (0, -1, 0) and gives (0, 1, 0, 0).
Engine::Vector4 lightDirection(const Engine::Transform& t) {
    const Engine::Vector3 f = t.forward();
    return {-f.x, -f.y, -f.z, 0};
}

}  // namespace

// A field changed after this point reaches the shaders only through another
// SetGlobalShaderParameters call, and a moved grid boundary needs ComputeProjectionUVOffset before
// that call.
void Editor_UnlitLighting::Start() {
    ComputeProjectionUVOffset();
    SetGlobalShaderParameters();
    if (Engine::Light* light = MainLight.Get()) {
        // The strength is stored on the light, but it has no visible effect while the next line
        // keeps shadows at None.
        light->shadowStrength = 0.5f;
        light->shadows = Engine::LightShadows::None;
    }
    // These two settings are static, so they are overwritten for everything rendered, even when no
    // main light is set.
    Engine::RenderSettings::ambientLight = {0.5f, 0.5f, 0.5f, 1};
    Engine::RenderSettings::ambientIntensity = 0.5f;
}

// Derives the grid mapping from two corners. With A at (12, 0, 8) and B at (2, 0, 3), deltaUV is
// (10, 0, 5), the scale is (0.1, 0.2) and the offset is (-2, 0, -3). Adding the offset to a
// position and then scaling it gives 0 at B and 1 at A on both axes.
void Editor_UnlitLighting::ComputeProjectionUVOffset() {
    Engine::GameObject *a = ProjectionGridBoundaryA.Get(), *b = ProjectionGridBoundaryB.Get();
    // With either corner missing, the stored scale, offset and deltaUV stay as they are, so values
    // entered by hand survive.
    if (!a || !b) return;
    const Engine::Vector3 pb = b->transform()->position();
    deltaUV = a->transform()->position() - pb;
    // Guards both divisions together: if the corners share x or z, both axes fall back to 1, not
    // just the flat one. An A on the lower side of B gives a negative scale, which mirrors that
    // axis.
    ProjectionGridUV = (deltaUV.x != 0 && deltaUV.z != 0) ? Engine::Vector2{1 / deltaUV.x, 1 / deltaUV.z} : Engine::Vector2{1, 1};
    ProjectionGridOffset = Engine::Vector3{} - pb;
}

// Uploads the full set on each call, with no check for what changed, and ends by updating the
// rooms. It reads the grid values but does not compute them.
void Editor_UnlitLighting::SetGlobalShaderParameters() {
    using S = Engine::Shader;
    // A missing light is skipped, so shaders keep the last direction set under that name. Only the
    // main one is a Light component; the other three are plain objects of which just the rotation
    // is used.
    if (MainLight) S::SetGlobalVector("_GlobalLightDirection", lightDirection(*MainLight->transform()));
    if (MainLightContraDirection)
        S::SetGlobalVector("_GlobalLightDirectionContra", lightDirection(*MainLightContraDirection->transform()));
    if (MainLightAddDirection) S::SetGlobalVector("_GlobalLightDirectionAdd", lightDirection(*MainLightAddDirection->transform()));
    if (MainLightAddBDirection)
        S::SetGlobalVector("_GlobalLightDirectionAddB", lightDirection(*MainLightAddBDirection->transform()));
    S::SetGlobalColor("_GlobalBlobShadowsColor", BlobShadows.BlobColor);
    // The blob shadow offset is published under a camera name, so look for the quoted string, not
    // the field name, when tracing it into a shader.
    S::SetGlobalFloat("_GlobalCameraZOffset", BlobShadows.BlobShadowZOffset);
    S::SetGlobalColor("_GlobalSunColor", SunColor);
    S::SetGlobalColor("_GlobalSunContraColor", SunContraColor);
    S::SetGlobalColor("_GlobalSunAddColor", SunAddColor);
    S::SetGlobalColor("_GlobalSunAddBColor", SunAddBColor);
    S::SetGlobalFloat("_GlobalLightingMultiply", LightingMultiply);
    if (CloudTexture) S::SetGlobalTexture("_GlobalCloudTex", CloudTexture);
    // Sent component by component as a plain vector, unlike the terrain, sand and sun colours,
    // which go through SetGlobalColor.
    S::SetGlobalVector("_GlobalCloudTint", {CloudTint.r, CloudTint.g, CloudTint.b, CloudTint.a});
    S::SetGlobalVector("_GlobalCloudUV", globalVec2(CloudUV));
    S::SetGlobalVector("_GlobalCloudDirectionSpeed", globalVec2(CloudDirectionSpeed));
    S::SetGlobalColor("_GlobalTerrainTint", TerrainTint);
    S::SetGlobalFloat("_GlobalTerrainMultiply", TerrainMultiply);
    if (WindNoiseTexture) S::SetGlobalTexture("_GlobalWindTex", WindNoiseTexture);
    S::SetGlobalVector("_GlobalWindDirectionSpeed", globalVec2(WindDirectionSpeed));
    S::SetGlobalVector("_GlobalWindUV", globalVec2(WindUV));
    S::SetGlobalVector("_GlobalWindVector", globalVec3(WindOffet));
    const SandWindDef& sand = SandWindParameters;
    if (sand.NoiseTexture) S::SetGlobalTexture("_GlobalSandTex", sand.NoiseTexture);
    S::SetGlobalColor("_GlobalSandTint", sand.Color);
    S::SetGlobalVector("_GlobalSandDirectionSpeed", globalVec3(sand.Direction));
    S::SetGlobalVector("_GlobalSandUV", globalVec2(sand.UV));
    S::SetGlobalVector("_GlobalSandUV2", globalVec2(sand.UV2));
    S::SetGlobalVector("_GlobalSandDissortRange", globalVec2(sand.DissortRange));
    S::SetGlobalVector("_GlobalSandDissortDirection", globalVec3(sand.DissortDirection));
    // Written without a null check, so an unset texture also clears one left by an earlier upload.
    // In that case the colour below becomes white, and ProjectionGridColor, black by default, is
    // not used.
    S::SetGlobalTexture("_GlobalGridTexture", ProjectionGridTexture);
    S::SetGlobalColor("_GlobalGridColor", ProjectionGridTexture ? ProjectionGridColor : Engine::Color::White());
    S::SetGlobalVector("_GlobalGridUV", globalVec2(ProjectionGridUV));
    S::SetGlobalVector("_GlobalGridOffsetVector", globalVec3(ProjectionGridOffset));
    // Drops any baked shadow texture set earlier, while the range, push and colour values after it
    // are still uploaded.
    S::SetGlobalTexture("_GlobalBakedShadowTex", nullptr);
    S::SetGlobalVector("_GlobalShadowCrispy", globalVec2(BakedShadowCrispRange));
    S::SetGlobalFloat("_GlobalShadowPushUp", BakedShadowPushUp);
    S::SetGlobalColor("_GlobalBakedShadowColor", BakedTerrainShadowColor);
    // With DontSetFog on, none of the eight fog globals is touched, so whatever fog was set before
    // stays in force.
    if (!Fog.DontSetFog) {
        S::SetGlobalVector("_GlobalFogHeightInterval", globalVec2(Fog.FogHeightInterval));
        S::SetGlobalFloat("_GlobalFogHeightPower", Fog.FogHeightDensity);
        S::SetGlobalColor("_GlobalFogUpColor", Fog.FogUpColor);
        S::SetGlobalColor("_GlobalFogDownColor", Fog.FogDownColor);
        S::SetGlobalVector("_GlobalFogDistanceInterval", globalVec2(Fog.FogDistanceInteval));
        S::SetGlobalFloat("_GlobalFogDistancePower", Fog.FogDistanceDensity);
        S::SetGlobalColor("_GlobalFogCloseColor", Fog.FogCloseColor);
        S::SetGlobalColor("_GlobalFogFarColor", Fog.FogFarColor);
    }

    const InteriorDef& interior = InteriorParameters;
    // Each light is passed on only if it is set here, so a room keeps its own where this component
    // has none. InitRoom reads MainLightGo when it turns DynamicShadow objects, so a light handed
    // over after InitRoom has no effect on their direction until the room is initialised again.
    if (interior.SyncLighting) {
        for (const auto& handle : interior.InteriorRooms) {
            Game::Level::LevelRoomModule* room = handle.Get();
            if (room == nullptr) continue;
            if (MainLight) room->MainLightGo = MainLight;
            if (MainLightContraDirection) room->MainLightContraDirection = MainLightContraDirection;
            if (MainLightAddDirection) room->MainLightAddDirection = MainLightAddDirection;
            if (MainLightAddBDirection) room->MainLightAddBDirection = MainLightAddBDirection;
        }
    }
    if (interior.SyncSharedTexture) {
        const SharedAssetsTexturesDef& o = SharedLevelParameters.SharedTextureOverrides;
        // Chooses between one texture for all three surfaces and a separate one for each. In
        // advanced mode an unset override is passed on as null; it does not fall back to the main
        // texture.
        const bool advanced = o.UseAdvancedSync;
        const TexturePtr& main = SharedLevelParameters.MainSharedTexture;
        for (const auto& handle : interior.InteriorRooms) {
            Game::Level::LevelRoomModule* room = handle.Get();
            if (room == nullptr) continue;
            // The texture goes into the material object itself, so every renderer sharing that
            // material changes with it. The Ignore flags let a surface keep its own texture, and a
            // room without the material is passed over.
            if (room->RoomMaterial && !interior.IgnoreRoomMaterial)
                room->RoomMaterial->SetTexture("_MainTex", advanced ? o.RoomSharedTexture : main);
            if (room->RoomFloorMaterial && !interior.IgnoreFloorMaterial)
                room->RoomFloorMaterial->SetTexture("_MainTex", advanced ? o.FloorSharedTexture : main);
            if (room->RoomWallMaterial && !interior.IgnoreWallMaterial)
                room->RoomWallMaterial->SetTexture("_MainTex", advanced ? o.WallSharedTexture : main);
        }
    }
}

// Describes the nested records before the component that holds them. The quoted names are plain
// text, so renaming a member in C++ does not change them and the pairing has to be kept by hand.
void Editor_UnlitLighting::RegisterType() {
    using T = SharedAssetsTexturesDef;
    ENGINE_REGISTER_RECORD(T, "Game.Look.SharedAssetsTexturesDef", field("UseAdvancedSync", &T::UseAdvancedSync),
                           field("RoomSharedTexture", &T::RoomSharedTexture), field("FloorSharedTexture", &T::FloorSharedTexture),
                           field("WallSharedTexture", &T::WallSharedTexture));
    ENGINE_REGISTER_RECORD(SharedAssetDef, "Game.Look.SharedAssetDef",
                           field("SyncThemeAtlasTexture", &SharedAssetDef::SyncThemeAtlasTexture),
                           field("MainSharedTexture", &SharedAssetDef::MainSharedTexture),
                           field("SharedTextureOverrides", &SharedAssetDef::SharedTextureOverrides));
    using I = InteriorDef;
    ENGINE_REGISTER_RECORD(I, "Game.Look.InteriorDef", field("SyncLighting", &I::SyncLighting),
                           field("SyncSharedTexture", &I::SyncSharedTexture), field("IgnoreRoomMaterial", &I::IgnoreRoomMaterial),
                           field("IgnoreFloorMaterial", &I::IgnoreFloorMaterial),
                           field("IgnoreWallMaterial", &I::IgnoreWallMaterial), field("InteriorRooms", &I::InteriorRooms));
    ENGINE_REGISTER_RECORD(BlobShadowsConfig, "Game.Look.BlobShadowsConfig", field("BlobColor", &BlobShadowsConfig::BlobColor),
                           field("BlobShadowZOffset", &BlobShadowsConfig::BlobShadowZOffset));
    using F = FogParameters;
    ENGINE_REGISTER_RECORD(F, "Game.Look.FogParameters", field("DontSetFog", &F::DontSetFog),
                           field("FogHeightInterval", &F::FogHeightInterval), field("FogHeightDensity", &F::FogHeightDensity),
                           field("FogUpColor", &F::FogUpColor), field("FogDownColor", &F::FogDownColor),
                           field("FogDistanceInteval", &F::FogDistanceInteval),
                           field("FogDistanceDensity", &F::FogDistanceDensity), field("FogCloseColor", &F::FogCloseColor),
                           field("FogFarColor", &F::FogFarColor));
    using W = SandWindDef;
    ENGINE_REGISTER_RECORD(W, "Game.Look.SandWindDef", field("NoiseTexture", &W::NoiseTexture), field("Color", &W::Color),
                           field("Direction", &W::Direction), field("UV", &W::UV), field("UV2", &W::UV2),
                           field("DissortRange", &W::DissortRange), field("DissortDirection", &W::DissortDirection));
    using L = Editor_UnlitLighting;
    // The list is a selection: UpdateInEditor, HandleSize, the two debug flags, the three render
    // materials, LevelRoot and TerrainRoot are not in it. The computed grid values and deltaUV
    // are, so a result stored earlier remains available when a boundary object is missing.
    ENGINE_REGISTER_COMPONENT(
        L, "Game.Look.Editor_UnlitLighting", field("SharedLevelParameters", &L::SharedLevelParameters),
        field("InteriorParameters", &L::InteriorParameters), field("BlobShadows", &L::BlobShadows), field("Fog", &L::Fog),
        field("MainLight", &L::MainLight), field("MainLightContraDirection", &L::MainLightContraDirection),
        field("MainLightAddDirection", &L::MainLightAddDirection), field("MainLightAddBDirection", &L::MainLightAddBDirection),
        field("BakedTerrainShadowColor", &L::BakedTerrainShadowColor), field("BakedShadowCrispRange", &L::BakedShadowCrispRange),
        field("BakedShadowPushUp", &L::BakedShadowPushUp), field("LightingMultiply", &L::LightingMultiply),
        field("TerrainTint", &L::TerrainTint), field("TerrainMultiply", &L::TerrainMultiply),
        field("CloudTexture", &L::CloudTexture), field("CloudTint", &L::CloudTint), field("CloudUV", &L::CloudUV),
        field("CloudDirectionSpeed", &L::CloudDirectionSpeed), field("WindNoiseTexture", &L::WindNoiseTexture),
        field("WindOffet", &L::WindOffet), field("WindDirectionSpeed", &L::WindDirectionSpeed), field("WindUV", &L::WindUV),
        field("SandWindParameters", &L::SandWindParameters), field("SunColor", &L::SunColor),
        field("SunContraColor", &L::SunContraColor), field("SunAddColor", &L::SunAddColor), field("SunAddBColor", &L::SunAddBColor),
        field("ProjectionGridBoundaryA", &L::ProjectionGridBoundaryA), field("ProjectionGridBoundaryB", &L::ProjectionGridBoundaryB),
        field("ProjectionGridTexture", &L::ProjectionGridTexture), field("ProjectionGridColor", &L::ProjectionGridColor),
        field("ProjectionGridUV", &L::ProjectionGridUV), field("ProjectionGridOffset", &L::ProjectionGridOffset),
        field("deltaUV", &L::deltaUV));
}

}  // namespace Game::Look
