// The packaged camp scene: every building the player meets has its collider, its close-up
// objects and is the first thing a tap on it from the overview hits; the five trailers carry
// a full look (five slots in three tiers, six particle entries).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/GameBoot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "world/camp/CampCamera.h"
#include "world/camp/CampManager.h"
#include "world/camp/CampSignComponent.h"
#include "world/camp/CampTrailerComponent.h"
#include "world/camp/CampTrailerParticlesComponent.h"
#include "world/camp/CampTrailerUpgradeHandler.h"

namespace {
namespace CampSceneTests {

// Loads the packaged camp scene afresh for each test and checks its wiring from outside. SetUp
// boots the game, loads the scene, runs one frame and indexes the objects by name. The tests then
// look up buildings and trailers and shoot rays through the main camera to see what a tap reaches.
// TearDown clears the runtime, the scene and the static context, so no state passes to the next
// test.
class CampSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Boot();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
        Engine::Log::SetStderrEnabled(false);
        // A fatal failure here leaves SetUp, and gtest then skips the test body but still runs
        // TearDown, which turns stderr logging back on.
        ASSERT_NE(Engine::SceneManager::LoadScene("CampScene"), nullptr);
        Engine::Runtime::Step();
        // The index is taken after the frame, so it shows the scene as it stands then. Objects
        // that share a name overwrite each other and the last one found stays.
        for (auto* t : Engine::SceneManager::FindObjectsOfType<Engine::Transform>(true)) objects[t->gameObject()->name()] = t->gameObject();
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        AppContext::ResetStatics();
        Engine::Log::SetStderrEnabled(true);
    }
    // The object a tap at the world point's place on screen reaches first.
    static Engine::GameObject* TappedAt(Engine::Vector3 world) {
        Engine::Camera* camera = Engine::Camera::main();
        // The point goes to the screen and back out as a ray, so anything standing between the
        // camera and the point is hit instead. A miss gives null, which fails the comparison with
        // the expected object. The scene must have a main camera.
        const Engine::Vector3 s = camera->WorldToScreenPoint(world);
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Vector2{s.x, s.y}), hit)) return nullptr;
        return hit.gameObject();
    }
    std::map<std::string, Engine::GameObject*> objects;
};

TEST_F(CampSceneTest, EveryBuildingHasItsColliderAndCloseUpAndIsReachedByATap) {
    ASSERT_TRUE(AppContext::CampManager);
    ASSERT_TRUE(AppContext::CampManager->CampCamera);
    for (const char* name : {"EnergyLab", "SummoningCircle", "Museum", "TreasureHouse", "Sign"}) {
        SCOPED_TRACE(name);
        // The count is checked before the lookup because operator[] would insert a null entry for
        // a missing name.
        ASSERT_TRUE(objects.count(name));
        Engine::GameObject* building = objects[name];
        EXPECT_TRUE(objects.count(std::string(name) + "_ZoomSlot"));
        EXPECT_TRUE(objects.count(std::string(name) + "_ZoomTarget"));
        auto* collider = building->GetComponent<Engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        // The collider's centre is in the building's local space and has to be turned into a world
        // point before it is projected.
        EXPECT_EQ(TappedAt(building->transform()->TransformPoint(collider->center())), building);
    }
    auto* sign = objects["Sign"]->GetComponent<Game::Camp::CampSignComponent>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->CameraZoomSlot.Get(), objects["Sign_ZoomSlot"]);
    EXPECT_EQ(sign->CameraZoomTarget.Get(), objects["Sign_ZoomTarget"]);
    EXPECT_EQ(TappedAt({0, 0, -1.5f}), objects["Ground"]) << "open ground takes taps, to zoom out";
}

TEST_F(CampSceneTest, FiveTrailersEachWithAFullLookAndTheirParticles) {
    std::map<int, Game::Camp::CampTrailerComponent*> trailers;
    for (auto* t : Engine::SceneManager::FindObjectsOfType<Game::Camp::CampTrailerComponent>(true)) trailers[t->TrailerId] = t;
    // Trailers are keyed by id, so a duplicate shrinks the map: ids 1, 2, 3, 3, 5 leave four
    // entries. Five entries with ids from 1 to 5 mean that each id is present.
    ASSERT_EQ(trailers.size(), 5u);
    for (auto& [id, trailer] : trailers) {
        SCOPED_TRACE(id);
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 5);
        EXPECT_TRUE(trailer->CameraZoomSlot);
        EXPECT_TRUE(trailer->CameraZoomTarget);
        EXPECT_EQ(TappedAt(trailer->transform()->position() + Engine::Vector3{0, 0.9f, 0}), trailer->gameObject());
        auto* look = trailer->GetComponent<Game::Camp::CampTrailerUpgradeHandler>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->UpgradeSet.size(), 5u);
        for (const auto* list : {&look->BasicUpgradeList, &look->CoinUpgradeList, &look->GemUpgradeList}) {
            ASSERT_EQ(list->size(), 5u);
            for (const auto& o : *list) EXPECT_TRUE(o);
        }
        ASSERT_TRUE(look->ParticlesComponent);
        EXPECT_EQ(look->ParticlesComponent.Get(), trailer->GetComponent<Game::Camp::CampTrailerParticlesComponent>());
        // The list is indexed by slot index plus one, so five slots need entries up to index 5.
        ASSERT_EQ(look->ParticlesComponent->ParticleObjects.size(), 6u);
        for (const auto& o : look->ParticlesComponent->ParticleObjects) EXPECT_TRUE(o);
        EXPECT_FALSE(look->SpawnAnimationTemplate.Empty());
    }
}

}  // namespace CampSceneTests
}  // namespace
