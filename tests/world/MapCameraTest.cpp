// The map camera on a camera of its own: the clamp and the chapter lock, drags by the
// pixel rule, the tap threshold, flights, and the fog blended between keyframes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "world/map/MapCamera.h"
#include "world/map/MapFogParameters.h"

namespace {

using Game::Map::MapCamera;
using Game::Map::MapFogParameters;

// Checks the map camera in a small scene of its own, with this recorder receiving the fog values
// in place of the real ones. The recorder keeps the last value for each name and counts the
// writes, so a test can tell a frame that wrote the fog from one that did not. Pointer input is
// fed in by hand and takes effect when a frame is stepped. Taps reach the tests through a replaced
// callback, and positions are read from the camera's transform.
class FogRecorder final : public MapFogParameters {
public:
    void SetVector(std::string_view name, Engine::Vector4 value) override { vectors[std::string(name)] = value; ++writes; }
    void SetFloat(std::string_view name, float value) override { floats[std::string(name)] = value; ++writes; }
    void SetColor(std::string_view name, Engine::Color value) override { colors[std::string(name)] = value; ++writes; }
    std::map<std::string, Engine::Vector4> vectors;
    std::map<std::string, float> floats;
    std::map<std::string, Engine::Color> colors;
    int writes = 0;
};

class MapCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Input::Reset();
        // The recorder is installed before MakeScene, which already runs a frame. The camera side
        // keeps its address, so the fixture must outlive the installation.
        MapFogParameters::Install(&fog);
        tappedBefore = MapCamera::ObjectTapped;
        // The callback captures the fixture, so TearDown has to put the earlier one back before
        // the fixture is destroyed.
        MapCamera::ObjectTapped = [this](Engine::GameObject& tapped) { taps.push_back(tapped.name()); };
        MakeScene();
    }
    // Can be called again inside a test to get a new camera. That is the way to get rid of a
    // chapter lock, which can fall but not rise.
    void MakeScene() {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::GameObject* object = Engine::GameObject::Create("Map Camera");
        object->SetTag("MainCamera");
        object->AddComponent<Engine::Camera>();
        camera = object->AddComponent<MapCamera>();
        // The expectations below are built on this range of -6 to 8.
        camera->CameraMinPositionX = -6;
        camera->CameraMaxPositionX = 8;
        // A wall in front of the camera, so that every tap hits something.
        Engine::GameObject* wall = Engine::GameObject::Create("Wall");
        wall->transform()->SetPosition({0, 0, 20});
        wall->AddComponent<Engine::BoxCollider>()->SetSize({500, 500, 1});
        Step();
        // Whatever the first frame wrote is left out of the count.
        fog.writes = 0;
    }
    void TearDown() override {
        // Callback and recorder are detached before the scene goes, so nothing that happens during
        // the reset reaches the fixture's members.
        MapCamera::ObjectTapped = tappedBefore;
        MapFogParameters::Install(nullptr);
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Input::Reset();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Runtime::Step();
    }
    float X() const { return camera->transform()->position().x; }
    // Derives the fog values from one density, so a single expected number checks several outputs.
    // Density 2 gives a height interval of 2 to 4, a distance interval of 6 to 8 and 0.2 red in
    // the upper colour.
    static MapCamera::FogKeyframe Key(float x, float density) {
        MapCamera::FogKeyframe key;
        key.KeyframeValue = x;
        // Both ends have a tangent of 1, which makes the curve a straight line: the blend equals
        // the fraction of the way to the next key.
        key.BlendCurveToNextKey = Engine::Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
        key.FogHeightInterval = {density, density * 2};
        key.FogHeightDensity = density;
        key.FogUpColor = {density / 10, 0, 0, 1};
        key.FogDistanceInteval = {density * 3, density * 4};
        key.FogDistanceDensity = density;
        return key;
    }

    FogRecorder fog;
    MapCamera* camera = nullptr;
    std::vector<std::string> taps;
    std::function<void(Engine::GameObject&)> tappedBefore;
};

TEST_F(MapCameraTest, TheClampTakesTheMinimumTheMaximumAndTheChapterLockAsOneChain) {
    struct Case {
        float lock;
        float value;
        float expected;
    };
    // The bounds are tried one after another and the first that applies wins. With the lock at
    // 3.5, a value of 5 is under the maximum and falls to 3.5, but 9 is over the maximum and
    // becomes 8 without reaching the lock.
    const Case cases[] = {
        {MapCamera::NO_CHAPTER_LOCK, 10, 8}, {MapCamera::NO_CHAPTER_LOCK, -7, -6}, {MapCamera::NO_CHAPTER_LOCK, 2, 2},
        {3.5f, 5, 3.5f},  {3.5f, 3, 3},  {3.5f, -9, -6},
        // Past the maximum in one step the chain stops at the maximum.
        {3.5f, 9, 8},
    };
    for (const Case& c : cases) {
        // A fresh scene for each row, since a lock set by an earlier one could not be lifted.
        MakeScene();
        if (c.lock != MapCamera::NO_CHAPTER_LOCK) MapCamera::SetCameraChapterLockPositionX(c.lock);
        MapCamera::SetCameraPositionX(c.value);
        EXPECT_FLOAT_EQ(X(), c.expected) << c.lock << " " << c.value;
        EXPECT_FLOAT_EQ(camera->CameraPositionX, c.expected);
    }
}

