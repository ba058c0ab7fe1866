/*
 * Keeps one room's look settings as public fields and declares the passes that copy them into
 * shader parameters. Room-wide values and their per-part overrides feed the room, floor and wall
 * materials, while the handle lists carry separate values for each DynamicMaterial. Light, ambient
 * and baked shadow settings are shared by both routes, so editing such a field changes a material
 * only when a pass next writes it. The full passes rewrite whole parameter groups, and a lighter
 * run-time pass writes just the groups flagged by the RT_ fields. Where two writes reach the same
 * material, the later one wins, so the order of the passes matters.
 */
#pragma once
// The look of one room of a level: the renderers under its three roots, the room materials by
// the objects' names and tags, the material parameters, the lighting transitions, the baked
// projected shadow and the walls hidden between the camera and a focus point.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Game::Level {

using MeshRendererList = std::vector<Engine::Handle<Engine::MeshRenderer>>;
using MaterialPtr = std::shared_ptr<Engine::Material>;
using TexturePtr = std::shared_ptr<Engine::Texture>;

// UseOverride switches the whole set at once, with no fallback field by field: when it is on and
// StructureTexture is null, null is written and the room's own texture is not used. Lighting
// multiplier and ambient colour stay room-wide either way.
struct RoomMaterialOverrideParams {
    bool UseOverride = false;
    Engine::Color BaseTint = Engine::Color::White();
    // Reaches the shader as _OutlineTint; the occlusion texture _OccTex is set separately, to
    // null, by the room passes.
    Engine::Color OccColor{0, 0, 0, 1};
    Engine::Color BorderColor{0, 0, 0, 1};
    TexturePtr StructureTexture;
    Engine::Color StructureTint = Engine::Color::White();
    Engine::Vector2 StructureUV{1, 1};
};

// One set serves the whole room. Whether a given material receives it is decided elsewhere, by the
// shadow flags next to the roots and room materials and by the flags in each handle.
struct BakedShadowsParameters {
    bool UseBakeOnDevice = false;
    Engine::Handle<Engine::Camera> PBRShadowPassCamera;
    std::shared_ptr<Engine::RenderTexture> DynamicRTTShadowMap;
    std::shared_ptr<Engine::RenderTexture> PersistentRTTShadowMap;
    MaterialPtr ShadowPassFilterMaterial;
    Engine::Handle<Engine::GameObject> ProjectionShadowBoundaryA;
    Engine::Handle<Engine::GameObject> ProjectionShadowBoundaryB;
    // Sent as _GridUV, with the offset below sent as _GridOffsetVector. Both must describe the
    // same projection as BakedShadowTexture, since WriteShadowOn hands the three over together.
    Engine::Vector2 ProjectionShadowUV{1, 1};
    Engine::Vector3 ProjectionShadowOffset{0, 0, 0};
    // Allows a plain shade without a texture on handles that do not get the full baked shadow. The
    // handle's own UseShadowShade must be on as well.
    bool UseShadowShade = false;
    // May be null. WriteShadowOn then sends white in place of BakedShadowColor.
    TexturePtr BakedShadowTexture;
    Engine::Color BakedShadowColor{0, 0, 0, 1};
    Engine::Vector2 BakedShadowCrispRange{0, 1};
    float BakedShadowPushUp = 0;
    MaterialPtr EditorBakeMaterialRed, EditorBakeMaterialGreen, EditorBakeMaterialBlue, EditorBakeMaterialAlpha;
};

// The position is read from the FakeLight object during a pass, so moving the object shows on a
// material only after another pass. An entry whose object does not resolve is skipped.
struct FakeLightProperties {
    Engine::Handle<Engine::GameObject> FakeLight;
    // Put in front of each parameter name: "_FL" gives _FLIntensity, _FLRange, _FLColor and
    // _FLPosition. Two entries with the same prefix write the same parameters, and the later entry
    // in the list wins.
    std::string ShaderParamPrefix = "_FL";
    float Range = 10;
    float Intensity = 1;
    Engine::Color Color = Engine::Color::White();
};

