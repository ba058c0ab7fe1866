/*
 * Checks the way from a scene's lighting settings to what a renderer draws: Editor_UnlitLighting
 * pushes its fields into the global shader table, and SceneLook reads that table back. Other tests
 * cover what the component copies into room modules, how MaterialFix walks a scene's materials,
 * and whether shader names in the packaged data resolve. The lighting tests set the component's
 * fields first and then step one frame, in which the push happens. The shader table is static and
 * outlives a scene, so the fixture clears it around each test and the looping tests clear it again
 * for each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SceneLook.h"
#include "engine/render/Shader.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/render/Terrain.h"
#include "frame/AppContext.h"
#include "look/LookComponentTypes.h"
#include "look/lighting/Editor_UnlitLighting.h"
#include "look/lighting/MaterialFix.h"
#include "look/room/LevelRoomModule.h"
#include "tests/engine/EngineFixture.h"

namespace {
namespace SceneLighting {

using Engine::Color;
using Engine::GameObject;
using Engine::Material;
using Engine::Shader;
using Engine::Vector3;
using Engine::Vector4;
using Game::Look::Editor_UnlitLighting;

// Adds a clean global shader table to the engine fixture. Both it and the application's shader
// dictionary are static, so what one test leaves there would be seen by the next.
class SceneLightingTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Shader::ResetGlobals();
    }
    void TearDown() override {
        Shader::ResetGlobals();
        // The MaterialFix test adds an entry here; left in place, it would let later tests find a
        // shader that only the application knows.
        AppContext::ShadersStaticDictionary.clear();
        EngineFixture::TearDown();
    }
    // The position is set after the parent and in world space, so `at` does not depend on where
    // the parent stands.
    GameObject* Object(const std::string& name, Vector3 at = {}, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? parent->transform() : nullptr);
        o->transform()->SetPosition(at);
        return o;
    }
    // The component comes back with its defaults. Changes made before the next frame are still in
    // time for its start-up push.
    Editor_UnlitLighting* Lighting() { return Object("Lighting")->AddComponent<Editor_UnlitLighting>(); }
};

// What the start-up pushes by the component's settings: the grid rule, the fog skip, the grid
// boundaries, and the ambient it leaves.
TEST_F(SceneLightingTest, TheGlobalTableFollowsItsConditions) {
    // The first four flags choose the set-up; gridColor, gridUV and gridOffset are the values
    // expected in the table.
    struct Case {
        const char* what;
        bool gridTexture, dontSetFog, boundaries, sameX;
        Color gridColor;
        Vector4 gridUV, gridOffset;
    };
    const Color stored{0.1f, 0.2f, 0.3f, 1};
    // Boundaries at (12, 5, 7) and (2, 1, 3) give a scale of 1 / 10 = 0.1 in x and 1 / 4 = 0.25
    // for the second component, and an offset of minus B. With both at x 2 the span is 0 and has
    // no inverse, so the scale stays (1, 1) while the offset is still set. The stored colour
    // counts only with a grid texture; without one the table gets white.
    const Case cases[] = {
        {"no grid texture, no boundaries", false, false, false, false, Color::White(), {1, 1, 0, 0}, {0, 0, 0, 0}},
        {"grid texture and boundaries", true, true, true, false, stored, {0.1f, 0.25f, 0, 0}, {-2, -1, -3, 0}},
        {"boundaries at one x", false, false, true, true, Color::White(), {1, 1, 0, 0}, {-2, -1, -3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shader::ResetGlobals();
        // The value 7 differs from the 1 the component pushes, so the check below can tell a
        // skipped fog push from one that was made.
        Shader::SetGlobalFloat("_GlobalFogHeightPower", 7);  // what an earlier scene left
        Editor_UnlitLighting* l = Lighting();
        l->ProjectionGridColor = stored;
        if (c.gridTexture) l->ProjectionGridTexture = std::make_shared<Engine::Texture>(Engine::Texture{"grid", 8, 8});
        l->Fog.DontSetFog = c.dontSetFog;
        if (c.boundaries) {
            l->ProjectionGridBoundaryA = Object("A", {c.sameX ? 2.0f : 12.0f, 5, 7});
            l->ProjectionGridBoundaryB = Object("B", {2, 1, 3});
        }
        Frames(1);
        EXPECT_EQ(Shader::GetGlobalColor("_GlobalGridColor"), c.gridColor);
        EXPECT_EQ(Shader::GetGlobalTexture("_GlobalGridTexture"), l->ProjectionGridTexture);
        EXPECT_EQ(Shader::GetGlobalVector("_GlobalGridUV"), c.gridUV);
        EXPECT_EQ(Shader::GetGlobalVector("_GlobalGridOffsetVector"), c.gridOffset);
        // HasGlobal tells a texture pushed as null from one not pushed: the baked shadow texture
        // is written even when empty, whereas the cloud texture below is left out.
        EXPECT_TRUE(Shader::HasGlobal("_GlobalBakedShadowTex"));
        EXPECT_EQ(Shader::GetGlobalTexture("_GlobalBakedShadowTex"), nullptr);
        EXPECT_EQ(Shader::GetGlobalFloat("_GlobalFogHeightPower"), c.dontSetFog ? 7 : 1);
        // The table was cleared for this case, so the far colour can be there only if the fog was
        // pushed.
        EXPECT_EQ(Shader::HasGlobal("_GlobalFogFarColor"), !c.dontSetFog);
        EXPECT_EQ(Shader::GetGlobalVector("_GlobalSandDissortRange"), (Vector4{1, 1.035f, 0, 0}));
        EXPECT_FALSE(Shader::HasGlobal("_GlobalCloudTex"));
        // No main light is set in these cases, so there is no direction to push.
        EXPECT_FALSE(Shader::HasGlobal("_GlobalLightDirection"));
        EXPECT_EQ(Engine::RenderSettings::ambientLight, (Color{0.5f, 0.5f, 0.5f, 1}));
        EXPECT_EQ(Engine::RenderSettings::ambientIntensity, 0.5f);
    }
}

// What a renderer draws of the table the start-up pushed: a layer only with its texture (and a
// visible strength), an extra light only with its direction object, the height fog only where
// some scene set the fog rows.
TEST_F(SceneLightingTest, TheRendererReadsWhatTheTableTurnsOn) {
    using Engine::SceneLook;
    // Named after the case and small: the checks depend on a texture being there, not on its
    // content.
    auto texture = [](const char* name) { return std::make_shared<Engine::Texture>(Engine::Texture{name, 8, 8}); };
    // `set` is a plain function pointer, so the lambdas in the table cannot capture; the lighting,
    // the direction object and the texture reach them as arguments. The flags after fogBefore are
    // what SceneLook should report.
    struct Case {
        const char* what;
        void (*set)(Editor_UnlitLighting&, GameObject* direction, const std::shared_ptr<Engine::Texture>& t);
        bool fogBefore;  // an earlier scene pushed the fog rows
        bool grid, clouds, sand, wind, contra, heightFog;
    };
    // Height fog is expected even with the defaults, because the component pushes the fog rows
    // unless DontSetFog is set.
    const Case cases[] = {
        {"the defaults", [](Editor_UnlitLighting&, GameObject*, const std::shared_ptr<Engine::Texture>&) {}, false,
         false, false, false, false, false, true},
        {"a grid texture", [](Editor_UnlitLighting& l, GameObject*, const std::shared_ptr<Engine::Texture>& t) { l.ProjectionGridTexture = t; },
         false, true, false, false, false, false, true},
        {"a cloud texture under the default clear tint",
         [](Editor_UnlitLighting& l, GameObject*, const std::shared_ptr<Engine::Texture>& t) { l.CloudTexture = t; }, false, false, false,
         false, false, false, true},
        {"a cloud texture with a tint", [](Editor_UnlitLighting& l, GameObject*, const std::shared_ptr<Engine::Texture>& t) {
             l.CloudTexture = t;
             // The texture alone is not enough for clouds, as the case before shows: the default
             // tint is clear. An alpha of 0.6 makes the layer visible.
             l.CloudTint = {0.2f, 0.2f, 0.3f, 0.6f};
         }, false, false, true, false, false, false, true},
        {"a sand texture under its grey tint",
         [](Editor_UnlitLighting& l, GameObject*, const std::shared_ptr<Engine::Texture>& t) { l.SandWindParameters.NoiseTexture = t; },
         false, false, false, true, false, false, true},
        {"a wind texture", [](Editor_UnlitLighting& l, GameObject*, const std::shared_ptr<Engine::Texture>& t) { l.WindNoiseTexture = t; },
         false, false, false, false, true, false, true},
        {"a counter light", [](Editor_UnlitLighting& l, GameObject* d, const std::shared_ptr<Engine::Texture>&) {
             l.MainLightContraDirection = d;
             l.SunContraColor = {0, 0.8f, 0, 1};
         }, false, false, false, false, false, true, true},
        {"no fog set, none before", [](Editor_UnlitLighting& l, GameObject*, const std::shared_ptr<Engine::Texture>&) { l.Fog.DontSetFog = true; },
         false, false, false, false, false, false, false},
        {"no fog set, an earlier scene's kept", [](Editor_UnlitLighting& l, GameObject*, const std::shared_ptr<Engine::Texture>&) {
             l.Fog.DontSetFog = true;
         }, true, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shader::ResetGlobals();
        // Stands in for an earlier scene. With DontSetFog the component leaves this row alone, and
        // its presence is what turns the height fog on.
        if (c.fogBefore) Shader::SetGlobalVector("_GlobalFogHeightInterval", {-1, 2, 0, 0});
        Editor_UnlitLighting* l = Lighting();
        GameObject* direction = Object("Direction");  // faces +z: the light shines from -z
        c.set(*l, direction, texture(c.what));
        Frames(1);
        // Reads nothing but the global table, so it has to come after the frame in which the
        // component pushed.
        const SceneLook look = SceneLook::FromGlobals();
        EXPECT_EQ(look.grid(), c.grid);
        EXPECT_EQ(look.clouds(), c.clouds);
        EXPECT_EQ(look.sand(), c.sand);
        EXPECT_EQ(look.wind(), c.wind);
        // Wind is not one of the projected layers: in the wind case this must be false although
        // wind() is true.
        EXPECT_EQ(look.projected(), c.grid || c.clouds || c.sand);
        EXPECT_EQ(look.contra.on, c.contra);
        // No case gives the two additional lights a direction object, so both stay off.
        EXPECT_FALSE(look.add.on);
        EXPECT_FALSE(look.addB.on);
        EXPECT_EQ(look.heightFog, c.heightFog);
        if (c.contra) {
            // The direction object faces +z and toLight points back towards the source, hence -1.
            EXPECT_NEAR(look.contra.toLight.z, -1, 1e-5f);
            EXPECT_EQ(look.contra.color, (Color{0, 0.8f, 0, 1}));
        }
        if (c.grid) {
            EXPECT_EQ(look.gridColor, (Color{0, 0, 0, 1})) << "the stored colour, not the no-texture white";
        }
        if (c.fogBefore) {
            EXPECT_EQ(look.heightInterval, (Engine::Vector2{-1, 2}));
        }
        EXPECT_EQ(look.lightingMultiply, 1);
        EXPECT_EQ(look.sunColor, Color::White());
        // Drops this case's objects so that its lighting component cannot act in the next one. The
        // fixture's scene pointer is renewed with it, since the new objects need a loaded scene.
        Engine::Runtime::Reset();
        scene = Engine::Scene::Create("Test");
        scene->SetLoaded(true);
    }
}

// The room syncs: lights that are set here replace the room's, a destroyed entry is skipped, an
// ignored floor keeps its texture.
TEST_F(SceneLightingTest, TheRoomSyncsCopyLightsAndSharedTextures) {
    // The rooms are changed during the frame below. MainLight is still unset then, so the room
    // keeps its own light, while the contra direction is set and is copied over.
    Editor_UnlitLighting* l = Lighting();
    GameObject* sun = Object("Sun");
    // A turn of 90 degrees about x makes the forward axis point straight down, so the direction to
    // the light is +y.
    sun->transform()->SetRotation(Engine::Quaternion::Euler({90, 0, 0}));
    GameObject* contra = Object("Contra");
    l->MainLightContraDirection = contra;
    l->InteriorParameters.SyncLighting = true;
    l->InteriorParameters.SyncSharedTexture = true;
    l->InteriorParameters.IgnoreFloorMaterial = true;
    l->SharedLevelParameters.MainSharedTexture = std::make_shared<Engine::Texture>(Engine::Texture{"atlas", 4, 4});
    auto* room = Object("Room")->AddComponent<Game::Level::LevelRoomModule>();
    room->MainLightGo = sun->AddComponent<Engine::Light>();
    auto floorTexture = std::make_shared<Engine::Texture>(Engine::Texture{"floor", 4, 4});
    room->RoomMaterial = std::make_shared<Material>("S", "Room");
    room->RoomFloorMaterial = std::make_shared<Material>("S", "Floor");
    // Gives the floor a texture different from the shared atlas, so an overwrite in spite of
    // IgnoreFloorMaterial would show.
    room->RoomFloorMaterial->SetTexture("_MainTex", floorTexture);
    auto* gone = Object("Gone")->AddComponent<Game::Level::LevelRoomModule>();
    // The room to be destroyed comes first: the sync must step over the dead entry and still reach
    // the second one.
    l->InteriorParameters.InteriorRooms = {gone, room};
    Engine::DestroyImmediate(gone->gameObject());
    Frames(1);
    EXPECT_EQ(room->MainLightGo.Get(), sun->GetComponent<Engine::Light>());
    EXPECT_EQ(room->MainLightContraDirection.Get(), contra);
    EXPECT_EQ(room->RoomMaterial->GetTexture("_MainTex"), l->SharedLevelParameters.MainSharedTexture);
    EXPECT_EQ(room->RoomFloorMaterial->GetTexture("_MainTex"), floorTexture);
    // A light direction is the negated forward axis.
    l->MainLight = room->MainLightGo;
    // Pushes again by a direct call, without a frame. The start-up push ran before MainLight was
    // set and so had no main direction to give.
    l->SetGlobalShaderParameters();
    EXPECT_NEAR(Shader::GetGlobalVector("_GlobalLightDirection").y, 1, 1e-5);
}

// Every renderer, terrain and particle renderer at every depth is visited once; the
// application's list comes first; the two error lines name the shader.
TEST_F(SceneLightingTest, MaterialFixVisitsEveryDepthOnceAndNamesMissingShaders) {
    // The name exists only in the application's dictionary, so finding it proves that this list is
    // searched.
    AppContext::ShadersStaticDictionary["Custom/Only/In/TheApp"] = Engine::ShaderRef{"Custom/Only/In/TheApp"};
    GameObject* root = Object("Root");
    GameObject* child = Object("Child", {}, root);
    GameObject* grandchild = Object("Grandchild", {}, child);
    auto* r = grandchild->AddComponent<Engine::MeshRenderer>();
    auto appShader = std::make_shared<Material>("Custom/Only/In/TheApp", "A");
    auto missing = std::make_shared<Material>("No/Such/Shader", "B");
    // The three slots cover a shader the application has, a missing one and an empty slot, which
    // must be passed over without an error.
    r->SetSharedMaterials({appShader, missing, nullptr});
    child->AddComponent<Engine::Terrain>()->materialTemplate = std::make_shared<Material>("Strata/Lit", "T");
    // Sits on the root while the mesh renderer is two levels down, so the order of the error lines
    // also shows that the root is handled first.
    root->AddComponent<Engine::ParticleSystemRenderer>()->SetSharedMaterials({std::make_shared<Material>("No/Particle", "P")});
    EngineTest::LogCapture errors(Engine::LogType::Error);
    Utils::MaterialFix::FixSceneMaterials(*scene);
    // The particle renderer is a renderer too, so the renderer fix names its shader first.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"Shared material shader 'No/Particle' not found!",
                                                      "Material shader 'No/Particle' not found!",
                                                      "Shared material shader 'No/Such/Shader' not found!",
                                                      "Material shader 'No/Such/Shader' not found!"}));
    // The fix leaves the renderer with a material of its own in slot 0, besides the shared one.
    EXPECT_TRUE(r->HasOwnMaterial(0));
    EXPECT_EQ(Utils::MaterialFix::FindShader("Custom/Only/In/TheApp").key, "Custom/Only/In/TheApp");
    EXPECT_TRUE(Utils::MaterialFix::FindShader("Strata/Lit"));
    EXPECT_FALSE(Utils::MaterialFix::FindShader("No/Such/Shader"));
}

// Every shader a packaged scene or template names is known, so loading it logs no missing shader.
TEST(PackagedShaders, EveryShaderTheDataNamesIsDeclared) {
    Game::Look::RegisterComponentTypes();
    // Group 1 is the name: "shader": "Strata/Lit" gives Strata/Lit. It needs at least one
    // character, so an empty name is not matched.
    const std::regex named("\"shader\"\\s*:\\s*\"([^\"]+)\"");
    // A set, so a name used in many files is reported once.
    std::set<std::string> missing;
    // Guards against an empty pass: with no data files or no match, `missing` would be empty as
    // well.
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(STRATA_DATA_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The iterators below point into this string, so it needs a name and must live as long as
        // the loop.
        const std::string all = text.str();
        // A default-made regex iterator marks the end. `seen` counts matches, not different names.
        for (std::sregex_iterator it(all.begin(), all.end(), named), end; it != end; ++it, ++seen)
            if (!Engine::Shader::Find((*it)[1].str())) missing.insert((*it)[1].str());
    }
    EXPECT_GT(seen, 0);
    // Comparing with an empty set, instead of asking for its size, makes a failure print the
    // missing names.
    EXPECT_EQ(missing, std::set<std::string>{});
}

}  // namespace SceneLighting
}  // namespace
