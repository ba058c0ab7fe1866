#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "actors/camera/LevelCamera.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "frame/Constants.h"
#include "tests/actors/ActorsTestSupport.h"

namespace {

using Game::Level::LevelCamera;
using Engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(LevelCameraSums, PanDragsTheWorldByTheRigsYawWithScreenHeightCountingHalf) {
    struct Case {
        Engine::Vector2 delta;
        float yaw, distance;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0.1f, 0.0f}, 0.0f, 8.0f, {0.9f, 0, 0}},    // fully zoomed in: half speed
        {{0.1f, 0.0f}, 0.0f, 14.0f, {1.8f, 0, 0}},   // fully out: full speed
        {{0.0f, 0.2f}, 0.0f, 14.0f, {0, 0, 1.8f}},   // screen height counts half
        {{0.1f, 0.0f}, 90.0f, 14.0f, {0, 0, -1.8f}},  // the rig turned a quarter
        {{0.0f, 0.2f}, 90.0f, 11.0f, {1.35f, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " distance " << c.distance);
        ExpectNear(LevelCamera::PanTranslation(c.delta, c.yaw, c.distance), c.expected);
    }
}

TEST(LevelCameraSums, TheReleaseSpeedCountsAtMostAHundredthOfASecondAndIsCapped) {
    // A 30 px flick in a 1/30 s frame: 3000 px/s, capped at 2000, same direction.
    ExpectNear(LevelCamera::ReleaseSpeed({130, 100, 0}, {100, 100, 0}, 1.0f / 30.0f), {2000, 0, 0}, 1e-2f);
    ExpectNear(LevelCamera::ReleaseSpeed({103, 104, 0}, {100, 100, 0}, 1.0f / 30.0f), {300, 400, 0}, 1e-2f);
    // A short frame counts as itself.
    ExpectNear(LevelCamera::ReleaseSpeed({101, 100, 0}, {100, 100, 0}, 0.005f), {200, 0, 0}, 1e-2f);
}

class LevelCameraRig : public ActorsTest::ActorsFixture {
protected:
    LevelCamera* rig = nullptr;
    Engine::Transform* holder = nullptr;
    Engine::Camera* camera = nullptr;

    void SetUp() override {
        ActorsFixture::SetUp();
        Engine::Preferences::DeleteAll();
        StartLevel(10, 8);
        auto* pivot = Engine::GameObject::Create("LevelCamera");
        auto* holderObject = Engine::GameObject::Create("CameraSpringHolder", pivot->transform());
        auto* cameraObject = Engine::GameObject::Create("Camera", holderObject->transform());
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        cameraObject->transform()->SetLocalPosition({0, 0, -11});
        holder = holderObject->transform();
        rig = pivot->AddComponent<LevelCamera>();
        rig->Camera = camera;
        rig->CameraSpringHolder = holder;
        holder->SetLocalEulerAngles({rig->SkewAngleDefault, 0, 0});  // what the rig's wake does in a scene
        pivot->transform()->SetPosition({5, 0, 4});
    }
    void TearDown() override {
        Engine::Input::Reset();
        Engine::Preferences::DeleteAll();
        ActorsFixture::TearDown();
    }
    void SetDistance(float d) { camera->transform()->SetLocalPosition({0, 0, -d}); }
};

TEST_F(LevelCameraRig, ZoomStepsAreRefusedOnlyBeyondTheirLimit) {
    holder->SetLocalEulerAngles({50, 0, 0});
    camera->transform()->LookAt(rig->transform()->position());
    SetDistance(14.2f);
    camera->transform()->LookAt(rig->transform()->position());
    EXPECT_FALSE(rig->ZoomCamera(-100));
    EXPECT_NEAR(rig->CameraDistance(), 14.2f, 1e-4f);
    EXPECT_TRUE(rig->ZoomCamera(100));
    EXPECT_NEAR(rig->CameraDistance(), 13.2f, 1e-3f);

    // At 8.0 a step in is still taken (the limit is tested before the step), then no more.
    SetDistance(8.0f);
    camera->transform()->LookAt(rig->transform()->position());
    EXPECT_TRUE(rig->ZoomCamera(100));
    EXPECT_NEAR(rig->CameraDistance(), 7.0f, 1e-3f);
    EXPECT_FALSE(rig->ZoomCamera(100));
}