struct HideAble {
    Engine::Handle<Engine::GameObject> HideableGo;
    Engine::Handle<Engine::MeshRenderer> HideableMr;
    bool IsHidden = false;
};

// Values for one dynamic material, plus flags that choose which parameter groups are written to
// it. The flags are tested one after another and do not exclude each other. The tints start as
// transparent black, and those zeros are written as they are if nobody fills them in.
struct AssetMaterialHandle {
    // Makes the common pass skip this handle, but only while GameRunning is false; with the game
    // running that pass clears the flag first. The RT_ pass does not look at it.
    bool SuspendHandle = false;
    bool LockHandle = false;
    bool ShowAssetHandle = true;
    bool IsSwitched = false;
    MaterialPtr SourceMaterial;
    // The parameter passes write here and do not read SourceMaterial. A handle without a dynamic
    // material is skipped.
    MaterialPtr DynamicMaterial;
    bool HaveProperCorrectShader = false;
    bool HaveProperCorrectShader_Mirror = false;
    bool HaveProperCorrectShader_Transparent = false;
    // Tested only inside the HaveProperCorrectShader branch, so leaf and wood tints are written
    // only when both flags are set.
    bool HaveProperCorrectTreeShader = false;
    bool Have_CloudMaterial = false;
    bool Have_CloudMaterial_VC = false;
    bool Have_CloudMaterial_VC_VCA = false;
    bool Have_ActiveFade = false;
    bool IgnoreConversion = false;
    bool Have_UnknownShader = true;
    bool UseOverrideMode = false;
    std::string NameOverride, SearchStringA, SearchStringB;
    // The common pass uses the two texture overrides only with UseOverrideMode on, and ignores
    // null ones. SetOverrideParamsToMaterial writes the chosen one regardless, null included.
    TexturePtr MainTextureOverrride;
    TexturePtr OccTextureOverride;
    // Works together with the shadow flag of the handle's root: the baked shadow is turned on only
    // when both are true.
    bool UseShadowOverride = false;
    bool UseShadowShade = true;
    // Serves several shaders: it goes to _BaseTint for the converted and active-fade materials and
    // to _TintColor for the cloud ones.
    Engine::Color BaseTint{0, 0, 0, 0};
    // {0, 0} counts as unset and is replaced in the handle by {0.33, 1} when the common pass
    // writes a material with HaveProperCorrectShader.
    Engine::Vector2 VCAInterval{0.33f, 1};
    Engine::Color LeafTint{0, 0, 0, 0}, WoodTint{0, 0, 0, 0}, BorderColor{0, 0, 0, 0}, OutlineTint{0, 0, 0, 0};
    TexturePtr StructureTex;
    Engine::Color StructureTint{0, 0, 0, 0};
    TexturePtr TopTexture;
    bool UseTopTexture = false;
    Engine::Color TopTextureTint{0, 0, 0, 0};
    Engine::Vector2 StructureUV{0, 0};
    // Has two uses: _IndependentPush on converted materials, _AlbedoMultiply on cloud materials.
    // Changing it on a cloud handle therefore changes brightness scaling.
    float IndependentPush = 0;
    float VC_OffsetMultiply = 0;
    // The type is written with its full namespace because the member has the same name as the
    // alias; the short name would change its meaning inside the struct.
    Game::Level::MeshRendererList MeshRendererList;
};

using AssetMaterialHandleList = std::vector<AssetMaterialHandle>;

class LevelRoomModule : public Engine::Component {
public:
    static void RegisterType();

    // Authoring presentation.
    bool UseRawInspector = true;
    int EditorMaterialPerPage = 5, EditorMaterialCurrentPage = 0, EditorMaterialPages = 0;
    bool EditorShowDynamicAssetSceneReferences = false;
    Engine::Color EditorShowDynamicAssetsSceneReferences_Color{0.35f, 1, 0.35f, 0.75f};

