/*
 * Exercises the level camera, first its plain sums for panning and release speed, then a whole rig
 * of pivot, spring holder and camera inside a started level. The rig tests feed pointer or touch
 * events, or call the camera's static functions, then step the engine with Frames and read back
 * position, distance, angle or state. Fed input shows its effect after a frame has run, so the
 * order of feeding and stepping is part of each gesture. Frames are a thirtieth of a second long,
 * which the expected speeds and delays rely on.
 */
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

// Compares component by component; speeds in the thousands need a wider eps than the default,
// which suits positions.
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
    // The expected values fit 18 units per unit of delta, times a factor rising evenly from 0.5 at
    // distance 8 to 1 at distance 14. The last case is 0.2 * 18 * 0.5 for height * 0.75 at
    // distance 11 = 1.35, turned from Z to X by the yaw. The result is the world's movement; the
    // rig tests see the pivot go the opposite way.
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
    // The 5 px moved are divided by 0.01 s, not by the frame's 0.033 s, which gives 500 px/s,
    // below the cap.
    ExpectNear(LevelCamera::ReleaseSpeed({103, 104, 0}, {100, 100, 0}, 1.0f / 30.0f), {300, 400, 0}, 1e-2f);
    // A short frame counts as itself.
    ExpectNear(LevelCamera::ReleaseSpeed({101, 100, 0}, {100, 100, 0}, 0.005f), {200, 0, 0}, 1e-2f);
}

// Builds the hierarchy the camera code works on: the pivot moves over the level, the holder below
// it carries the tilt, and the camera below that sits back along local Z by the zoom distance.
class LevelCameraRig : public ActorsTest::ActorsFixture {
protected:
    // Set in SetUp and never deleted by this fixture.
    LevelCamera* rig = nullptr;
    Engine::Transform* holder = nullptr;
    Engine::Camera* camera = nullptr;

