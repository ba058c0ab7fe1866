/*
 * Checks a strategy camera rig in two layers. The first tests call its pinch and pan sums directly
 * on a default rig, without a scene. The rest build the rig's chain of objects (root, pan, angle,
 * camera), feed touches, keys and wheel turns into the static input, step the runtime and read
 * back the target distance, the pan position, the rotation and the log. Input has to be fed before
 * the step that is meant to see it, and both input and runtime are reset after each test because
 * they outlive the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/camera/RtsPlayerCamera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector3;
using Game::Level::RtsPlayerCamera;

TEST(RtsPlayerCameraSums, APinchOf720PxReachesTheFarOrTheNearDistance) {
    const RtsPlayerCamera rig;  // near 10, far 50
    struct Case {
        float start, spread, expected;
    };
    // The spread covers a share of the way left from the start to the end it heads for, with 720
    // px being all of it. From 10, 360 px goes half of the 40 units to the far end and gives 30;
    // from 30, -360 px goes half of the 20 units to the near end and gives 20, not 10.
    const Case cases[] = {
        {10, 720, 50}, {10, 360, 30}, {10, 1440, 50},  // spreading moves away, never past the far end
        {30, -360, 20}, {50, -720, 10}, {30, 0, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " spread " << c.spread);
        EXPECT_NEAR(rig.PinchDistance(c.start, c.spread), c.expected, 1e-4f);
    }
}

TEST(RtsPlayerCameraSums, AFullWidthDragPansTenUnitsNearAndSixtyFar) {
    const RtsPlayerCamera rig;
    struct Case {
        float cameraZ, expectedX;
    };
    // The width of a full drag grows in a straight line with the camera's distance: 10 units at 10
    // and 60 at 50, so 35 at 30. The sign is negative because the target moves against the drag.
    const Case cases[] = {{-10, -10}, {-30, -35}, {-50, -60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera z " << c.cameraZ);
        const Vector3 target = rig.PanTarget({0, 0, 0}, {1, 0, 0}, c.cameraZ);
        EXPECT_NEAR(target.x, c.expectedX, 1e-4f);
        EXPECT_NEAR(target.y, 0.0f, 1e-6f);
    }
    // Half a width at distance 10 is 5 units, taken from the starting y of 3: 3 - 5 = -2.
    EXPECT_NEAR(rig.PanTarget({2, 3, 0}, {0, 0.5f, 0}, -10).y, -2.0f, 1e-4f);  // from the pan start
}

class RtsPlayerCameraRig : public testing::Test {
protected:
    RtsPlayerCamera* rig = nullptr;
    Engine::Transform* pan = nullptr;
    Engine::Transform* angle = nullptr;
    Engine::Camera* camera = nullptr;
    std::vector<std::pair<Engine::LogType, std::string>> lines;
    // Needed to remove the listener, whose lambda holds this fixture's address and must not
    // outlive it.
    Engine::Log::Token token = 0;

    void SetUp() override {
        Engine::Runtime::Reset();
        Engine::Runtime::SetFixedDelta(1.0f / 30.0f);
        // The width of 800 px sets the scale of the pan tests: an 80 px drag is a tenth of the
        // screen, one unit at distance 10.
        Engine::Device::SetScreen(800, 600, 160);
        // Added before the rig exists, so that the lines it writes while starting are caught too.
        token = Engine::Log::AddListener(
            [this](const std::string& m, const std::string&, Engine::LogType t) { lines.emplace_back(t, m); });
        auto* root = Engine::GameObject::Create("RtsCamera");
        auto* panObject = Engine::GameObject::Create("Pan", root->transform());
        auto* angleObject = Engine::GameObject::Create("Angle", panObject->transform());
        auto* cameraObject = Engine::GameObject::Create("Camera", angleObject->transform());
        camera = cameraObject->AddComponent<Engine::Camera>();
        // Set before the first step, because the rig takes its starting distance from here: z -10
        // becomes a distance of 10.
        cameraObject->transform()->SetLocalPosition({0, 0, -10});
        pan = panObject->transform();
        angle = angleObject->transform();
        rig = root->AddComponent<RtsPlayerCamera>();
        // The references have to be in place before the first step, in which the rig starts.
        rig->CameraRootGO = root;
        rig->CameraPanGO = pan;
        rig->CameraAngleGO = angle;
        rig->MainCamera = camera;
        Frames(1);  // the rig starts
    }
    void TearDown() override {
        Engine::Log::RemoveListener(token);
        Input::Reset();
        Engine::Runtime::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Runtime::Step();
    }
    // Matches the whole text, not a part of it, and ignores the line's type.
    bool Logged(const std::string& text) const {
        for (const auto& [type, message] : lines)
            if (message == text) return true;
        return false;
    }
    // Folds the angle into the range above -180 up to 180, so that a heading just short of a full
    // circle compares as nearly zero: 359.99 becomes -0.01, and 270 becomes -90.
    static float Yaw(const Engine::Transform* t) {
        const float y = std::fmod(t->localEulerAngles().y + 360.0f, 360.0f);
        return y > 180.0f ? y - 360.0f : y;
    }
};

TEST_F(RtsPlayerCameraRig, StartsInTouchModeAtTheNegatedDistanceAndNeverWritesTheErrorLog) {
    EXPECT_TRUE(rig->UseTouches);
    EXPECT_FLOAT_EQ(rig->FinalDistance(), 10.0f);
    EXPECT_TRUE(Logged("USing touch solution - True"));

    // A pinch and a lift, every line of which once went to the uploaded error log.
    Input::FeedTouch(0, TouchPhase::Began, {100, 300});
    Frames(1);
    Input::FeedTouch(1, TouchPhase::Began, {200, 300});
    Frames(1);
    Input::FeedTouch(1, TouchPhase::Moved, {560, 300});
    Frames(1);
    Input::FeedTouch(0, TouchPhase::Ended, {100, 300});
    Frames(2);
    EXPECT_TRUE(Logged("Touch START!"));
    EXPECT_TRUE(Logged("Touch END / CANCELLED!"));
    EXPECT_TRUE(Logged("First FingerUP"));
    // Covers the lines of the rig's start as well as those of the touches, since the listener was
    // there from the beginning.
    for (const auto& [type, message] : lines) {
        SCOPED_TRACE(message);
        EXPECT_EQ(type, Engine::LogType::Info);
    }
}

TEST_F(RtsPlayerCameraRig, SpreadingTwoFingersBy360PxSendsTheCameraHalfWayOut) {
    // Each touch event gets a step of its own, so the pinch begins with the fingers 100 px apart
    // and then sees them 460 px apart, a spread of 360.
    Input::FeedTouch(0, TouchPhase::Began, {100, 300});
    Frames(1);
    Input::FeedTouch(1, TouchPhase::Began, {200, 300});
    Frames(1);
    Input::FeedTouch(1, TouchPhase::Moved, {560, 300});
    Frames(1);
    // The target distance changes in the same frame, while the camera follows it over time; the
    // 120 frames below give it four seconds to arrive.
    EXPECT_NEAR(rig->FinalDistance(), 30.0f, 1e-3f);
    Frames(120);
    EXPECT_NEAR(camera->transform()->localPosition().z, -30.0f, 1e-2f);
    // Half way out: field of view and tilt half way between their near and far values.
    EXPECT_NEAR(camera->fieldOfView, 45.0f, 1e-2f);
    EXPECT_NEAR(angle->localEulerAngles().x, 47.5f, 1e-2f);
}

TEST_F(RtsPlayerCameraRig, LiftingTheFirstOfTwoFingersKeepsThePanContinuous) {
    Input::FeedTouch(0, TouchPhase::Began, {100, 300});
    Frames(1);
    Input::FeedTouch(0, TouchPhase::Moved, {180, 300});  // a tenth of the width: one unit
    Input::FeedTouch(1, TouchPhase::Began, {500, 300});
    Frames(1);
    const Vector3 before = rig->FinalLocalPosition();
    EXPECT_NEAR(before.x, -1.0f, 1e-4f);

    // The remaining finger rests at 500. Measured from the first finger's start at 100, it would
    // be a drag of 400 px and throw the pan to -5, so the rig has to take a new starting point
    // when the fingers change.
    Input::FeedTouch(0, TouchPhase::Ended, {180, 300});
    Frames(1);
    EXPECT_NEAR(rig->FinalLocalPosition().x, before.x, 1e-4f);
    Frames(1);  // the other finger is the first one now, held where it was
    EXPECT_NEAR(rig->FinalLocalPosition().x, before.x, 1e-4f);
    Input::FeedTouch(1, TouchPhase::Moved, {580, 300});  // and carries on from there
    Frames(1);
    EXPECT_NEAR(rig->FinalLocalPosition().x, -2.0f, 1e-4f);
}

TEST_F(RtsPlayerCameraRig, QAndETurnTheRigAQuarterEasedInAndOutIgnoringKeysMeanwhile) {
    rig->UseTouches = false;  // the keyboard works outside touch mode only
    Input::FeedKey("q", true);
    Frames(1);
    // Released after one step, so the key counts as pressed for a single frame.
    Input::FeedKey("q", false);
    EXPECT_TRUE(rig->IsRotating());
    Frames(8);  // a quarter of the second: the smoothstep has barely begun
    const float early = Yaw(rig->transform());
    EXPECT_GT(early, 0.0f);
    // Tells an eased turn from an even one: after 8 of 30 frames an even turn would already stand
    // at 24 degrees, above this bound of 22.5, while a smoothstep is near 16.
    EXPECT_LT(early, 90.0f * 0.25f);
    Input::FeedKey("q", true);  // ignored while the turn runs
    Frames(1);
    Input::FeedKey("q", false);
    Frames(40);
    EXPECT_FALSE(rig->IsRotating());
    // Still 90 and not 180, so the second press was dropped rather than kept for later.
    EXPECT_NEAR(Yaw(rig->transform()), 90.0f, 1e-2f);

    Input::FeedKey("e", true);
    Frames(1);
    Input::FeedKey("e", false);
    Frames(40);
    EXPECT_NEAR(Yaw(rig->transform()), 0.0f, 1e-2f);
}

TEST_F(RtsPlayerCameraRig, InTouchModeTheKeysAndTheWheelDoNothing) {
    Input::FeedKey("q", true);
    Input::FeedWheel(-1.0f);
    Frames(1);
    EXPECT_FALSE(rig->IsRotating());
    EXPECT_FLOAT_EQ(rig->FinalDistance(), 10.0f);

    rig->UseTouches = false;
    Input::FeedWheel(-1.0f);  // towards the player: farther
    Frames(1);
    // One wheel step is worth 10 units; the turn fed in touch mode has not been saved up, or the
    // distance would be 30.
    EXPECT_FLOAT_EQ(rig->FinalDistance(), 20.0f);
}

}  // namespace