    // Master, slaves and theme.
    bool UseUniqueMaterials = false;
    // Either this or UseUniqueMaterials is enough to let the two dynamic passes run. With both off
    // they return before touching any handle.
    bool UniqueMaterials_IsMaster = false;
    bool ThemeDetective = false, ThemeSpooky = false, ThemeEgypt = false, ThemeAztec = false, ThemeSwamp = false;
    bool Editor_Use_ThemeSharedFolder = false;
    std::string Editor_ThemeSharedFolderName;
    std::string LevelProjectFolderPath, LevelMaterialProjectFolderPath, LevelMaterialRoomProjectFolderPath;

    bool UIForceRepaint = false, ReplaceSavedMaterials = false;
    int HoveredListID = -1;
    bool HoveredOverride = false;
    bool Editor_ShowMaterialHandlingParams = true, Editor_ShowSwitchesParams = true, Editor_ShowMaterialParams = true,
         Editor_ShowBakedShadowParams = true, Editor_ShowFakeLightParams = true, Editor_ShowMaterialList = true,
         Editor_ShowRootMaterials = true;
    bool Editor_ShowRootAssetsMaterials = false, Editor_ShowRootTilesMaterials = false;
    bool UpdateInEditor = false;
    float UpdateEditorAfter = 1;
    std::string PreferedMaterialPostFix;
    // Makes UpdateMaterialParameters_DontOverride clear _StructureTex on the three room materials,
    // even when an override supplies a texture.
    bool UseThemeAtlasTextures = false;
    Engine::Handle<Engine::GameObject> RawLevelRoot;
    Engine::Color EditorHelperColor{0, 0, 1, 1};

    // Switches.
    bool DontOverrideMaterialsOnAssets = true;
    bool UpdateMaterials = false;
    bool UseDynamicMaterialSolution = false;
    std::vector<Engine::Handle<LevelRoomModule>> SlaveRoomModules;
    bool UseSlaveModules = false;
    bool ConsolidateToGrid = false;
    bool UseShadows = true;
    bool HideWalls = false;
    bool SetAllStatic = false;
    bool ShowAssetConflicts = true;

    // Room parameters.
    float LightingMultiply = 1;
    // Sent as _FLAmbientColor. The per-part overrides have no counterpart, so floor and walls
    // share this colour with the rest of the room.
    Engine::Color AmbientColor{0.5f, 0.5f, 0.5f, 1};
    Engine::Color BaseTint = Engine::Color::White();
    Engine::Color OccColor{0, 0, 0, 1};
    Engine::Color BorderColor{0, 0, 0, 1};
    TexturePtr StructureTexture;
    Engine::Color StructureTint = Engine::Color::White();
    Engine::Vector2 StructureUV{1, 1};
    RoomMaterialOverrideParams RoomMaterialOverride, RoomFloorMaterialOverride, RoomWallMaterialOverride;

    // Lights.
    Engine::Handle<Engine::Light> MainLightGo;
    // These three and MainLightGo belong together: if one does not resolve, WriteDirections writes
    // none of the four directions.
    Engine::Handle<Engine::GameObject> MainLightContraDirection, MainLightAddDirection, MainLightAddBDirection;
    BakedShadowsParameters BakeShadowParams;
    std::vector<FakeLightProperties> FakeLightProps;

