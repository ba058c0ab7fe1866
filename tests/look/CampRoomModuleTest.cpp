// The camp room look: shells get the room materials, furnishings two levels deep get the unlit
// shader with the room's own lighting, and the fake light travels and is written each frame.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "look/camp/CampRoomModule.h"
#include "look/camp/CampShaderLookup.h"
#include "tests/look/LookTestSupport.h"

namespace LookTest {
namespace {

using Game::Look::CampRoomModule;

// Builds a room that stays inactive, so each test can finish its configuration before start-up
// runs. The fake light object exists but is not assigned to the room; tests that need it do so
// themselves.
class CampRoomTest : public LookFixture {
protected:
    void SetUp() override {
        LookFixture::SetUp();
        // A fixed 0.25 s frame makes the light's timing exact: five seconds are 20 frames.
        Engine::Runtime::SetFixedDelta(0.25f);
        Frames(1);
        room = Make("Room")->AddComponent<CampRoomModule>();
        // Switched off before any frame passes, so start-up waits until a test activates the
        // object. Tests that call InitRoom or SetInteriorMaterials directly leave it inactive.
        room->gameObject()->SetActive(false);
        room->RoomMaterial = Material("Room");
        room->RoomFloorMaterial = Material("Floor");
        room->RoomWallMaterial = Material("Wall");
        room->RoomRoot = Make("Shells");
        room->InteriorAssetsRoot = Make("Interior");
        light = Make("FakeLight");
        light->transform()->SetPosition({1, 2, 3});
        sun = Make("Sun");
        // Turning 90 degrees about x takes forward from (0, 0, 1) to (0, -1, 0).
        sun->transform()->SetEulerAngles({90, 0, 0});  // forward points down
        room->LightingProperties.MainLight = sun;
        room->LightingProperties.SunColor = {1.0f, 0.5f, 0.25f, 1.0f};
        room->FakeLightProps.Intensity = 2.0f;
        room->FakeLightProps.Range = 6.0f;
    }
    // The shader name carries a "Camp/" prefix and the material name does not, so a test can tell
    // whether the shader or the whole material was replaced.
    static std::shared_ptr<Engine::Material> Material(const std::string& name) {
        return std::make_shared<Engine::Material>("Camp/" + name, name);
    }
    // An object under `parent` with a renderer sharing a material of its own name.
    Engine::MeshRenderer* Piece(const std::string& name, Engine::GameObject* parent) {
        auto* renderer = Make(name, parent)->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(Material(name));
        return renderer;
    }
    // Looks at the shader name only, through the material the renderer uses now, which may be its
    // own copy.
    static bool Converted(const Engine::MeshRenderer& renderer) {
        return renderer.sharedMaterial()->shaderName() == CampRoomModule::UNLIT_SHADER;
    }
    CampRoomModule* room = nullptr;
    Engine::GameObject* light = nullptr;
    Engine::GameObject* sun = nullptr;
};

// The rows show the precedence: a wall name beats a floor name, as in Floor_RoomWall, and a custom
// mark beats both. A name that matches none of these gets the room material.
TEST_F(CampRoomTest, TheShellsGetTheRoomFloorOrWallMaterialByNameAndCustomOnesKeepTheirs) {
    struct Case {
        const char* name;
        const char* material;  // null: keeps its own
    } cases[] = {{"Ceiling", "Room"}, {"Floor_01", "Floor"}, {"RoomWall_N", "Wall"}, {"Floor_RoomWall", "Wall"},
                 {"Floor_CustomMat", nullptr}, {"Socket_Bed", "Room"}};
    std::vector<Engine::MeshRenderer*> shells;
    for (const auto& c : cases) shells.push_back(Piece(c.name, room->RoomRoot.Get()));
    // A socket without a renderer is listed as a socket but not as a shell. That gives 6 renderers
    // and 2 sockets, with Socket_Bed counted in both.
    Make("Socket_Empty", room->RoomRoot.Get());
    room->UpdateMaterials = true;
    room->InitRoom();
    ASSERT_EQ(room->RoomMeshRenderers.size(), shells.size());
    ASSERT_EQ(room->Sockets.size(), 2u);
    for (std::size_t i = 0; i < shells.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(shells[i]->sharedMaterial()->name(), cases[i].material ? cases[i].material : cases[i].name);
        // Shells must share the room's material, not hold copies, so that a later write to that
        // material reaches all of them.
        EXPECT_FALSE(shells[i]->HasOwnMaterial(0));
    }

    // Added after the first set-up, so its name would earn it the floor material if the second
    // call did any work.
    auto* untouched = Piece("Floor_B", room->RoomRoot.Get());
    room->RoomWallMaterial.reset();
    room->InitRoom();
    EXPECT_EQ(untouched->sharedMaterial()->name(), "Floor_B") << "no set-up without all three materials";
}

// Table is the first level below the interior root, Cup the second and Spoon the third. A socket's
// child is treated like furnishing unless the socket's name marks it as an NPC one.
TEST_F(CampRoomTest, StartUpConvertsTwoLevelsOfFurnishingsAndSocketsExceptNpcOnesOnPrivateCopies) {
    Engine::GameObject* interior = room->InteriorAssetsRoot.Get();
    auto* table = Piece("Table", interior);
    auto* cup = Piece("Cup", table->gameObject());
    auto* spoon = Piece("Spoon", cup->gameObject());
    Engine::GameObject* bedSocket = Make("Socket_Bed", room->RoomRoot.Get());
    Engine::GameObject* npcSocket = Make("Socket_NPC_Guide", room->RoomRoot.Get());
    auto* blanket = Piece("Blanket", bedSocket);
    auto* statue = Piece("Statue", npcSocket);
    room->Sockets = {bedSocket, npcSocket};
    // Kept from before start-up, since the renderer will refer to its converted copy afterwards.
    // This original must still have its old shader.
    const auto sharedCup = cup->sharedMaterial();
    // Activation lets start-up run in the next frame, so everything the room reads has to be set
    // by now.
    room->gameObject()->SetActive(true);
    Frames(1);

    EXPECT_TRUE(Converted(*table));
    EXPECT_TRUE(Converted(*cup));
    EXPECT_TRUE(Converted(*blanket));
    EXPECT_FALSE(Converted(*spoon)) << "three levels down is left alone";
    EXPECT_FALSE(Converted(*statue)) << "an NPC socket keeps its materials";
    EXPECT_EQ(sharedCup->shaderName(), "Camp/Cup") << "each furnishing converts its own copy";
    EXPECT_TRUE(cup->HasOwnMaterial(0));

    const Engine::Material& m = *table->sharedMaterial();
    // The pair separates two states: the texture is null, but the property exists, so it was
    // written explicitly and not left out.
    EXPECT_EQ(m.GetTexture("_GlobalCloudTex"), nullptr);
    EXPECT_TRUE(m.HasProperty("_GlobalCloudTex"));
    EXPECT_EQ(m.GetColor("_GlobalCloudTint"), Engine::Color::White());
    // The sun's forward is (0, -1, 0) and the shader gets its negation, so y is 1. The w of 0
    // marks a direction, not a point.
    const Engine::Vector4 down = m.GetVector("_GlobalLightDirection");
    EXPECT_NEAR(down.y, 1.0f, 1e-5f) << "the negated forward axis";
    EXPECT_EQ(down.w, 0.0f);
    EXPECT_FALSE(m.HasProperty("_GlobalLightDirectionContra")) << "only for a set direction object";
    EXPECT_EQ(m.GetColor("_GlobalSunColor"), (Engine::Color{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(m.GetFloat("_GlobalLightingMultiply"), 1.0f);
    EXPECT_EQ(m.GetFloat("_FLIntensity"), 2.0f);
    EXPECT_EQ(m.GetFloat("_FLRange"), 6.0f);
    EXPECT_EQ(m.GetColor("_FLAmbientColor"), (Engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FALSE(m.HasProperty("_FLPosition")) << "no fake light object";
    EXPECT_TRUE(room->RoomMaterial->PropertyNames().empty()) << "without a fake light the room materials get nothing";
}

// A stays at the origin and B is at x = 4, while the light begins at (1, 2, 3). Finding it at the
// origin after one frame therefore proves that the animation moved it.
TEST_F(CampRoomTest, TheFakeLightGoesFromAToBInItsDurationThenStartsAgainAtA) {
    room->FakeLightProps.FakeLight = light;
    room->UpdateInRuntime = true;
    room->LightAnimation.UsePositionAnimation = true;
    room->LightAnimation.PositionA = Make("A");
    room->LightAnimation.PositionB = Make("B");
    room->LightAnimation.PositionB->transform()->SetPosition({4, 0, 0});
    room->gameObject()->SetActive(true);
    Frames(1);  // start-up, then the first step: the light is at A
    EXPECT_EQ(light->transform()->position(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(room->RoomFloorMaterial->GetVector("_FLPosition"), (Engine::Vector4{0, 0, 0, 0}));
    float lastX = 0.0f;
    // Together with the frame above, these 19 make 20 steps of 0.25 s. Each adds 0.25 / 5 = 0.05
    // to TimeConst, which ends at 1. Equal positions are allowed between frames, but never a step
    // back.
    for (int frame = 1; frame < 20; ++frame) {
        Frames(1);
        const float x = light->transform()->position().x;
        EXPECT_GE(x, lastX) << frame;
        lastX = x;
    }
    EXPECT_FLOAT_EQ(room->TimeConst, 1.0f) << "five seconds of 0.25 s frames";
    EXPECT_GT(lastX, 3.9f);
    // The material holds this frame's position, so the write follows the move within the same
    // frame.
    EXPECT_EQ(room->RoomWallMaterial->GetVector("_FLPosition").x, lastX);
    Frames(1);
    EXPECT_EQ(light->transform()->position(), (Engine::Vector3{0, 0, 0})) << "back at A on the next frame";
}

// UpdateInRuntime alone does not cause rewriting; the position animation has to be on as well. The
// light is moved by hand after start-up, and the materials keep the old (1, 2, 3).
TEST_F(CampRoomTest, WithoutThePositionAnimationTheMaterialsAreWrittenOnlyAtStartUp) {
    room->FakeLightProps.FakeLight = light;
    room->UpdateInRuntime = true;
    // The null entry checks that a gap in the list is skipped and start-up still completes.
    room->RoomMaterials = {Material("Extra"), nullptr};
    room->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(room->RoomMaterials[0]->GetVector("_FLPosition"), (Engine::Vector4{1, 2, 3, 0}));
    EXPECT_EQ(room->RoomMaterial->GetFloat("_FLIntensity"), 2.0f);
    light->transform()->SetPosition({9, 9, 9});
    Frames(3);
    EXPECT_EQ(room->RoomMaterial->GetVector("_FLPosition"), (Engine::Vector4{1, 2, 3, 0}));
}

// The lookup is global state, so it is cleared right after the call and before the check; a
// failure here then cannot affect later tests. The conversion is called directly and the room
// stays inactive.
TEST_F(CampRoomTest, TheUnlitShaderComesFromTheInstalledLookup) {
    Game::Look::SetCampShaderLookup([](std::string_view name) { return "found:" + std::string(name); });
    auto* table = Piece("Table", room->InteriorAssetsRoot.Get());
    room->SetInteriorMaterials(room->InteriorAssetsRoot.Get());
    Game::Look::SetCampShaderLookup({});
    EXPECT_EQ(table->sharedMaterial()->shaderName(), std::string("found:") + CampRoomModule::UNLIT_SHADER);
}

using CampSceneLook = LookFixture;

// Uses the room as the scene file sets it up, not one built by the fixture, so it also checks the
// scene's object names and references.
TEST_F(CampSceneLook, TheCampsMuseumRoomSetsItselfUpAndItsLightTravels) {
    ASSERT_NE(Engine::SceneManager::LoadScene("CampScene"), nullptr);
    Frames(2);
    CampRoomModule* room = nullptr;
    for (auto* r : Engine::SceneManager::FindObjectsOfType<CampRoomModule>(true)) room = r;
    ASSERT_NE(room, nullptr);
    auto rendererOf = [](const char* name) {
        for (auto* r : Engine::SceneManager::FindObjectsOfType<Engine::MeshRenderer>(true))
            if (r->name() == name) return r;
        // The cast gives both returns of the lambda the same type; a bare nullptr would make
        // return type deduction fail.
        return static_cast<Engine::MeshRenderer*>(nullptr);
    };
    // Compares the pointers, so the floor must use the room's very material and not an equal copy.
    EXPECT_EQ(rendererOf("Museum_Floor")->sharedMaterial(), room->RoomFloorMaterial);
    EXPECT_EQ(rendererOf("Museum_RoomWall_Side")->sharedMaterial(), room->RoomWallMaterial);
    EXPECT_EQ(room->Sockets.size(), 2u);
    for (const char* furnishing : {"Pedestal", "Pedestal_Artifact", "Shelf_Vase"})
        EXPECT_EQ(rendererOf(furnishing)->sharedMaterial()->shaderName(), CampRoomModule::UNLIT_SHADER) << furnishing;
    // The figure keeps its lit shader, while the furnishings above are converted.
    EXPECT_EQ(rendererOf("Curator_Figure")->sharedMaterial()->shaderName(), "Strata/Lit");
    // Two frames have passed, so start-up has already written a position and the later value is
    // compared with a real one.
    const Engine::Vector4 before = room->RoomFloorMaterial->GetVector("_FLPosition");
    Frames(30);
    EXPECT_GT(room->RoomFloorMaterial->GetVector("_FLPosition").x, before.x) << "the fake light moves towards B";
}

}  // namespace
}  // namespace LookTest