TEST_F(LevelCameraRig, AFlickCoastsWithItsSpeedDecayingEachFrameUntilItStops) {
    Frames(1);
    Engine::Input::FeedPointerPress({900, 500});
    Frames(1);
    EXPECT_TRUE(rig->IsDragging());
    Engine::Input::FeedPointerMove({930, 500});
    Frames(1);
    Engine::Input::FeedPointerRelease({960, 500});
    Frames(1);
    EXPECT_FALSE(rig->IsDragging());
    // 30 px in the last frame: capped at 2000 px/s, then one frame of decay already.
    const float dt = 1.0f / 30.0f;
    EXPECT_NEAR(rig->DragSpeed().Magnitude(), 2000.0f * (1.0f - dt), 0.5f);

    float previous = rig->DragSpeed().Magnitude();
    int frames = 0;
    const float x0 = rig->transform()->position().x;
    while (rig->DragSpeed().SqrMagnitude() > 0.1f && frames < 1000) {
        Frames(1);
        ++frames;
        EXPECT_NEAR(rig->DragSpeed().Magnitude(), previous * (1.0f - dt), previous * 1e-4f + 1e-3f);
        previous = rig->DragSpeed().Magnitude();
    }
    EXPECT_LT(frames, 1000);
    // Dragging right moves the world right: the pivot goes left (less X), until the edge.
    EXPECT_LT(rig->transform()->position().x, x0);
    const Vector3 stopped = rig->transform()->position();
    Frames(3);
    EXPECT_EQ(rig->transform()->position().x, stopped.x);
}

TEST_F(LevelCameraRig, ADragPastTheEdgeLeavesThePivotOnTheEdgeTile) {
    Frames(1);
    Engine::Input::FeedPointerPress({100, 500});
    Frames(1);
    Engine::Input::FeedPointerMove({1900, 500});  // the world to the right: the pivot to the left
    Frames(1);
    EXPECT_EQ(rig->transform()->position().x, 0.0f);
    Engine::Input::FeedPointerMove({100, 500});
    Frames(1);
    Engine::Input::FeedPointerMove({-3000, 500});
    Frames(1);
    EXPECT_EQ(rig->transform()->position().x, 9.0f);  // W - 1
}

TEST_F(LevelCameraRig, TheTiltFollowsTheSettingOnlyWhenTurningOn) {
    Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SETTING_CAMERA_TILT, 0);
    LevelCamera::SetCameraSkewMode(true, false);
    EXPECT_FALSE(rig->IsSkewModeEnabled());

    Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SETTING_CAMERA_TILT, 1);
    LevelCamera::SetCameraSkewMode(true, false);
    EXPECT_TRUE(rig->IsSkewModeEnabled());
    Frames(30);  // the delay: still at the default angle
    EXPECT_NEAR(holder->localEulerAngles().x, 50.0f, 0.01f);
    Frames(31);
    EXPECT_NEAR(holder->localEulerAngles().x, 65.0f, 0.01f);

    // Switched off meanwhile: turning off still tilts back, without delay, over 1 s.
    Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SETTING_CAMERA_TILT, 0);
    LevelCamera::SetCameraSkewMode(false, false);
    EXPECT_FALSE(rig->IsSkewModeEnabled());
    Frames(31);
    EXPECT_NEAR(holder->localEulerAngles().x, 50.0f, 0.01f);
}

TEST_F(LevelCameraRig, FocusJumpsAndClampsAtTimeZeroElseGlidesAtItsOwnSpeedUnclamped) {
    LevelCamera::FocusOn({20, 0, 4}, 0.0f);
    EXPECT_EQ(rig->transform()->position().x, 9.0f);

    rig->transform()->SetPosition({5, 0, 4});
    EXPECT_FLOAT_EQ(LevelCamera::GetFocusTime({15, 0, 4}), 1.0f);
    LevelCamera::FocusOn({15, 0, 4}, 7.0f);  // whatever time is asked: 10 units at 10 per second
    Frames(15);
    EXPECT_GT(rig->transform()->position().x, 5.0f);
    EXPECT_LT(rig->transform()->position().x, 15.0f);
    Frames(16);
    EXPECT_NEAR(rig->transform()->position().x, 15.0f, 1e-3f);
}

TEST_F(LevelCameraRig, TheFlyInLocksForThreeSecondsAndResetUnlocks) {
    LevelCamera::StartCinematics({3, 0, 3});
    EXPECT_TRUE(LevelCamera::IsCameraLocked());
    Frames(89);
    EXPECT_TRUE(LevelCamera::IsCameraLocked());
    Frames(3);
    EXPECT_FALSE(LevelCamera::IsCameraLocked());

    LevelCamera::SetCameraLock(true);
    LevelCamera::Reset();
    EXPECT_FALSE(LevelCamera::IsCameraLocked());
}

TEST_F(LevelCameraRig, ThePivotFollowsItsTilesHeightAFifteenthAFrame) {
    Level().ChangeGridPointHeight(Utils::TilePos::GetTileId(5, 4, 10), 3.0f, "point");
    Frames(1);
    EXPECT_NEAR(rig->transform()->position().y, 0.2f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(rig->transform()->position().y, 0.2f + 2.8f / 15.0f, 1e-5f);
}

}  // namespace
