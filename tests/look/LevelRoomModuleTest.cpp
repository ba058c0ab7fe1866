#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/animation/AnimationData.h"
#include "look/LookComponentTypes.h"
#include "look/room/LevelRoomModule.h"
#include "look/room/RoomFocusFollower.h"
#include "look/room/RoomLookCue.h"
#include "engine/Scene.h"
#include "tests/engine/EngineFixture.h"

namespace {
namespace RoomModule {

using Engine::Color;
using Engine::GameObject;
using Engine::Material;
using Engine::Vector3;
using Engine::Vector4;
using Game::Level::LevelRoomModule;

class RoomModuleTest : public EngineTest::EngineFixture {
protected:
    // The bake copies its camera's object, which copies registered components.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterEngineComponentTypes();
        Game::Look::RegisterComponentTypes();
    }
    GameObject* Object(const std::string& name, GameObject* parent = nullptr, Vector3 at = {}) {
        GameObject* o = GameObject::Create(name, parent ? parent->transform() : nullptr);
        o->transform()->SetPosition(at);
        return o;
    }
    Engine::MeshRenderer* Renderer(const std::string& name, GameObject* parent, Vector3 at = {}) {
        GameObject* o = Object(name, parent, at);
        o->AddComponent<Engine::MeshFilter>()->mesh = "Cube";
        auto* r = o->AddComponent<Engine::MeshRenderer>();
        r->SetSharedMaterial(std::make_shared<Material>("Strata/Lit", name));
        return r;
    }
    LevelRoomModule* Module() { return Object("Room")->AddComponent<LevelRoomModule>(); }
    // Four light references, all set: the directions block writes.
    void Lights(LevelRoomModule& m) {
        GameObject* sun = Object("Sun");
        sun->transform()->SetRotation(Engine::Quaternion::Euler({90, 0, 0}));
        m.MainLightGo = sun->AddComponent<Engine::Light>();
        m.MainLightContraDirection = Object("Contra");
        m.MainLightAddDirection = Object("Add");
        m.MainLightAddBDirection = Object("AddB");
    }
    static std::vector<std::string> Names(const Game::Level::MeshRendererList& list) {
        std::vector<std::string> names;
        for (const auto& r : list) names.push_back(r ? r->gameObject()->name() : "<gone>");
        return names;
    }
};

// The full pass over the three room materials, by their shadow flags, the shadow texture and
// the floor's override record: what each material ends with.
TEST_F(RoomModuleTest, TheFullPassWritesTheRoomMaterialsByTheirFlags) {
    struct Case {
        const char* what;
        bool roomShadows, floorShadows, texture, floorOverride;
        int roomUse, floorUse;
        Color roomShadowColor, floorBase;
    };
    const Color shadow{0.2f, 0.1f, 0.3f, 1};
    const Color overrideTint{0.9f, 0.5f, 0.1f, 1};
    const Case cases[] = {
        {"room shadows only", true, false, true, false, 1, 0, shadow, Color::White()},
        {"no shadow map: white shadow colour", true, true, false, false, 1, 1, Color::White(), Color::White()},
        {"the floor's override record", false, false, true, true, 0, 0, Color::Clear(), overrideTint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRoomModule* m = Module();
        m->RoomMaterial = std::make_shared<Material>("S", "Room");
        m->RoomFloorMaterial = std::make_shared<Material>("S", "Floor");
        m->RoomWallMaterial = std::make_shared<Material>("S", "Wall");
        m->RoomMaterialShadows = c.roomShadows;
        m->RoomFloorShadows = c.floorShadows;
        m->BakeShadowParams.BakedShadowColor = shadow;
        if (c.texture) m->BakeShadowParams.BakedShadowTexture = std::make_shared<Engine::Texture>(Engine::Texture{"map", 4, 4});
        m->RoomFloorMaterialOverride.UseOverride = c.floorOverride;
        m->RoomFloorMaterialOverride.BaseTint = overrideTint;
        m->LightingMultiply = 0.75f;
        m->UpdateMaterialParameters();
        EXPECT_EQ(m->RoomMaterial->GetInt("_UseBakedShadow"), c.roomUse);
        EXPECT_EQ(m->RoomFloorMaterial->GetInt("_UseBakedShadow"), c.floorUse);
        EXPECT_EQ(m->RoomMaterial->GetColor("_BakedShadowColor"), c.roomShadowColor);
        EXPECT_EQ(m->RoomFloorMaterial->GetColor("_BaseTint"), c.floorBase);
        EXPECT_EQ(m->RoomWallMaterial->GetFloat("_LightingMultiply"), 0.75f);
        EXPECT_EQ(m->RoomWallMaterial->GetColor("_BColor"), Color::Black());
        // Only an override record writes the outline tint in this pass.
        EXPECT_EQ(m->RoomFloorMaterial->HasProperty("_OutlineTint"), c.floorOverride);
        EXPECT_FALSE(m->RoomMaterial->HasProperty("_OutlineTint"));
    }
}

// The light directions reach a material only with all four references set; the rest is written.
TEST_F(RoomModuleTest, DirectionsNeedAllFourLightsAndFakeLightsTakeTheLastOfAPrefix) {
    LevelRoomModule* m = Module();
    auto extra = std::make_shared<Material>("S", "Extra");
    m->RoomMaterials = {extra};
    GameObject* first = Object("Lamp1", nullptr, {1, 2, 3});
    GameObject* second = Object("Lamp2", nullptr, {4, 5, 6});
    m->FakeLightProps = {{first, "_FL", 3, 2, Color::White()}, {second, "_FL", 7, 1, Color{1, 0, 0, 1}}, {nullptr, "_FX", 1, 1, {}}};
    m->UpdateMaterialParameters();
    EXPECT_FALSE(extra->HasProperty("_MainLightDirection"));
    EXPECT_EQ(extra->GetVector("_FLPosition"), (Vector4{4, 5, 6, 0}));
    EXPECT_EQ(extra->GetFloat("_FLRange"), 7);
    EXPECT_FALSE(extra->HasProperty("_FXRange"));
    Lights(*m);
    m->UpdateMaterialParameters();
    const Vector4 down = extra->GetVector("_MainLightDirection");  // the sun looks down: the direction is up
    EXPECT_NEAR(down.y, 1, 1e-5);
    EXPECT_TRUE(extra->HasProperty("_LightAddBDirection"));
}

// The non-overriding pass: asset renderers always, the room root and room materials only when
// both switches are set.
TEST_F(RoomModuleTest, TheNonOverridingPassWritesAssetsEvenWithoutUpdateMaterials) {
    for (bool update : {false, true}) {
        SCOPED_TRACE(update);
        LevelRoomModule* m = Module();
        m->UpdateMaterials = update;
        m->RoomMaterial = std::make_shared<Material>("S", "Room");
        m->RoomAssetsMeshRenderers = {Renderer("Crate", nullptr)};
        m->RoomMeshRenderers = {Renderer("Floor", nullptr)};
        m->RoomAssetRootShadows = true;
        m->UpdateMaterialParameters_DontOverride();
        EXPECT_EQ(m->RoomAssetsMeshRenderers[0]->sharedMaterial()->GetInt("_UseBakedShadow"), 1);
        EXPECT_EQ(m->RoomMeshRenderers[0]->sharedMaterial()->HasProperty("_FLAmbientColor"), update);
        EXPECT_EQ(m->RoomMaterial->HasProperty("_BaseTint"), update);
    }
}

// The dynamic pass on handles: a zero interval is replaced, a suspended handle is written while
// the game runs, shade without a map.
TEST_F(RoomModuleTest, TheDynamicPassWritesHandles) {
    LevelRoomModule* m = Module();
    m->UseUniqueMaterials = true;
    m->BakeShadowParams.UseShadowShade = true;
    Game::Level::AssetMaterialHandle zero, half;
    zero.DynamicMaterial = std::make_shared<Material>("S", "Zero");
    zero.HaveProperCorrectShader = true;
    zero.VCAInterval = {0, 0};
    zero.SuspendHandle = true;
    half = zero;
    half.DynamicMaterial = std::make_shared<Material>("S", "Half");
    half.VCAInterval = {0, 0.5f};
    m->RoomAssetMaterialHandleList = {zero, half};
    m->UpdateMaterials_DynamicSolution();
    EXPECT_FALSE(m->RoomAssetMaterialHandleList[0].SuspendHandle);
    EXPECT_EQ(m->RoomAssetMaterialHandleList[0].VCAInterval, (Engine::Vector2{0.33f, 1}));
    EXPECT_EQ(zero.DynamicMaterial->GetVector("_VCAInterval"), (Vector4{0.33f, 1, 0, 0}));
    EXPECT_EQ(half.DynamicMaterial->GetVector("_VCAInterval"), (Vector4{0, 0.5f, 0, 0}));
    EXPECT_EQ(zero.DynamicMaterial->GetInt("_UseBakedShadow"), 1);  // shade, no texture
    EXPECT_EQ(zero.DynamicMaterial->GetTexture("_BakedShadowTexture"), nullptr);
    // The per-frame pass with only the fake lights gate moves the fake light and nothing else.
    m->FakeLightProps = {{Object("Lamp", nullptr, {2, 0, 0}), "_FL", 1, 1, Color::White()}};
    m->RT_FakeLights = true;
    m->LightingMultiply = 0.25f;
    m->RuntimeUpdate_DynamicSolution_DynamicParams();
    EXPECT_EQ(half.DynamicMaterial->GetVector("_FLPosition"), (Vector4{2, 0, 0, 0}));
    EXPECT_EQ(half.DynamicMaterial->GetFloat("_LightingMultiply"), 1);
}

// The dynamic walk: names with "Shadow" or "Destroyed" end their subtree, sorting by name.
TEST_F(RoomModuleTest, TheDynamicWalkSortsAndSkipsSubtrees) {
    LevelRoomModule* m = Module();
    GameObject* root = Object("Root");
    Renderer("FloorShadow", root);
    Renderer("Below", root->transform()->Children()[0]->gameObject());
    Renderer("Crate", root);
    GameObject* deep = Renderer("Group", root)->gameObject();
    Renderer("WallFloor", Renderer("Wall_Hide", deep)->gameObject());
    m->RoomRoot = root;
    m->UseDynamicMaterialSolution = true;
    m->UserMaterialFloorWallSorting = true;
    m->InitRoom();
    EXPECT_TRUE(m->RoomMeshRenderers.empty());
    EXPECT_EQ(Names(m->RoomMeshRenderers_Room), (std::vector<std::string>{"Crate", "Group"}));
    EXPECT_EQ(Names(m->RoomMeshRenderers_Walls), (std::vector<std::string>{"Wall_Hide", "WallFloor"}));
    EXPECT_EQ(Names(m->RoomMeshRenderers_Floors), (std::vector<std::string>{"WallFloor"}));
    // The fixed-depth walk takes three levels whatever the names, and gives the materials.
    m->UseDynamicMaterialSolution = false;
    m->UpdateMaterials = true;
    m->DontOverrideMaterialsOnAssets = false;
    m->RoomMaterial = std::make_shared<Material>("S", "Room");
    m->RoomFloorMaterial = std::make_shared<Material>("S", "Floor");
    m->RoomWallMaterial = std::make_shared<Material>("S", "Wall");
    m->FakeShadowMaterial = std::make_shared<Material>("S", "Fake");
    m->InitRoom();
    EXPECT_EQ(Names(m->RoomMeshRenderers),
              (std::vector<std::string>{"FloorShadow", "Below", "Crate", "Group", "Wall_Hide", "WallFloor"}));
    EXPECT_EQ(m->RoomMeshRenderers[0]->sharedMaterial(), m->RoomFloorMaterial);
    EXPECT_EQ(m->RoomMeshRenderers[5]->sharedMaterial(), m->RoomWallMaterial);
    ASSERT_EQ(m->WallHideAble.size(), 1u);
    EXPECT_EQ(m->WallHideAble[0].HideableGo->name(), "Wall_Hide");
}

// A tree of exactly 3,002 objects below the room root is walked whole and still logs the cap.
TEST_F(RoomModuleTest, TheWalkCapLogsAtItsLastPosition) {
    LevelRoomModule* m = Module();
    GameObject* root = Object("Root");
    for (int i = 0; i < 3002; ++i) Object("Leaf", root);
    m->RoomRoot = root;
    m->UseDynamicMaterialSolution = true;
    EngineTest::LogCapture errors(Engine::LogType::Error);
    m->InitRoom();
    EXPECT_EQ(errors.lines, std::vector<std::string>{"too much interation"});
    EXPECT_EQ(m->DynamicGoList.size(), 3003u);
}

// The bake of the worked example, step by step: one step a frame, the camera from step 5 to 24,
// the copy at step 18, the lighting put back at 25, a parameter pass asked for at 27.
TEST_F(RoomModuleTest, TheBakeRunsItsStepsAndFramesTheRoom) {
    LevelRoomModule* m = Module();
    Lights(*m);
    m->MainLightGo->intensity = 0.7f;
    m->BakeShadowParams.ProjectionShadowBoundaryA = Object("A", nullptr, {10, 0, 4});
    m->BakeShadowParams.ProjectionShadowBoundaryB = Object("B", nullptr, {0, 0, 0});
    GameObject* cameraTemplate = Object("ShadowCamera");
    cameraTemplate->transform()->SetRotation(Engine::Quaternion::Euler({90, 0, 0}));
    cameraTemplate->AddComponent<Engine::Camera>()->SetEnabled(false);
    m->BakeShadowParams.PBRShadowPassCamera = cameraTemplate->GetComponent<Engine::Camera>();
    m->BakeShadowParams.DynamicRTTShadowMap = std::make_shared<Engine::RenderTexture>(64, 64);
    m->BakeShadowParams.PersistentRTTShadowMap = std::make_shared<Engine::RenderTexture>(64, 64);
    m->BakeShadowParams.ShadowPassFilterMaterial = std::make_shared<Material>("S", "Filter");
    m->RoomRoot = Object("Root");
    m->LevelMeshRenderers.clear();
    Renderer("Wall", m->RoomRoot.Get());
    Frames(1);  // started; the first pass goes
    m->NeedSetMaterials = false;
    Engine::Graphics::ClearRecorded();
    m->Call_ComputeShadows();
    std::vector<int> steps;
    for (int frame = 0; frame < 30 && m->BakeStep() >= 0; ++frame) {
        const int step = m->BakeStep();
        steps.push_back(step);
        EXPECT_EQ(bool(m->DynPBRShadowPassCamera), step >= 5 && step < 24) << step;
        if (step == 8) {
            Engine::Camera* c = m->DynPBRShadowPassCamera.Get();
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->transform()->position(), (Vector3{5, 100, 2}));
            EXPECT_TRUE(c->orthographic);
            EXPECT_FLOAT_EQ(c->orthographicSize, 2);
            EXPECT_FLOAT_EQ(c->rect.height, 0.4f);
            EXPECT_FLOAT_EQ(c->rect.width, 1);
            EXPECT_EQ(c->targetTexture, m->BakeShadowParams.DynamicRTTShadowMap);
            EXPECT_EQ(m->BakeShadowParams.ShadowPassFilterMaterial->GetVector("_UVCorrection"), (Vector4{1, 0.4f, 0, 0}));
            EXPECT_EQ(m->BakeShadowParams.ProjectionShadowUV, (Engine::Vector2{0.1f, 0.25f}));
            EXPECT_EQ(m->BakeShadowParams.ProjectionShadowOffset, (Vector3{0, 0, 0}));
            EXPECT_EQ(m->MainLightGo->intensity, 1);
            EXPECT_EQ(Engine::RenderSettings::ambientIntensity, 0);
        }
        if (step == 15) {
            EXPECT_EQ(m->LevelMeshRenderers.at(0)->shadowCastingMode, Engine::ShadowCastingMode::On);
        }
        if (step == 18) {
            EXPECT_EQ(Engine::Graphics::blits().size(), 1u);
        }
        if (step == 21) {
            EXPECT_EQ(m->LevelMeshRenderers.at(0)->shadowCastingMode, Engine::ShadowCastingMode::Off);
        }
        if (step == 25) {
            EXPECT_EQ(m->MainLightGo->intensity, 0.7f);
            EXPECT_EQ(m->BakeShadowParams.BakedShadowTexture, m->BakeShadowParams.PersistentRTTShadowMap);
        }
        EXPECT_EQ(m->NeedSetMaterials, step == 27) << step;
        Frames(1);
    }
    std::vector<int> expected;
    for (int i = 0; i <= 27; ++i) expected.push_back(i);
    EXPECT_EQ(steps, expected);
    ASSERT_EQ(Engine::Graphics::blits().size(), 1u);
    EXPECT_EQ(Engine::Graphics::blits()[0].destination, m->BakeShadowParams.PersistentRTTShadowMap);
}

// Lighting changes at exact frame times at a steady 30 frames per second: the captured value on
// the first frame, falling toward the target, never the target itself; the gate two frames on.
TEST_F(RoomModuleTest, ALightingTransitionWritesAtExactFrameTimes) {
    Engine::Runtime::SetFixedDelta(1.0f / 30.0f);
    LevelRoomModule* m = Module();
    m->NeedSetMaterials = false;
    Frames(1);
    m->Call_ChangeMainLighting(0.5f, 1, false);
    EXPECT_TRUE(m->RT_Lighting);
    std::vector<float> expected;
    for (float t = 0; t < 1; t += 1.0f / 30.0f) expected.push_back(1 + (0.5f - 1) * (t / 1));
    std::vector<float> written;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Frames(1);
        written.push_back(m->LightingMultiply);
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.front(), 1);
    EXPECT_GT(written.back(), 0.5f);
    Frames(1);
    EXPECT_TRUE(m->RT_Lighting);
    EXPECT_EQ(m->LightingMultiply, expected.back());
    Frames(1);
    EXPECT_FALSE(m->RT_Lighting);
    // A zero duration changes nothing.
    m->Call_ChangeAmbientColor(Color{0, 1, 0, 1}, 0, false);
    Frames(4);
    EXPECT_EQ(m->AmbientColor, (Color{0.5f, 0.5f, 0.5f, 1}));
}