TEST_F(MapCameraTest, TheChapterLockOnlyFallsAndDoesNotMoveTheCamera) {
    MapCamera::SetCameraPositionX(7);
    // The locks 5, 3 and 4 leave 3, because the later 4 is higher and is ignored. The camera stays
    // at 7, beyond the lock, until its position is next set.
    for (float lock : {5.0f, 3.0f, 4.0f}) MapCamera::SetCameraChapterLockPositionX(lock);
    EXPECT_FLOAT_EQ(camera->ChapterLockPositionX(), 3);
    EXPECT_FLOAT_EQ(X(), 7);
    MapCamera::SetLastCameraPositionX(6);  // below the current X: ignored
    EXPECT_FLOAT_EQ(X(), 7);
    MapCamera::SetLastCameraPositionX(7.5f);
    // 7.5 is above the current 7 and is accepted, then the clamp brings it down to the lock at 3.
    EXPECT_FLOAT_EQ(X(), 3);
}

TEST_F(MapCameraTest, StaticOperationsWithoutACameraDoNothing) {
    Engine::Runtime::Reset();
    Engine::SceneManager::Reset();
    EXPECT_EQ(MapCamera::Instance(), nullptr);
    // There is nothing to compare after these calls; the test passes if they return without a
    // camera to act on.
    MapCamera::SetCameraPositionX(3);
    MapCamera::SetCameraChapterLockPositionX(1);
    MapCamera::AnimateToPositionX(0, 3, true);
}

TEST_F(MapCameraTest, ADragMovesOneUnitPerHundredPixelsButNotOnThePressOrReleaseFrame) {
    MapCamera::SetCameraPositionX(0);
    Engine::Input::FeedPointerPress({500, 300});
    Step();
    EXPECT_FLOAT_EQ(X(), 0) << "the press frame";
    EXPECT_TRUE(camera->IsMouseDown());
    Engine::Input::FeedPointerMove({400, 300});
    Step();
    // The move from 500 to 400 is 100 pixels, so X becomes 1. The next one, to 150, adds 250
    // pixels and 2.5 units. The release lies another 150 pixels on and would add 1.5 if that frame
    // counted.
    EXPECT_FLOAT_EQ(X(), 1) << "finger 100 px left: camera 1 unit right";
    Engine::Input::FeedPointerMove({150, 300});
    Step();
    EXPECT_FLOAT_EQ(X(), 3.5f);
    Engine::Input::FeedPointerRelease({0, 300});
    Step();
    EXPECT_FLOAT_EQ(X(), 3.5f) << "the release frame";
    EXPECT_TRUE(taps.empty());
    // A drag past the maximum stops there, one past the chapter lock at the lock.
    for (float lock : {MapCamera::NO_CHAPTER_LOCK, 5.0f}) {
        if (lock != MapCamera::NO_CHAPTER_LOCK) MapCamera::SetCameraChapterLockPositionX(lock);
        MapCamera::SetCameraPositionX(0);
        Engine::Input::FeedPointerPress({1500, 300});
        Step();
        // Without a lock the drag is 1500 pixels, or 15 units, and stops at 8. With the lock it is
        // 700 pixels, or 7 units, chosen to lie between the lock at 5 and the maximum at 8; a
        // longer one would stop at the maximum instead.
        Engine::Input::FeedPointerMove({lock == MapCamera::NO_CHAPTER_LOCK ? 0.0f : 800.0f, 300});
        Step();
        Engine::Input::FeedPointerRelease({0, 300});
        Step();
        EXPECT_FLOAT_EQ(X(), lock == MapCamera::NO_CHAPTER_LOCK ? 8 : 5);
    }
}

TEST_F(MapCameraTest, APressReleasedWithinTwentyPixelsIsATapAtThePressPoint) {
    struct Case {
        Engine::Vector2 release;
        bool tap;
    };
    // The limit includes 20 pixels: 120 and 80 still count as taps from 100, while 121 does not.
    // Each row moves along one axis at most.
    const Case cases[] = {{{100, 100}, true}, {{120, 100}, true}, {{100, 80}, true}, {{121, 100}, false}, {{100, 121}, false}};
    for (const Case& c : cases) {
        taps.clear();
        Engine::Input::FeedPointerPress({100, 100});
        Step();
        Engine::Input::FeedPointerRelease(c.release);
        Step();
        EXPECT_EQ(taps.size(), c.tap ? 1u : 0u) << c.release.x << "," << c.release.y;
        EXPECT_FALSE(camera->IsMouseDown());
    }
}

