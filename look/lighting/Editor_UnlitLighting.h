/*
 * Groups the lighting settings into small records by subject and gathers them in one component,
 * whose defaults apply until other values are loaded or assigned. ComputeProjectionUVOffset writes
 * the grid scale, offset and deltaUV, and SetGlobalShaderParameters reads the first two, so the
 * compute step comes first. Textures and materials are held by shared pointers, whereas lights,
 * scene objects and rooms are held by handles that must be checked before use.
 */
#pragma once
// The scene's lighting settings, pushed as global shader parameters when the scene starts, and
// copied (lights, shared textures) into the room modules listed with it.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "look/room/LevelRoomModule.h"

namespace Game::Look {

using TexturePtr = std::shared_ptr<Engine::Texture>;

// The three textures are read only while UseAdvancedSync is on; otherwise the main shared texture
// serves room, floor and wall alike.
struct SharedAssetsTexturesDef {
    bool UseAdvancedSync = false;
    TexturePtr RoomSharedTexture, FloorSharedTexture, WallSharedTexture;
};

struct SharedAssetDef {
    bool SyncThemeAtlasTexture = false;
    TexturePtr MainSharedTexture;
    SharedAssetsTexturesDef SharedTextureOverrides;
};

// The two Sync flags work independently. The Ignore flags affect only the texture pass, not the
// lights, and empty entries in InteriorRooms are skipped.
struct InteriorDef {
    bool SyncLighting = false, SyncSharedTexture = false;
    bool IgnoreRoomMaterial = false, IgnoreFloorMaterial = false, IgnoreWallMaterial = false;
    std::vector<Engine::Handle<Game::Level::LevelRoomModule>> InteriorRooms;
};

struct BlobShadowsConfig {
    Engine::Color BlobColor{0, 0, 0, 1};
    float BlobShadowZOffset = 0;
};

// DontSetFog holds back the whole group, so the other values then have no effect on the shaders.
struct FogParameters {
    bool FogHeight_DontUseInEditor = false, FogDistance_DontUseInEditor = false;
    bool DontSetFog = false;
    // Each interval is a pair of bounds sent in x and y, here 0 and 5; nothing checks that the
    // first is the smaller.
    Engine::Vector2 FogHeightInterval{0, 5};
    float FogHeightDensity = 1;
    Engine::Color FogUpColor{0, 0, 0, 0.5f}, FogDownColor{0, 0, 0, 0.5f};
    Engine::Vector2 FogDistanceInteval{10, 35};
    float FogDistanceDensity = 1;
    Engine::Color FogCloseColor{0, 0, 0, 0.5f}, FogFarColor{0, 0, 0, 0.5f};
};

// Uploaded whether or not NoiseTexture is set; only the texture itself is skipped when it is null.
struct SandWindDef {
    TexturePtr NoiseTexture;
    Engine::Color Color{0.5f, 0.5f, 0.5f, 1};
    Engine::Vector3 Direction{0.4f, 0.1f, 0};
    Engine::Vector2 UV{0.27f, 0.5f}, UV2{0.5f, 0.75f}, DissortRange{1, 1.035f};
    Engine::Vector3 DissortDirection{0.22f, 0.15f, 0};
};

class Editor_UnlitLighting : public Engine::Component {
public:
    static void RegisterType();

    bool UpdateInEditor = false;
    float HandleSize = 1;
    bool UseDebugFps = false, ForceRepaint = false;
    SharedAssetDef SharedLevelParameters;
    InteriorDef InteriorParameters;
    BlobShadowsConfig BlobShadows;
    FogParameters Fog;
    // The only light whose shadow settings are changed at start; the three objects below supply
    // nothing but a direction.
    Engine::Handle<Engine::Light> MainLight;
    Engine::Handle<Engine::GameObject> MainLightContraDirection, MainLightAddDirection, MainLightAddBDirection;
    Engine::Color BakedTerrainShadowColor{0, 0, 0, 1};
    Engine::Vector2 BakedShadowCrispRange{0, 1};
    float BakedShadowPushUp = 0;
    float LightingMultiply = 1;
    Engine::Color TerrainTint = Engine::Color::White();
    float TerrainMultiply = 1;
    TexturePtr CloudTexture;
    // Fully transparent black by default, unlike the terrain and sun colours, which start white.
    Engine::Color CloudTint{0, 0, 0, 0};
    Engine::Vector2 CloudUV{1, 1}, CloudDirectionSpeed{1, 1};
    TexturePtr WindNoiseTexture;
    Engine::Vector3 WindOffet{1, 1, 1};
    Engine::Vector2 WindDirectionSpeed{1, 1}, WindUV{1, 1};
    SandWindDef SandWindParameters;
    Engine::Color SunColor = Engine::Color::White(), SunContraColor = Engine::Color::White(),
                  SunAddColor = Engine::Color::White(), SunAddBColor = Engine::Color::White();
    Engine::Handle<Engine::GameObject> ProjectionGridBoundaryA, ProjectionGridBoundaryB;
    TexturePtr ProjectionGridTexture;
    Engine::Color ProjectionGridColor{0, 0, 0, 1};
    // Overwritten by ComputeProjectionUVOffset when both boundary objects exist; otherwise the
    // values given here are uploaded.
    Engine::Vector2 ProjectionGridUV{1, 1};
    Engine::Vector3 ProjectionGridOffset{0, 0, 0};
    std::shared_ptr<Engine::Material> ShadowRenderMaterial, TerrainMaterial, BakedTerrainMaterial;
    Engine::Handle<Engine::GameObject> LevelRoot, TerrainRoot;
    // Boundary A minus boundary B, in world units, kept from the last computation. Its y takes no
    // part in the grid scale.
    Engine::Vector3 deltaUV{0, 0, 0};

    void SetGlobalShaderParameters();
    void ComputeProjectionUVOffset();

    std::string TypeName() const override { return "Editor_UnlitLighting"; }

protected:
    void Start() override;
};

}  // namespace Game::Look