    void SetUp() override {
        ActorsFixture::SetUp();
        // Clears stored settings such as the tilt switch, so that a test starts from the defaults.
        Engine::Preferences::DeleteAll();
        // The width of 10 puts the pivot's X limits at 0 and 9, which the edge tests expect.
        StartLevel(10, 8);
        auto* pivot = Engine::GameObject::Create("LevelCamera");
        auto* holderObject = Engine::GameObject::Create("CameraSpringHolder", pivot->transform());
        auto* cameraObject = Engine::GameObject::Create("Camera", holderObject->transform());
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        // Distance 11 lies midway between the 8 and 14 used as zoomed in and zoomed out, leaving
        // room to zoom both ways.
        cameraObject->transform()->SetLocalPosition({0, 0, -11});
        holder = holderObject->transform();
        rig = pivot->AddComponent<LevelCamera>();
        rig->Camera = camera;
        rig->CameraSpringHolder = holder;
        holder->SetLocalEulerAngles({rig->SkewAngleDefault, 0, 0});  // what the rig's wake does in a scene
        pivot->transform()->SetPosition({5, 0, 4});
    }
    void TearDown() override {
        // Input and preferences are reached through static calls and would outlast the fixture, so
        // they are cleared before the base class tears down.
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
    // At 14.2 a step out is refused and leaves the distance alone, while a step in still works;
    // 100 units of zoom are 1.0 of distance.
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
    // The release frame already decays the capped speed once: 2000 * 29/30 is about 1933 px/s.
    EXPECT_NEAR(rig->DragSpeed().Magnitude(), 2000.0f * (1.0f - dt), 0.5f);

    float previous = rig->DragSpeed().Magnitude();
    int frames = 0;
    const float x0 = rig->transform()->position().x;
    // Each frame keeps 29/30 of the speed, so falling from 1933 to about 0.3 px/s takes some 260
    // frames; the limit of 1000 keeps a speed that does not decay from hanging the test.
    while (rig->DragSpeed().SqrMagnitude() > 0.1f && frames < 1000) {
        Frames(1);
        ++frames;
        // The tolerance has a part relative to the speed and a fixed part, since rounding errors
        // shrink with the value but not down to zero.
        EXPECT_NEAR(rig->DragSpeed().Magnitude(), previous * (1.0f - dt), previous * 1e-4f + 1e-3f);
        previous = rig->DragSpeed().Magnitude();
    }
    EXPECT_LT(frames, 1000);
    // Dragging right moves the world right: the pivot goes left (less X), until the edge.
    EXPECT_LT(rig->transform()->position().x, x0);
    const Vector3 stopped = rig->transform()->position();
    Frames(3);
    // Exact equality: once the speed is this low, the pivot must not creep on at all.
    EXPECT_EQ(rig->transform()->position().x, stopped.x);
}

TEST_F(LevelCameraRig, ADragPastTheEdgeLeavesThePivotOnTheEdgeTile) {
    Frames(1);
    Engine::Input::FeedPointerPress({100, 500});
    Frames(1);
    Engine::Input::FeedPointerMove({1900, 500});  // the world to the right: the pivot to the left
    Frames(1);
    // Compared exactly, because the pivot has to land on the limit itself and not merely near it.
    EXPECT_EQ(rig->transform()->position().x, 0.0f);
    Engine::Input::FeedPointerMove({100, 500});
    Frames(1);
    Engine::Input::FeedPointerMove({-3000, 500});
    Frames(1);
    EXPECT_EQ(rig->transform()->position().x, 9.0f);  // W - 1
}

TEST_F(LevelCameraRig, OneFingerPansAndCoastsAsTheMouseDoes) {
    struct Case {
        const char* name;
        bool finger;
    };
    const Case cases[] = {{"the mouse", false}, {"one finger", true}};
    Vector3 ends[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        // Both runs share one rig, so the pivot goes back to the same start or the end positions
        // could not be compared.
        rig->transform()->SetPosition({5, 0, 4});
        const bool finger = cases[i].finger;
        // Sends the same gesture either as touch 3 or as the mouse; for the mouse, a phase other
        // than Began and Moved counts as a release.
        auto feed = [finger](Engine::TouchPhase phase, Engine::Vector2 at) {
            if (finger) Engine::Input::FeedTouch(3, phase, at);
            else if (phase == Engine::TouchPhase::Began) Engine::Input::FeedPointerPress(at);
            else if (phase == Engine::TouchPhase::Moved) Engine::Input::FeedPointerMove(at);
            else Engine::Input::FeedPointerRelease(at);
        };
        Frames(1);
        feed(Engine::TouchPhase::Began, {900, 500});
        Frames(1);
        EXPECT_TRUE(rig->IsDragging());
        feed(Engine::TouchPhase::Moved, {1000, 560});
        Frames(1);
        // Slowing down before the release keeps the coast short: the last 1 px counts as 100 px/s,
        // about 97 after the first decay, which passes the check for 50 below.
        feed(Engine::TouchPhase::Moved, {1002, 560});
        Frames(1);
        feed(Engine::TouchPhase::Ended, {1003, 560});
        Frames(1);
        EXPECT_FALSE(rig->IsDragging());
        EXPECT_GT(rig->DragSpeed().Magnitude(), 50.0f);
        for (int frame = 0; frame < 600 && rig->DragSpeed().SqrMagnitude() > 0.1f; ++frame) Frames(1);
        ends[i] = rig->transform()->position();
        EXPECT_LT(ends[i].x, 5.0f);
        // If both runs ended clamped at X 0, they would agree even with different coasting.
        EXPECT_GT(ends[i].x, 0.0f) << "short of the edge";
        EXPECT_LT(ends[i].z, 4.0f);
    }
    ExpectNear(ends[1], ends[0]);
}

// Two fingers 'spread' px apart on a line, landing together, held one frame, then moved
// apart or together by 10 px a frame.
TEST_F(LevelCameraRig, APinchZoomsThreeHundredthsPerPixelOfSpreadUpToItsLimits) {
    struct Case {
        const char* name;
        float startDistance, fromSpread, toSpread, endDistance;
    };
    // Each 10 px step changes the distance by 0.3. Spreading from 100 to 150 is five steps, 11.0 -
    // 1.5 = 9.5. From 13.05 four steps outward reach 14.25, and the remaining 26 are refused.
    const Case cases[] = {
        {"apart: closer", 11.0f, 100, 150, 9.5f},
        {"together: farther", 11.0f, 200, 150, 12.5f},
        {"apart past the near limit", 10.9f, 100, 400, 7.9f},    // the step at 8.2 ends at 7.9
        {"together past the far limit", 13.05f, 400, 100, 14.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDistance(c.startDistance);
        Frames(1);
        // Places the fingers half the spread to either side of X 900, so their midpoint stays put
        // while they move.
        auto at = [](int finger, float spread) { return Engine::Vector2{900 + (finger == 1 ? -0.5f : 0.5f) * spread, 500}; };
        Engine::Input::FeedTouch(1, Engine::TouchPhase::Began, at(1, c.fromSpread));
        Engine::Input::FeedTouch(2, Engine::TouchPhase::Began, at(2, c.fromSpread));
        Frames(2);
        const float step = c.toSpread > c.fromSpread ? 10.0f : -10.0f;
        // The sign of the step picks the end test, so one loop serves both directions and includes
        // toSpread itself.
        for (float spread = c.fromSpread + step; step > 0 ? spread <= c.toSpread : spread >= c.toSpread; spread += step) {
            Engine::Input::FeedTouch(1, Engine::TouchPhase::Moved, at(1, spread));
            Engine::Input::FeedTouch(2, Engine::TouchPhase::Moved, at(2, spread));
            Frames(1);
            // Holds even after a limit has been reached: the state follows the fingers, not
            // whether the distance still changes.
            EXPECT_TRUE(rig->IsZooming());
        }
        EXPECT_NEAR(rig->CameraDistance(), c.endDistance, 1e-3f);
        Engine::Input::FeedTouch(1, Engine::TouchPhase::Ended, at(1, c.toSpread));
        Engine::Input::FeedTouch(2, Engine::TouchPhase::Ended, at(2, c.toSpread));
        // Gives the zoom state time to end, and shows that no pan or coast follows the lifted
        // fingers.
        Frames(5);
        EXPECT_FALSE(rig->IsZooming());
        // A pinch does not pan, neither while it lasts nor when both fingers lift.
        ExpectNear(rig->transform()->position(), {5, 0, 4});
    }
}

TEST_F(LevelCameraRig, AFingerLeftFromAPinchPansOnWithoutAJump) {
    Frames(1);
    Engine::Input::FeedTouch(1, Engine::TouchPhase::Began, {800, 500});
    Frames(1);
    Engine::Input::FeedTouch(2, Engine::TouchPhase::Began, {1000, 500});
    Frames(1);
    Engine::Input::FeedTouch(2, Engine::TouchPhase::Moved, {1100, 500});
    Frames(1);
    // The finger that landed first lifts, so the drag has to carry on with the second one.
    Engine::Input::FeedTouch(1, Engine::TouchPhase::Ended, {800, 500});
    Frames(2);
    ExpectNear(rig->transform()->position(), {5, 0, 4});
    EXPECT_TRUE(rig->IsDragging());
    // The origin must be where finger 2 is now. Had it stayed at finger 1's X of 800, the next pan
    // would include the 300 px between them.
    ExpectNear(rig->DragOrigin(), {1100, 500, 0});

    // The finger left pans from where it is: 100 px to the right moves the pivot left.
    Engine::Input::FeedTouch(2, Engine::TouchPhase::Moved, {1200, 500});
    Frames(1);
    EXPECT_LT(rig->transform()->position().x, 5.0f);
    EXPECT_NEAR(rig->transform()->position().z, 4.0f, 1e-4f);
}

TEST_F(LevelCameraRig, TheTiltFollowsTheSettingOnlyWhenTurningOn) {
    Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SETTING_CAMERA_TILT, 0);
    LevelCamera::SetCameraSkewMode(true, false);
    // With the setting at 0, the request to turn on is ignored.
    EXPECT_FALSE(rig->IsSkewModeEnabled());

    Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SETTING_CAMERA_TILT, 1);
    LevelCamera::SetCameraSkewMode(true, false);
    EXPECT_TRUE(rig->IsSkewModeEnabled());
    Frames(30);  // the delay: still at the default angle
    EXPECT_NEAR(holder->localEulerAngles().x, 50.0f, 0.01f);
    // After 1 s of delay the turn from 50 to 65 degrees takes up to another second; the 31st frame
    // leaves room for rounding.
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
    // No frame has run yet, so the jump and its clamp from 20 to 9 happen inside the call.
    EXPECT_EQ(rig->transform()->position().x, 9.0f);