    // Roots and room materials.
    Engine::Handle<Engine::GameObject> RoomRoot;
    // Covers what hangs under RoomRoot: the renderers in RoomMeshRenderers and the handles in
    // RoomMaterialHandleList. RoomMaterialShadows is a separate switch for the single
    // RoomMaterial.
    bool RoomRootShadows = false;
    Engine::Handle<Engine::GameObject> RoomAssetRoot;
    bool RoomAssetRootShadows = false;
    Engine::Handle<Engine::GameObject> RoomTilesRoot;
    bool RoomTilesRootShadows = false;
    MaterialPtr RoomMaterial;
    bool RoomMaterialShadows = false;
    MaterialPtr RoomFloorMaterial;
    bool RoomFloorShadows = false;
    MaterialPtr RoomWallMaterial;
    bool RoomWallShadows = false;
    MaterialPtr ShadowCasterMaterial;
    MaterialPtr FakeShadowMaterial;
    // UpdateMaterialParameters gives these only light directions and fake lights, so their tints
    // and textures keep the values they already have.
    std::vector<MaterialPtr> RoomMaterials;
    bool IsSwitchedToDynamicMaterials = false;
    std::vector<MaterialPtr> RoomMaterials_Unique, RoomMaterials_Unique_Overrides, RoomMaterials_Unique_Room,
        RoomMaterials_Unique_Floors, RoomMaterials_Unique_Walls, RoomMaterials_Assets_Unique, RoomMaterials_Tiles_Unique;
    // Each of the three working lists is paired with one root's shadow flag: room with
    // RoomRootShadows, assets with RoomAssetRootShadows, tiles with RoomTilesRootShadows.
    AssetMaterialHandleList RoomMaterialHandleList, RoomMaterialHandleList_Stored, RoomAssetMaterialHandleList,
        RoomAssetMaterialHandleList_Stored, RoomTileMaterialHandleList, RoomTileMaterialHandleList_Stored;
    bool UserMaterialFloorWallSorting = false;

    // Collected objects.
    MeshRendererList RoomMeshRenderers, RoomMeshRenderers_Room, RoomMeshRenderers_Floors, RoomMeshRenderers_Walls;
    MeshRendererList RoomAssetsMeshRenderers, RoomTilesMeshRenderers;
    std::vector<Engine::Handle<Engine::GameObject>> RoomGos, RoomAssetsGos;
    Engine::Handle<Engine::GameObject> FocusPoint;
    std::vector<HideAble> WallHideAble;
    std::vector<Engine::Handle<Engine::GameObject>> PossibleConflicts;

    // Working state.
    float UpdateEditorTimer = 0;
    Engine::Vector3 deltaUV{0, 0, 0};
    float NormalizationTimer = 0;
    float ConflictTimer = 0;
    Engine::Handle<Engine::MeshRenderer> Dmr, Bmr, Gmr;
    Engine::Handle<Engine::GameObject> DmrGo, BmrGo, GmrGo;
    // The constants are declared further down, which is allowed because default member
    // initialisers see the complete class. Each instance holds its own string copy, so changing
    // one leaves the constant as it is.
    std::string ConvertShaderName = kConvertShaderName;
    std::string ConvertShaderName_Tree = kConvertShaderNameTree;
    std::string ConvertShaderName_Transparent = kConvertShaderNameTransparent;
    std::string ConvertShaderName_Mirror = kConvertShaderNameMirror;
    // Each flag selects one group for RuntimeUpdate_DynamicSolution_DynamicParams. With all four
    // off, that pass writes nothing.
    bool RT_Lighting = false, RT_AmbientColor = false, RT_GlobalLightingDirection = false, RT_FakeLights = false;
    Engine::Handle<Engine::Camera> DynPBRShadowPassCamera;
    Engine::Handle<Engine::GameObject> DynGo;
    Engine::Color StoredAmbientColor{0, 0, 0, 0};
    float StoredAmbientAmount = 0;
    float StoredMainLightIntensity = 0;
    Engine::Color StoredMainLightColor{0, 0, 0, 0};
    MeshRendererList LevelMeshRenderers, LevelAssetMeshRenderers;
    std::vector<Engine::Handle<Engine::GameObject>> DynamicGoList;
    bool DebugLoop = true;
    TexturePtr GrabTexture;
    // Runtime_CallToUpdateMaterials only raises this flag and writes no material itself, so
    // several requests made while it is up count as one.
    bool NeedSetMaterials = false;
    bool NeedUpdateDynamicLights = false;

