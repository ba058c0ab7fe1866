// The parameter passes of LevelRoomModule: what each writes on which material.
#include <array>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "look/room/LevelRoomModule.h"

namespace Game::Level {

namespace {

// Fills the unused components with zero to suit SetVector; a tiling of {2, 3} becomes {2, 3, 0,
// 0}.
Engine::Vector4 roomVector2(Engine::Vector2 v) { return {v.x, v.y, 0, 0}; }
Engine::Vector4 roomVector3(Engine::Vector3 v) { return {v.x, v.y, v.z, 0}; }
// Negates forward, so the vector points back towards the light. A light facing straight down,
// forward {0, -1, 0}, gives {0, 1, 0, 0}.
Engine::Vector4 roomLightDirection(const Engine::Transform& t) {
    Engine::Vector3 f = t.forward();
    return {-f.x, -f.y, -f.z, 0};
}


// The room's three materials with their overrides, in the order the passes write them.
struct RoomTarget {
    // These are references into the module, not copies, so a target must not outlive the room it
    // was built from. The passes use them only inside their loops.
    const MaterialPtr& material;
    const RoomMaterialOverrideParams& override;
    bool shadows;
};

// The only place that pairs each material with its override and shadow flag. Both room passes loop
// over this result, so a new room part added here reaches both.
std::array<RoomTarget, 3> RoomTargets(const LevelRoomModule& room) {
    return {{{room.RoomMaterial, room.RoomMaterialOverride, room.RoomMaterialShadows},
             {room.RoomFloorMaterial, room.RoomFloorMaterialOverride, room.RoomFloorShadows},
             {room.RoomWallMaterial, room.RoomWallMaterialOverride, room.RoomWallShadows}}};
}

}  // namespace

void LevelRoomModule::WriteDirections(Engine::Material& m) const {
    Engine::Light* main = MainLightGo.Get();
    Engine::GameObject *contra = MainLightContraDirection.Get(), *add = MainLightAddDirection.Get(),
                       *addB = MainLightAddBDirection.Get();
    // All or nothing: with one object missing, the material keeps the directions it had and does
    // not end up with a mix of new and old ones.
    if (!main || !contra || !add || !addB) return;
    m.SetVector("_MainLightDirection", roomLightDirection(*main->transform()));
    m.SetVector("_LightContraDirection", roomLightDirection(*contra->transform()));
    m.SetVector("_LightAddDirection", roomLightDirection(*add->transform()));
    m.SetVector("_LightAddBDirection", roomLightDirection(*addB->transform()));
}

void LevelRoomModule::WriteShadowOn(Engine::Material& m) const {
    const BakedShadowsParameters& p = BakeShadowParams;
    m.SetInt("_UseBakedShadow", 1);
    m.SetTexture("_BakedShadowTexture", p.BakedShadowTexture);
    // Without a texture the colour is white, so the configured shadow colour is not laid over the
    // material on its own.
    m.SetColor("_BakedShadowColor", p.BakedShadowTexture ? p.BakedShadowColor : Engine::Color::White());
    m.SetVector("_ShadowCrispy", roomVector2(p.BakedShadowCrispRange));
    m.SetFloat("_ShadowPushUp", p.BakedShadowPushUp);
    m.SetVector("_GridUV", roomVector2(p.ProjectionShadowUV));
    m.SetVector("_GridOffsetVector", roomVector3(p.ProjectionShadowOffset));
}

// Clears just the switch and the texture. Colour, range and grid values stay in the material until
// WriteShadowOn writes them all again. It is static because it needs no room settings.
void LevelRoomModule::WriteShadowOff(Engine::Material& m) {
    m.SetInt("_UseBakedShadow", 0);
    m.SetTexture("_BakedShadowTexture", nullptr);
}

void LevelRoomModule::WriteFakeLights(Engine::Material& m, bool withDirection) const {
    for (const FakeLightProperties& light : FakeLightProps) {
        Engine::GameObject* object = light.FakeLight.Get();
        // Skipping leaves the light's last written values in the material; it does not turn the
        // light off there.
        if (object == nullptr) continue;
        const std::string& prefix = light.ShaderParamPrefix;
        m.SetFloat(prefix + "Intensity", light.Intensity);
        m.SetFloat(prefix + "Range", light.Range);
        m.SetColor(prefix + "Color", light.Color);
        m.SetVector(prefix + "Position", roomVector3(object->transform()->position()));
        // This name carries no prefix, so with several lights the last one whose object resolves
        // decides the direction.
        if (withDirection) m.SetVector("_LightDirectionn", roomVector3(object->transform()->forward()));
    }
}

void LevelRoomModule::UpdateMaterialParameters() {
    for (const RoomTarget& t : RoomTargets(*this)) {
        if (!t.material) continue;
        Engine::Material& m = *t.material;
        // The occlusion texture and border colour are reset for all three parts, whether or not an
        // override is in use.
        m.SetTexture("_OccTex", nullptr);
        m.SetColor("_BColor", Engine::Color::Black());
        m.SetFloat("_LightingMultiply", LightingMultiply);
        if (t.override.UseOverride) {
            m.SetColor("_BaseTint", t.override.BaseTint);
            m.SetColor("_StructureTint", t.override.StructureTint);
            m.SetTexture("_StructureTex", t.override.StructureTexture);
            m.SetVector("_StructureUVTiling", roomVector2(t.override.StructureUV));
            m.SetColor("_OutlineTint", t.override.OccColor);
        } else {
            m.SetColor("_BaseTint", BaseTint);
            m.SetColor("_StructureTint", StructureTint);
            m.SetTexture("_StructureTex", StructureTexture);
            m.SetVector("_StructureUVTiling", roomVector2(StructureUV));
        }
        m.SetColor("_FLAmbientColor", AmbientColor);
        if (t.shadows) WriteShadowOn(m);
        else WriteShadowOff(m);
        WriteDirections(m);
        WriteFakeLights(m, false);
    }
    // These materials receive only what follows the lights. A null entry is passed over.
    for (const MaterialPtr& material : RoomMaterials) {
        if (!material) continue;
        WriteDirections(*material);
        WriteFakeLights(*material, false);
    }
    // Needs only the main light, unlike WriteDirections, which needs all four objects.
    if (FakeShadowMaterial && MainLightGo) {
        Engine::Vector3 f = MainLightGo->transform()->forward();
        // Keeps the horizontal part of forward without negating it and fixes the height at 0.125.
        // Forward {0.6, -0.8, 0} becomes {0.6, 0.125, 0, 0}, so the light's steepness does not
        // enter through y.
        FakeShadowMaterial->SetVector("_MainLightDirection", {f.x, 0.125f, f.z, 0});
    }
}

void LevelRoomModule::UpdateMaterialParameters_DontOverride() {
    // Guards the three room materials here and the room renderers further down, but not the asset
    // renderers in the last line.
    if (UpdateMaterials && DontOverrideMaterialsOnAssets) {
        for (const RoomTarget& t : RoomTargets(*this)) {
            if (!t.material) continue;
            Engine::Material& m = *t.material;
            const bool o = t.override.UseOverride;
            m.SetColor("_BaseTint", o ? t.override.BaseTint : BaseTint);
            m.SetColor("_OutlineTint", o ? t.override.OccColor : OccColor);
            m.SetColor("_StructureTint", o ? t.override.StructureTint : StructureTint);
            m.SetTexture("_StructureTex", o ? t.override.StructureTexture : StructureTexture);
            m.SetVector("_StructureUVTiling", roomVector2(o ? t.override.StructureUV : StructureUV));
            m.SetFloat("_LightingMultiply", LightingMultiply);
            m.SetTexture("_OccTex", nullptr);
            m.SetColor("_BColor", Engine::Color::Black());
            // Must come after the structure texture is written above, or that write would put the
            // texture back. Structure tint and tiling stay as written.
            if (UseThemeAtlasTextures) m.SetTexture("_StructureTex", nullptr);
            if (t.shadows) WriteShadowOn(m);
            else WriteShadowOff(m);
            WriteFakeLights(m, false);
        }
    }
    // Works on shared materials, so one used by several renderers is written once for each of
    // them. Within one list the values are the same each time, and the repeats change nothing.
    auto renderers = [&](const MeshRendererList& list, bool shadows) {
        for (const auto& handle : list) {
            Engine::MeshRenderer* renderer = handle.Get();
            if (renderer == nullptr || !renderer->sharedMaterial()) continue;
            Engine::Material& m = *renderer->sharedMaterial();
            // In this pass, ambient colour and light directions are written only here. A room
            // material that no listed renderer uses keeps its earlier ones.
            m.SetColor("_FLAmbientColor", AmbientColor);
            WriteDirections(m);
            WriteFakeLights(m, true);
            if (shadows) WriteShadowOn(m);
            else WriteShadowOff(m);
        }
    };
    // Runs after the loop over the three room materials, so for a material found on these
    // renderers RoomRootShadows replaces the part's own shadow flag. The asset list comes last:
    // with RoomRootShadows on and RoomAssetRootShadows off, a material used in both lists ends
    // without the shadow.
    if (UpdateMaterials && DontOverrideMaterialsOnAssets) renderers(RoomMeshRenderers, RoomRootShadows);
    renderers(RoomAssetsMeshRenderers, RoomAssetRootShadows);
}

void LevelRoomModule::UpdateMaterials_DynamicSolution() {
    // The same condition guards the RT_ pass; keep the two alike so that a room gets both or
    // neither.
    if (!UniqueMaterials_IsMaster && !UseUniqueMaterials) return;
    UpdateMaterials_DynamicSolution_CommonParams(RoomMaterialHandleList, RoomRootShadows);
    UpdateMaterials_DynamicSolution_CommonParams(RoomAssetMaterialHandleList, RoomAssetRootShadows);
    UpdateMaterials_DynamicSolution_CommonParams(RoomTileMaterialHandleList, RoomTilesRootShadows);
}

void LevelRoomModule::UpdateMaterials_DynamicSolution_CommonParams(AssetMaterialHandleList& HandleList, bool UseShadows) {
    for (AssetMaterialHandle& h : HandleList) {
        // Comes before the skip test below, so a handle suspended while authoring is written again
        // once the game runs.
        if (GameRunning) h.SuspendHandle = false;
        if (h.SuspendHandle || !h.DynamicMaterial) continue;
        Engine::Material& m = *h.DynamicMaterial;
        m.SetFloat("_LightingMultiply", LightingMultiply);
        m.SetColor("_FLAmbientColor", AmbientColor);
        WriteDirections(m);
        if (h.HaveProperCorrectShader) {
            if (h.UseOverrideMode) {
                // A null override leaves the texture already in the material, so the dynamic
                // material keeps its own one.
                if (h.MainTextureOverrride) m.SetTexture("_MainTex", h.MainTextureOverrride);
                if (h.OccTextureOverride) m.SetTexture("_OccTex", h.OccTextureOverride);
            }
            m.SetColor("_BaseTint", h.BaseTint);
            // Changes the handle itself, not just the value sent, so the default is still there
            // afterwards. Only {0, 0} is replaced; {0, 1} is written as it stands.
            if (h.VCAInterval.x == 0 && h.VCAInterval.y == 0) h.VCAInterval = {0.33f, 1};
            m.SetVector("_VCAInterval", roomVector2(h.VCAInterval));
            if (h.HaveProperCorrectTreeShader) {
                m.SetColor("_LeafTint", h.LeafTint);
                m.SetColor("_WoodTint", h.WoodTint);
            }
            m.SetColor("_BColor", h.BorderColor);
            m.SetColor("_OutlineTint", h.OutlineTint);
            m.SetTexture("_StructureTex", h.StructureTex);
            m.SetColor("_StructureTint", h.StructureTint);
            m.SetTexture("_TopTexture", h.TopTexture);
            m.SetColor("_TopTextureTint", h.TopTextureTint);
            m.SetVector("_StructureUVTiling", roomVector2(h.StructureUV));
            m.SetFloat("_IndependentPush", h.IndependentPush);
        }
        if (h.Have_CloudMaterial) {
            m.SetColor("_TintColor", h.BaseTint);
            m.SetFloat("_AlbedoMultiply", h.IndependentPush);
        }
        // Writes the same tint and multiplier as the plain cloud branch and adds the offset. If a
        // handle has both kinds of flag, the repeated values are equal, so the order of the
        // branches does not matter.
        if (h.Have_CloudMaterial_VC || h.Have_CloudMaterial_VC_VCA) {
            m.SetColor("_TintColor", h.BaseTint);
            m.SetFloat("_AlbedoMultiply", h.IndependentPush);
            m.SetFloat("_OffsetMultiply", h.VC_OffsetMultiply);
        }
        // Lets a fade material get its tint without the rest of the converted shader's parameters.
        if (h.Have_ActiveFade) m.SetColor("_BaseTint", h.BaseTint);
        if (UseShadows && h.UseShadowOverride) {
            WriteShadowOn(m);
        } else {
            // Has to run before the shade is set, because it puts _UseBakedShadow to 0. With the
            // shade allowed, the switch ends at 1 with a null texture and the configured colour,
            // where WriteShadowOn would send white for a null texture.
            WriteShadowOff(m);
            if (BakeShadowParams.UseShadowShade && h.UseShadowShade) {
                m.SetInt("_UseBakedShadow", 1);
                m.SetColor("_BakedShadowColor", BakeShadowParams.BakedShadowColor);
            }
        }
        WriteFakeLights(m, false);
    }
}

void LevelRoomModule::RuntimeUpdate_DynamicSolution_DynamicParams() {
    if (!UniqueMaterials_IsMaster && !UseUniqueMaterials) return;
    DynamicSolution_UpdateDynamicParams(RoomMaterialHandleList, RoomRootShadows);
    DynamicSolution_UpdateDynamicParams(RoomAssetMaterialHandleList, RoomAssetRootShadows);
    DynamicSolution_UpdateDynamicParams(RoomTileMaterialHandleList, RoomTilesRootShadows);
}

// Writes only the flagged groups and leaves the RT_ flags as they are, so they apply again on the
// next call. Shadow settings are not among the groups; a change to them needs the common pass.
// Suspended handles are written too.
void LevelRoomModule::DynamicSolution_UpdateDynamicParams(AssetMaterialHandleList& HandleList, bool) {
    for (AssetMaterialHandle& h : HandleList) {
        if (!h.DynamicMaterial) continue;
        Engine::Material& m = *h.DynamicMaterial;
        if (RT_Lighting) m.SetFloat("_LightingMultiply", LightingMultiply);
        if (RT_AmbientColor) m.SetColor("_FLAmbientColor", AmbientColor);
        // Still subject to the rule in WriteDirections: with a light object missing, the flag has
        // no effect.
        if (RT_GlobalLightingDirection) WriteDirections(m);
        if (RT_FakeLights) WriteFakeLights(m, false);
    }
}

void LevelRoomModule::SetOverrideParamsToMaterial(AssetMaterialHandle* CurrentHandle, int OverrideID) {
    if (CurrentHandle == nullptr || !CurrentHandle->DynamicMaterial) return;
    // Writes at once, without checking UseOverrideMode, and a null override clears the texture.
    // OverrideID 0 means _MainTex and 1 means _OccTex; other values do nothing.
    if (OverrideID == 0) CurrentHandle->DynamicMaterial->SetTexture("_MainTex", CurrentHandle->MainTextureOverrride);
    else if (OverrideID == 1) CurrentHandle->DynamicMaterial->SetTexture("_OccTex", CurrentHandle->OccTextureOverride);
}

}  // namespace Game::Level