    // Back to X 5, so that the target at 15 is exactly 10 units away.
    rig->transform()->SetPosition({5, 0, 4});
    EXPECT_FLOAT_EQ(LevelCamera::GetFocusTime({15, 0, 4}), 1.0f);
    LevelCamera::FocusOn({15, 0, 4}, 7.0f);  // whatever time is asked: 10 units at 10 per second
    Frames(15);
    EXPECT_GT(rig->transform()->position().x, 5.0f);
    EXPECT_LT(rig->transform()->position().x, 15.0f);
    Frames(16);
    // The 31 frames cover the 1 s glide, not the 7 s asked for, and X 15 lies beyond the edge at 9
    // that the jump was held to.
    EXPECT_NEAR(rig->transform()->position().x, 15.0f, 1e-3f);
}

TEST_F(LevelCameraRig, TheFlyInLocksForThreeSecondsAndResetUnlocks) {
    LevelCamera::StartCinematics({3, 0, 3});
    EXPECT_TRUE(LevelCamera::IsCameraLocked());
    // 89 frames are just under 3 s and the three after them pass it, so the unlocking is pinned to
    // within a few frames.
    Frames(89);
    EXPECT_TRUE(LevelCamera::IsCameraLocked());
    Frames(3);
    EXPECT_FALSE(LevelCamera::IsCameraLocked());

    // Locks by hand, without a fly-in that would unlock by itself, so the unlocking can be put
    // down to Reset.
    LevelCamera::SetCameraLock(true);
    LevelCamera::Reset();
    EXPECT_FALSE(LevelCamera::IsCameraLocked());
}

TEST_F(LevelCameraRig, ThePivotFollowsItsTilesHeightAFifteenthAFrame) {
    // Raises the tile under the pivot at X 5, Z 4; the 10 is the level's width, needed to turn the
    // position into an id.
    Level().ChangeGridPointHeight(Utils::TilePos::GetTileId(5, 4, 10), 3.0f, "point");
    Frames(1);
    EXPECT_NEAR(rig->transform()->position().y, 0.2f, 1e-5f);
    Frames(1);
    // Each frame closes a fifteenth of the gap that is left: 3.0 / 15 = 0.2 first, then 2.8 / 15
    // more, so the steps keep shrinking.
    EXPECT_NEAR(rig->transform()->position().y, 0.2f + 2.8f / 15.0f, 1e-5f);
}

}  // namespace