    static constexpr const char* kConvertShaderName = "Shader Graphs/Shader_BaseVCATex_Chroma_Advanced_3Lights_Unlit";
    static constexpr const char* kConvertShaderNameTree =
        "Shader Graphs/Shader_BaseVCATex_Chroma_Advanced_3Lights_Unlit_Trees";
    static constexpr const char* kConvertShaderNameTransparent =
        "Shader Graphs/Shader_BaseVCATex_Chroma_Advanced_3Lights_Unlit_Transparent";
    static constexpr const char* kConvertShaderNameMirror =
        "Shader Graphs/Shader_BaseVCATex_Chroma_Advanced_3Lights_Unlit_Mirror";

    LevelRoomModule();

    // Collection and materials (authoring operations, run by the level tools).
    void InitRoom();
    void GetHierarchyObjects(Engine::GameObject* Go, MeshRendererList& MeshRenderList, MeshRendererList* MeshRenderRoomList,
                             MeshRendererList* MeshRenderFloorList, MeshRendererList* MeshRenderWallList);
    void SetShadowStates();
    void ConsolidateGosToGrid();
    void ConvertMaterial(AssetMaterialHandle* CurrentAssetHandle, int Type);
    void Switch_ToDynamicMaterials();
    void Switch_UpdateToDynamic_RoomMaterials_DynamicHandle(AssetMaterialHandle& CurrentAssetHandle);
    void SetMeAsMaster(bool State);
    void GetSlaveModules();
    void ClearThemeStates();
    void SetThemeFolderName();

    // Parameter passes.
    void UpdateMaterialParameters();
    // Also reaches materials through the collected renderers, so those lists must be filled before
    // it has anything to write there.
    void UpdateMaterialParameters_DontOverride();
    void UpdateMaterials_DynamicSolution();
    void UpdateMaterials_DynamicSolution_CommonParams(AssetMaterialHandleList& HandleList, bool UseShadows);
    void RuntimeUpdate_DynamicSolution_DynamicParams();
    void DynamicSolution_UpdateDynamicParams(AssetMaterialHandleList& HandleList, bool UseShadows);
    void SetOverrideParamsToMaterial(AssetMaterialHandle* CurrentHandle, int OverrideID);

    // Run time.
    void Runtime_CallToUpdateMaterials() { NeedSetMaterials = true; }
    void Call_ChangeMainLighting(float NewValue, float Duration, bool Instant);
    void Call_ChangeAmbientColor(Engine::Color NewValue, float Duration, bool Instant);
    // Starts the on-device bake (the routine of GrabCameraSequence_Runtime).
    void Call_ComputeShadows();
    Engine::Routine GrabCameraSequence_Runtime();
    void ComputeProjectionUVOffset_Runtime();
    void CreateProjectionCamera_Runtime();
    void SetProjectionCamera_Runtime();
    void RemoveCamera_Runtime();
    void SetRenderMaterialChannel_Runtime(int ChannelID);
    void CheckHideWalls();
    void FadeWallHide();
    void TestDynamicParams();

    // The step the running bake has done last (-1: none running); each step is its own frame.
    int BakeStep() const { return _bakeStep; }
    // False while the authoring tools run the passes (a suspended handle stays skipped there).
    static inline bool GameRunning = true;

    std::string TypeName() const override { return "LevelRoomModule"; }

protected:
    void Start() override;
    void Update() override;

private:
    void RunParameterPass();
    void ApplyWallHide();
    void BreadthFirstWalk(Engine::GameObject* root, int cap, bool logCap, MeshRendererList& list, MeshRendererList* room,
                          MeshRendererList* floors, MeshRendererList* walls);
    void WriteDirections(Engine::Material& m) const;
    void WriteShadowOn(Engine::Material& m) const;
    static void WriteShadowOff(Engine::Material& m);
    void WriteFakeLights(Engine::Material& m, bool withDirection) const;
    Engine::Routine MainLightingTransition(float NewValue, float Duration);
    Engine::Routine AmbientColorTransition(Engine::Color NewValue, float Duration);
    Engine::Routine TestRoutine();

    int _bakeStep = -1;
};

}  // namespace Game::Level