// Walls nearer to the camera than the focus point hide; one exactly as far does not.
TEST_F(RoomModuleTest, WallsNearerThanTheFocusHide) {
    GameObject* eye = Object("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Engine::Camera>();
    LevelRoomModule* m = Module();
    m->FocusPoint = Object("Focus", nullptr, {0, 0, 5});
    m->HideWalls = true;
    for (auto [name, at] : {std::pair{"Near_Hide", Vector3{0, 3, 2}}, std::pair{"Same_Hide", Vector3{3, 9, 4}},
                            std::pair{"Far_Hide", Vector3{0, 0, 8}}}) {
        Engine::MeshRenderer* r = Renderer(name, nullptr, at);
        m->WallHideAble.push_back({r->gameObject(), r, false});
    }
    Frames(1);
    EXPECT_TRUE(m->WallHideAble[0].IsHidden);
    EXPECT_FALSE(m->WallHideAble[1].IsHidden);
    EXPECT_FALSE(m->WallHideAble[2].IsHidden);
    EXPECT_FALSE(m->WallHideAble[0].HideableMr->enabled());
    EXPECT_TRUE(m->WallHideAble[2].HideableMr->enabled());
    // Moving the focus nearer shows the wall again.
    m->FocusPoint->transform()->SetPosition({0, 0, 1});
    Frames(1);
    EXPECT_TRUE(m->WallHideAble[0].HideableMr->enabled());
}

// The focus follows the character of another scene (found by name, once it exists), so a wall
// between the camera and the character hides while the character walks behind it and shows
// again once the character comes out in front of it.
TEST_F(RoomModuleTest, TheFocusFollowsTheCharacterOfAnotherSceneAndTheWallFollowsIt) {
    GameObject* eye = Object("Eye", nullptr, {0, 8, -6});
    eye->SetTag("MainCamera");
    eye->AddComponent<Engine::Camera>();
    LevelRoomModule* m = Module();
    GameObject* focus = Object("RoomFocus", nullptr, {0, 0, -1});
    auto* follower = focus->AddComponent<Game::Look::RoomFocusFollower>();
    m->FocusPoint = focus;
    m->HideWalls = true;
    Engine::MeshRenderer* wall = Renderer("Wall_Hide", nullptr, {0, 1, 2});
    m->WallHideAble.push_back({wall->gameObject(), wall, false});
    Frames(2);
    EXPECT_TRUE(wall->enabled()) << "no character yet: the focus stays where it was set";
    EXPECT_EQ(focus->transform()->position(), (Vector3{0, 0, -1}));

    Engine::Scene* level = Engine::Scene::Create("Level");
    level->SetLoaded(true);
    Engine::Scene::SetActive(level);
    GameObject* holder = Object("Pieces");
    GameObject* player = Object("Player", holder, {0, 0, 0});
    Frames(32);  // the follower looks again after a wait
    EXPECT_EQ(follower->Target.Get(), player);
    EXPECT_EQ(focus->transform()->position(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(wall->enabled()) << "the character stands in front of the wall";

    struct Step {
        Vector3 at;
        bool wallShown;
    } walk[] = {{{0, 0, 4}, false}, {{1, 0, 3}, false}, {{0, 0, 1}, true}, {{0, 0, 6}, false}};
    for (const Step& step : walk) {
        SCOPED_TRACE(step.at.z);
        player->transform()->SetPosition(step.at);
        Frames(2);  // the focus moves after the room's frame, the wall the frame after
        EXPECT_EQ(wall->enabled(), step.wallShown);
    }
    // The character's level goes: the follower looks for the next one.
    Engine::Scene::Destroy(level);
    Frames(1);
    EXPECT_FALSE(follower->Target);
}

// A scene's animation event starts the master room's two transitions toward the cue's values.
TEST_F(RoomModuleTest, TheRoomLookCueEventStartsTheMastersTransitions) {
    Engine::Runtime::SetFixedDelta(0.25f);
    LevelRoomModule* master = Module();
    master->UniqueMaterials_IsMaster = true;
    LevelRoomModule* other = Module();
    GameObject* door = Object("Door");
    auto* cue = door->AddComponent<Game::Look::RoomLookCue>();
    cue->LightingMultiply = 2;
    cue->AmbientColor = Color{1, 1, 1, 1};
    cue->Duration = 1;
    Frames(1);
    ASSERT_TRUE(Engine::AnimationEvents::Send(*door, "RoomLookCue", 0));
    EXPECT_TRUE(master->RT_Lighting);
    EXPECT_FALSE(other->RT_Lighting);
    Frames(4);  // t = 0, 0.25, 0.5, 0.75
    EXPECT_FLOAT_EQ(master->LightingMultiply, 1.75f);
    EXPECT_FLOAT_EQ(master->AmbientColor.r, 0.875f);
    EXPECT_EQ(other->LightingMultiply, 1);
}

// The conversion by the handle's flags: each set flag's branch runs in order, the last wins;
// any type but 0 only rewrites the four shader names.
TEST_F(RoomModuleTest, ConvertMaterialRunsEachFlaggedBranchInOrder) {
    auto main = std::make_shared<Engine::Texture>(Engine::Texture{"main", 4, 4});
    auto cloud = std::make_shared<Engine::Texture>(Engine::Texture{"cloud", 4, 4});
    struct Case {
        const char* what;
        int type;
        bool cloudFlag, unknown;
        const char* shader;
        std::shared_ptr<Engine::Texture> mainTex;
        Color baseTint;
    };
    const Case cases[] = {
        {"cloud and unknown: the unknown branch last", 0, true, true, LevelRoomModule::kConvertShaderName, main, Color::White()},
        {"cloud only", 0, true, false, LevelRoomModule::kConvertShaderName, cloud, Color{0.2f, 0.3f, 0.4f, 1}},
        {"type 1 converts nothing", 1, true, true, "Old", nullptr, Color::Clear()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRoomModule* m = Module();
        m->ConvertShaderName = "Changed by a designer";
        Game::Level::AssetMaterialHandle h;
        h.SourceMaterial = std::make_shared<Material>("Cloud", "Source");
        h.SourceMaterial->SetTexture("Texture2D_1C2E31C7", cloud);
        h.SourceMaterial->SetTexture("_MainTex", main);
        h.SourceMaterial->SetColor("_TintColor", {0.2f, 0.3f, 0.4f, 1});
        h.DynamicMaterial = std::make_shared<Material>("Old", "Dynamic");
        h.Have_CloudMaterial = c.cloudFlag;
        h.Have_UnknownShader = c.unknown;
        m->ConvertMaterial(&h, c.type);
        EXPECT_EQ(m->ConvertShaderName, LevelRoomModule::kConvertShaderName);
        EXPECT_EQ(h.DynamicMaterial->shaderName(), c.shader);
        EXPECT_EQ(h.DynamicMaterial->GetTexture("_MainTex"), c.mainTex);
        EXPECT_EQ(h.DynamicMaterial->GetColor("_BaseTint"), c.baseTint);
        EXPECT_EQ(h.HaveProperCorrectShader, c.type == 0);
        EXPECT_EQ(h.Have_CloudMaterial, c.type != 0);
    }
}

// The authoring edits: snapping about once a second at 30 frames per second (halves to even),
// one master left, static marks by tag, shadow modes by name, channel 4 changing nothing.
TEST_F(RoomModuleTest, AuthoringEditsSnapMarkAndChooseTheMaster) {
    Engine::Runtime::SetFixedDelta(1.0f / 30.0f);
    LevelRoomModule* a = Module();
    LevelRoomModule* b = Module();
    b->UniqueMaterials_IsMaster = true;
    a->UseSlaveModules = true;
    a->SetMeAsMaster(true);
    EXPECT_TRUE(a->UniqueMaterials_IsMaster);
    EXPECT_FALSE(b->UniqueMaterials_IsMaster);
    ASSERT_EQ(a->SlaveRoomModules.size(), 1u);
    EXPECT_EQ(a->SlaveRoomModules[0].Get(), b);

    GameObject* root = Object("Root");
    Engine::MeshRenderer* wall = Renderer("Wall_ShadowCaster", root, {2.5f, 0, 3.5f});
    Engine::MeshRenderer* kept = Renderer("Statue", root, {0.4f, 0, 0});
    kept->gameObject()->SetTag("KeepMaterial");
    GameObject* tiles = Object("Tiles");
    Engine::MeshRenderer* tile = Renderer("Tile", tiles);
    tile->gameObject()->SetStatic(true);
    a->RoomRoot = root;
    a->RoomTilesRoot = tiles;
    a->UseSlaveModules = false;
    a->SetAllStatic = true;
    a->ConsolidateToGrid = true;
    a->InitRoom();
    EXPECT_TRUE(wall->gameObject()->isStatic());
    EXPECT_FALSE(kept->gameObject()->isStatic());
    EXPECT_FALSE(tile->gameObject()->isStatic());
    a->UseShadows = false;
    a->SetShadowStates();
    EXPECT_EQ(wall->shadowCastingMode, Engine::ShadowCastingMode::ShadowsOnly);
    EXPECT_EQ(kept->shadowCastingMode, Engine::ShadowCastingMode::Off);

    int calls = 0;
    while (wall->transform()->localPosition().x != 2) {
        Frames(1);
        a->ConsolidateGosToGrid();
        ASSERT_LT(++calls, 40);
    }
    EXPECT_GE(calls, 30);
    EXPECT_EQ(wall->transform()->localPosition(), (Vector3{2, 0, 4}));
    EXPECT_EQ(kept->transform()->localPosition(), (Vector3{0.4f, 0, 0}));  // kept by its tag

    a->LevelMeshRenderers = {wall};
    a->SetRenderMaterialChannel_Runtime(4);
    EXPECT_EQ(wall->shadowCastingMode, Engine::ShadowCastingMode::ShadowsOnly);
    a->SetRenderMaterialChannel_Runtime(2);
    EXPECT_EQ(wall->shadowCastingMode, Engine::ShadowCastingMode::ShadowsOnly);
    a->SetRenderMaterialChannel_Runtime(1);
    EXPECT_EQ(wall->shadowCastingMode, Engine::ShadowCastingMode::Off);
}

// Without a main light the bake ends at step 2, having saved only the ambient.
TEST_F(RoomModuleTest, ABakeWithoutAMainLightEndsAtItsThirdStep) {
    LevelRoomModule* m = Module();
    Engine::RenderSettings::ambientIntensity = 0.7f;
    m->Call_ComputeShadows();
    Frames(2);
    EXPECT_EQ(m->BakeStep(), -1);
    EXPECT_EQ(m->StoredAmbientAmount, 0.7f);
    EXPECT_EQ(Engine::RenderSettings::ambientIntensity, 0.7f);
    Frames(30);
    EXPECT_FALSE(m->NeedSetMaterials);
}

}  // namespace RoomModule
}  // namespace