TEST_F(MapCameraTest, AFlightIsNotClampedAndLocksControlUntilASecondAfterItsMove) {
    MapCamera::SetCameraPositionX(0);
    Engine::Input::FeedPointerPress({500, 300});
    Step();
    ASSERT_TRUE(camera->IsMouseDown());
    MapCamera::AnimateToPositionX(0, 12, false);
    EXPECT_TRUE(camera->IsControlLocked());
    EXPECT_FALSE(camera->IsMouseDown()) << "the press in progress is dropped";
    // Long enough for the move to end, but not for the second of lock that follows it.
    Step(35);
    EXPECT_NEAR(X(), 12, 1e-4) << "past the maximum: the flight sets the position directly";
    // The flight bypasses the setter, so this field keeps the last clamped value while the
    // transform stands at 12.
    EXPECT_FLOAT_EQ(camera->CameraPositionX, 0);
    // Still locked: a drag and a tap are ignored.
    Engine::Input::FeedPointerRelease({300, 300});
    Step();
    // Without the lock, a press and release at the same point would count as a tap on the wall.
    Engine::Input::FeedPointerPress({100, 100});
    Step();
    Engine::Input::FeedPointerRelease({100, 100});
    Step();
    EXPECT_TRUE(taps.empty());
    EXPECT_NEAR(X(), 12, 1e-4);
    Step(30);
    EXPECT_FALSE(camera->IsControlLocked());
    // A later drag starts from the actual X and passes the clamp again.
    Engine::Input::FeedPointerPress({500, 300});
    Step();
    Engine::Input::FeedPointerMove({499, 300});
    Step();
    // One pixel to the left asks for 12.01, which is clamped to 8. Had the drag started from the
    // stored CameraPositionX of 0, the result would be 0.01.
    EXPECT_FLOAT_EQ(X(), 8);
}

TEST_F(MapCameraTest, TheFogBlendsBetweenKeyframesAndStaysBeyondTheLast) {
    camera->FogKeyframes = {Key(0, 1), Key(10, 3)};
    struct Case {
        float x;
        bool writes;
        float density;
        int keyframe;
    };
    // Between the keys at 0 and 10 the density runs from 1 to 3: X 5 is halfway and gives 2, X 2.5
    // a quarter and gives 1.5. X -3 keeps the first key's values. At 12, past the last key, the
    // index moves to 1 and nothing is written. No row repeats the X before it, since a frame
    // without a move writes nothing.
    const Case cases[] = {{5, true, 2, 0}, {0, true, 1, 0}, {-3, true, 1, 0}, {2.5f, true, 1.5f, 0}, {10, true, 3, 0},
                          {12, false, 0, 1}};
    for (const Case& c : cases) {
        // Assigning a new recorder replaces the contents but not the address, so the installed
        // pointer remains valid.
        fog = FogRecorder();
        // The transform is set directly, past the clamp, which lets the rows go beyond the maximum
        // of 8.
        camera->transform()->SetPosition({c.x, 0, 0});
        Step();
        EXPECT_EQ(camera->UseKeyframeID, c.keyframe) << c.x;
        if (!c.writes) {
            EXPECT_EQ(fog.writes, 0) << c.x;
            continue;
        }
        // One complete write is two intervals, two powers and four colours.
        ASSERT_EQ(fog.writes, 8) << c.x;
        EXPECT_FLOAT_EQ(fog.floats["_GlobalFogHeightPower"], c.density) << c.x;
        EXPECT_FLOAT_EQ(fog.floats["_GlobalFogDistancePower"], c.density);
        const Engine::Vector4 height = fog.vectors["_GlobalFogHeightInterval"];
        EXPECT_FLOAT_EQ(height.x, c.density);
        EXPECT_FLOAT_EQ(height.y, c.density * 2);
        EXPECT_FLOAT_EQ(height.z, 0);
        EXPECT_FLOAT_EQ(height.w, 0);
        EXPECT_FLOAT_EQ(fog.vectors["_GlobalFogDistanceInterval"].y, c.density * 4);
        EXPECT_FLOAT_EQ(fog.colors["_GlobalFogUpColor"].r, c.density / 10);
        for (const char* name : {"_GlobalFogDownColor", "_GlobalFogCloseColor", "_GlobalFogFarColor"})
            EXPECT_TRUE(fog.colors.count(name)) << name;
    }
    // A frame without a move writes nothing; one keyframe alone never writes.
    fog = FogRecorder();
    Step();
    EXPECT_EQ(fog.writes, 0);
    camera->FogKeyframes = {Key(0, 1)};
    // The camera is moved on purpose, so the missing writes come from the single key and not from
    // standing still.
    camera->transform()->SetPosition({4, 0, 0});
    Step();
    EXPECT_EQ(fog.writes, 0);
}

}  // namespace
