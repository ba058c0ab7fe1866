// The map sequence on map objects of the test's own: the order of locks, unlocks, animations
// and set-ups, equal X in registration order, the camera's target and chapter lock, and the
// map screen opened last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/MapScreen.h"
#include "world/map/MapCamera.h"
#include "world/map/MapManager.h"
#include "world/map/MapObjectBehaviour.h"

namespace {
namespace sequence_order {

using Game::Map::MapCamera;
using Game::Map::MapManager;
using Game::Map::MapObjectBehaviour;
using Status = MapObjectBehaviour::LockStatus;

// Shared by the scripted objects and filled in call order. It lives outside the fixture, so
// entries would carry over into the next test if SetUp did not clear it.
std::vector<std::string> calls;

class ScriptedObject : public MapObjectBehaviour {
public:
    Status status = Status::Locked;
    // Takes the place of status once the animation has played. Set to Locked, it scripts an object
    // that animates and still does not open.
    Status afterAnimation = Status::Unlocked;
    bool shield = false;

    LockStatus GetLockStatus() const override { return status; }
    void Lock() override { calls.push_back("lock " + name()); }
    void Unlock() override { calls.push_back("unlock " + name()); }
    // The camera's x goes into the entry as a whole number, so a plain string comparison shows
    // where the flight had arrived when the animation began.
    void PlayUnlockAnimation() override {
        calls.push_back("animate " + name() + " at " + std::to_string(static_cast<int>(std::lround(CameraX()))));
        status = afterAnimation;
    }
    void InitAfterUnlock() override { calls.push_back("init " + name()); }
    int GetLocationId() const override { return -1; }
    bool IsChapterShield() const override { return shield; }

    static float CameraX() { return MapCamera::Instance() ? MapCamera::Instance()->transform()->position().x : 0; }
};

class MapSequenceOrderTest : public GameFlow::GameFlowTest {
protected:
    // The log is cleared after the game has started, so it holds calls from the test's own objects
    // alone. The camera is created before the manager that flies it.
    void SetUp() override {
        GameFlowTest::SetUp();
        Engine::Preferences::SetInt("seen_disclaimer", 1);
        FreshRun();
        ASSERT_TRUE(StepUntil([] { return UI::Screens::IngameScreen::IsOpened(); }));
        UI::Screens::IngameScreen::Close();
        calls.clear();
        Engine::GameObject* camera = Engine::GameObject::Create("Map Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        auto* mapCamera = camera->AddComponent<MapCamera>();
        mapCamera->CameraMinPositionX = -10;
        mapCamera->CameraMaxPositionX = 10;
        manager = Engine::GameObject::Create("MapManager")->AddComponent<MapManager>();
        manager->CameraMoveTime = 1;
        manager->UnlockAnimationTime = 0.5f;
    }
    // Position, status and shield flag are set before registration with no frame stepped in
    // between, so the manager meets the object with its scripted values.
    ScriptedObject* Add(const char* name, float x, Status status, bool shield = false) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->transform()->SetPosition({x, 0, 0});
        auto* scripted = object->AddComponent<ScriptedObject>();
        scripted->status = status;
        scripted->shield = shield;
        manager->RegisterMapObject(scripted);
        return scripted;
    }
    MapManager* manager = nullptr;
};

// Added out of order, the objects sort to A -2, Shield 1, B 3, C 4, D 4, Still 5, LaterShield 6.
// The first pass locks those awaiting their animation too. The animations follow, and then init
// reaches only the objects that now report Unlocked, which leaves out Still.
TEST_F(MapSequenceOrderTest, ObjectsRunLeftToRightEqualXInRegistrationOrderAndAreSetUpAfterEveryAnimation) {
    Add("C", 4, Status::UnlockAnimation);
    Add("A", -2, Status::Unlocked);
    Add("Shield", 1, Status::Locked, true);
    Add("D", 4, Status::UnlockAnimation);
    Add("LaterShield", 6, Status::Locked, true);
    Add("B", 3, Status::Unlocked);
    Add("Still", 5, Status::UnlockAnimation)->afterAnimation = Status::Locked;
    ASSERT_TRUE(StepUntil([&] { return manager->IsSequenceDone(); }, 400));
    const std::vector<std::string> expected = {
        "unlock A", "lock Shield", "unlock B", "lock C", "lock D", "lock Still", "lock LaterShield",
        "animate C at 4", "animate D at 4", "animate Still at 5",
        "init A", "init B", "init C", "init D"};
    EXPECT_EQ(calls, expected);
    EXPECT_FLOAT_EQ(MapCamera::Instance()->ChapterLockPositionX(), 1) << "the leftmost locked shield";
    // This is a separate value from the transform's x that the log records: the flights reached 4
    // and 5, beyond the chapter lock at 1, while the position here stays limited by it.
    EXPECT_FLOAT_EQ(MapCamera::Instance()->CameraPositionX, 1) << "the rightmost open object, B at 3, held by the lock";
    EXPECT_TRUE(UI::Screens::MapScreen::IsOpened());
}

// Two frames are enough because no flight or animation has to be waited for. B stays locked, so it
// gets no init call and does not draw the camera to 2.
TEST_F(MapSequenceOrderTest, WithNothingToAnimateTheScreenOpensRightAfterTheFirstFrame) {
    Add("A", 0, Status::Unlocked);
    Add("B", 2, Status::Locked);
    Step(2);
    EXPECT_TRUE(manager->IsSequenceDone());
    EXPECT_TRUE(UI::Screens::MapScreen::IsOpened());
    EXPECT_EQ(calls, (std::vector<std::string>{"unlock A", "lock B", "init A"}));
    EXPECT_FLOAT_EQ(MapCamera::Instance()->CameraPositionX, 0);
}

}  // namespace sequence_order
}  // namespace
