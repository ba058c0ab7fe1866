// The camp camera on a scene of its own: taps by the UI rule and the click threshold, the
// dispatch to buildings with the zoom event, and flights frame by frame at dt = 1/32.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frame/AppContext.h"
#include "tests/support/LogRecorder.h"
#include "world/camp/CampBaseComponent.h"
#include "world/camp/CampCamera.h"
#include "world/camp/CampManager.h"

namespace {
namespace CampCameraTests {

using Engine::Input;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Game::Camp::CampCamera;

// A building that records its taps; it zooms in when told to.
class ProbeBuilding : public Game::Camp::CampBaseComponent {
public:
    // What CanIZoomIn answers. Setting it to false lets the tests check that a click still arrives
    // when the building keeps the camera where it is.
    bool zoom = true;
    int clicks = 0;
    // Runs inside the click, after the count has gone up, so a test can look at the camera and the
    // recorded events at that very moment. It may stay empty.
    std::function<void()> onClick;
    bool CanIZoomIn() override { return zoom; }
    void OnClick() override {
        ++clicks;
        if (onClick) onClick();
    }
};

class CampCameraTest : public testing::Test {
protected:
    // Builds the whole scene from nothing and can run more than once on the same fixture: it
    // empties the recorded events, resets the engine's global state and gives every pointer a new
    // value. The loop over tap cases relies on this.
    void SetUp() override {
        zooms.clear();
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Input::Reset();
        // 1/32 is a power of two and exact in a float, so adding up frame times brings no rounding
        // and 32 frames make exactly one second. The checks on single frames depend on that.
        Engine::Runtime::SetFixedDelta(1.0f / 32);
        Game::Camp::CampManager::InstallSceneLinks();
        Engine::Scene::Create("CampScene")->SetLoaded(true);
        auto* managerObject = Engine::GameObject::Create("CampManager");
        manager = managerObject->AddComponent<Game::Camp::CampManager>();
        manager->Events.OnCameraZoomChanged.Add([this](const Game::Camp::OnCameraZoomChangedEvent& e) { zooms.push_back(e.IsZoomIn); });

        overview = Point("Overview", {0, 9, -10});
        overviewTarget = Point("OverviewTarget", {0, 0, 1});
        auto* cameraObject = Engine::GameObject::Create("Camp Camera");
        cameraObject->SetTag("MainCamera");
        engineCamera = cameraObject->AddComponent<Engine::Camera>();
        camera = cameraObject->AddComponent<CampCamera>();
        // The overview points must be assigned before the Step at the end of SetUp, since the
        // camera starts in that frame and takes its first pose from them.
        camera->DefaultCameraPositionState = overview;
        camera->DefaultCameraTargetState = overviewTarget;
        camera->CampMainCamera = engineCamera;
        manager->CampCamera = camera;

        auto* ground = Engine::GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so the ground's top lies at y = 0. Buildings are
        // 2 high and centred at y = 1, so they stand right on it.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({100, 1, 100});

        lab = Building("Lab", {-4, 1, 2}, {-4, 3, -2});
        museum = Building("Museum", {4, 1, 2}, {4, 3, -2});
        Engine::Runtime::Step();  // the camera starts
    }
    void TearDown() override {
        // The step length belongs to the runtime and not to this fixture, so it is put back to
        // 1/30 for tests that run later in the same process.
        Engine::Runtime::SetFixedDelta(1.0f / 30);
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Input::Reset();
    }
    static Engine::GameObject* Point(const char* name, Vector3 at) {
        auto* o = Engine::GameObject::Create(name);
        o->transform()->SetPosition(at);
        return o;
    }
    // Makes a building with a 2x2x2 collider around its position, plus the two points a flight
    // needs: the slot where the camera ends up and the target it looks at, which is the building's
    // own centre. Both points are objects without a parent, so moving the building later leaves
    // them in place.
    ProbeBuilding* Building(const char* name, Vector3 at, Vector3 slot) {
        auto* o = Point(name, at);
        auto* collider = o->AddComponent<Engine::BoxCollider>();
        collider->SetSize({2, 2, 2});
        auto* b = o->AddComponent<ProbeBuilding>();
        b->Collider = collider;
        b->CameraZoomSlot = Point((std::string(name) + "_Slot").c_str(), slot);
        b->CameraZoomTarget = Point((std::string(name) + "_Target").c_str(), at);
        return b;
    }
    // Where a world point is on screen from the overview.
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = engineCamera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Press and release get a frame each, so the camera meets them one after the other. On return
    // the release frame has already run, and a flight caused by the tap has been started but has
    // not moved the camera.
    void Tap(Vector2 at, Vector2 releaseAt) {
        Input::FeedPointerPress(at);
        Engine::Runtime::Step();
        Input::FeedPointerRelease(releaseAt);
        Engine::Runtime::Step();
    }
    void Tap(Vector2 at) { Tap(at, at); }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Runtime::Step();
    }
    Vector3 Position() const { return camera->transform()->position(); }
    // The two points must differ, because their difference gives the viewing direction.
    static Quaternion LookAt(Vector3 from, Vector3 to) { return Quaternion::LookRotation((to - from).Normalized()); }

    Game::Camp::CampManager* manager = nullptr;
    CampCamera* camera = nullptr;
    Engine::Camera* engineCamera = nullptr;
    Engine::GameObject *overview = nullptr, *overviewTarget = nullptr;
    ProbeBuilding *lab = nullptr, *museum = nullptr;
    // One entry per zoom event in order of arrival: true for zooming in, false for zooming out.
    std::vector<bool> zooms;
};

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(CampCameraTest, StartsAtTheOverviewLookingAtItsTarget) {
    ExpectNear(Position(), {0, 9, -10}, "position");
    EXPECT_LT(Quaternion::Angle(camera->transform()->rotation(), LookAt({0, 9, -10}, {0, 0, 1})), 0.01f);
    EXPECT_FLOAT_EQ(engineCamera->fieldOfView, 65);
    EXPECT_TRUE(zooms.empty());
}

TEST_F(CampCameraTest, ATapGoesToTheBuildingHitOrZoomsOutOnOtherScenery) {
    struct Case {
        const char* what;
        Vector3 at;  // a world point, or the sky's edge when y is 100
        bool labZooms;
        int labClicks;
        std::vector<bool> zooms;
    };
    const Case cases[] = {
        {"a building that zooms in", {-4, 1, 2}, true, 1, {true}},
        // The museum or sign with charges: collected without moving the camera.
        {"a building that does not zoom in", {-4, 1, 2}, false, 1, {}},
        {"open ground, already at the overview", {0, 0, 6}, true, 0, {false}},
        {"the sky: nothing hit", {0, 100, 0}, true, 0, {}},
    };
    for (const Case& c : cases) {
        // The framework has already called SetUp once; calling it again gives each case a fresh
        // scene with the camera at the overview and no events left from the case before.
        SetUp();
        lab->zoom = c.labZooms;
        // The sky has no world point to project, so its case taps the middle column one pixel
        // inside the screen's edge.
        Tap(c.at.y == 100 ? Vector2{Engine::Device::ScreenWidth() / 2.0f, Engine::Device::ScreenHeight() - 1.0f} : ScreenOf(c.at));
        EXPECT_EQ(lab->clicks, c.labClicks) << c.what;
        EXPECT_EQ(museum->clicks, 0) << c.what;
        EXPECT_EQ(zooms, c.zooms) << c.what;
        // An event and a flight go together. This holds even for open ground tapped at the
        // overview, where the flight leads to the place the camera is already in.
        EXPECT_EQ(camera->IsFlying(), !c.zooms.empty()) << c.what;
        // 40 frames are 1.25 seconds, more than the 33 frames a zoom onto a building needs, so the
        // position checked next is a resting one.
        Step(40);
        ExpectNear(Position(), c.zooms == std::vector<bool>{true} ? Vector3{-4, 3, -2} : Vector3{0, 9, -10}, c.what);
    }
}

TEST_F(CampCameraTest, TheClickOpensInTheFrameTheFlightStarts) {
    Vector3 atClick{};
    // Starts at -1, so the expected 1 also proves that the callback ran at all.
    int zoomsAtClick = -1;
    lab->onClick = [&] {
        atClick = Position();
        zoomsAtClick = static_cast<int>(zooms.size());
    };
    Tap(ScreenOf({-4, 1, 2}));
    EXPECT_EQ(zoomsAtClick, 1) << "the event comes before the building's reaction";
    ExpectNear(atClick, {0, 9, -10}, "the flight has not moved yet");
}

TEST_F(CampCameraTest, UiOnThePressOrTheReleaseHidesThatHalfOfTheTap) {
    Engine::Scene::Create("UIScene")->SetLoaded(true);
    auto* canvas = Engine::GameObject::Create("Canvas");
    // With the reference resolution equal to the screen, one canvas unit is one pixel, and the
    // 20x20 panel reaches 10 pixels from the middle each way.
    canvas->AddComponent<Engine::Canvas>()->referenceResolution = {static_cast<float>(Engine::Device::ScreenWidth()),
                                                                   static_cast<float>(Engine::Device::ScreenHeight())};
    auto* panel = Engine::GameObject::Create("Panel", canvas->transform());
    panel->AddComponent<Engine::RectTransform>()->sizeDelta = {20, 20};  // the middle of the screen
    panel->AddComponent<Engine::Image>();
    const Vector2 middle{Engine::Device::ScreenWidth() / 2.0f, Engine::Device::ScreenHeight() / 2.0f};
    // Move the lab under the panel.
    const Vector3 underPanel = engineCamera->ScreenPointToRay(middle).GetPoint(12);
    // The lab goes 12 units along the ray through the screen's middle, so panel and lab lie under
    // the same pixel and only the UI rule decides who gets the tap. The assertion below guards
    // this setup.
    lab->transform()->SetPosition(underPanel);
    const Vector2 labOnScreen = ScreenOf(underPanel);
    ASSERT_LT(Vector2::Distance(labOnScreen, middle), 1.0f);
    // 15 pixels from the middle is 5 past the panel's edge, yet under the limit of 20, so a
    // missing click cannot be blamed on the drag rule. The lab's collider is wide enough to be hit
    // here too.
    const Vector2 beside{middle.x + 15, middle.y};  // off the panel, within the click threshold

    // Pressed and released over the UI: nothing.
    Tap(middle);
    EXPECT_EQ(lab->clicks, 0);
    EXPECT_FALSE(camera->IsMouseDown());
    // Pressed over the UI, released beside it: the press was never seen.
    Tap(middle, beside);
    EXPECT_EQ(lab->clicks, 0);
    EXPECT_FALSE(camera->IsMouseDown());
    // Pressed beside, released over the UI: the press stays tracked until a release off the UI,
    // and the tap is cast through the press point.
    Input::FeedPointerPress(beside);
    Step();
    Input::FeedPointerRelease(middle);
    Step();
    EXPECT_TRUE(camera->IsMouseDown());
    EXPECT_EQ(lab->clicks, 0);
    Input::FeedPointerMove(beside);
    Step();
    Input::FeedPointerPress(beside);
    Step();
    Input::FeedPointerRelease(beside);
    Step();
    // One click in total: the release over the panel gave none, and the later press and release
    // beside it gave exactly one.
    EXPECT_EQ(lab->clicks, 1);
    EXPECT_FALSE(camera->IsMouseDown());
}

TEST_F(CampCameraTest, ADragBeyondTheThresholdIsNoTap) {
    const Vector2 at = ScreenOf({-4, 1, 2});
    // The two taps enclose the limit: 21 pixels of movement is a drag, while exactly 20 still
    // counts as a tap.
    Tap(at, {at.x + 21, at.y});
    EXPECT_EQ(lab->clicks, 0);
    Tap(at, {at.x + 20, at.y});
    EXPECT_EQ(lab->clicks, 1);
}

TEST_F(CampCameraTest, AFlightPosesEachFrameFromTheProgressOfTheFrameBeforeAndEndsExactly) {
    // Linear curves make the expected poses easy to state.
    camera->ZoomInCurve = camera->ZoomInCurve_Rotation = Engine::Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    const Vector3 start = Position();
    const Vector3 end{-4, 3, -2};
    // Called directly and outside a frame, so the first Step in the loop is the flight's first
    // frame and poses[0] belongs to it.
    camera->ZoomInto(lab->CameraZoomSlot.Get(), lab->CameraZoomTarget.Get());
    // The starting frame records the start pose; the next applies progress 0 and measures 0,
    // then each frame applies the progress measured one frame before.
    std::vector<Vector3> poses;
    std::vector<float> fovs;
    for (int i = 0; i < 40; ++i) {
        Step();
        poses.push_back(Position());
        fovs.push_back(engineCamera->fieldOfView);
    }
    ExpectNear(poses[0], start, "frame 1: progress 0");
    ExpectNear(poses[1], start, "frame 2: progress 0 measured in frame 1");
    for (int k = 2; k <= 32; ++k) {
        // Index k shows progress (k - 1) / 32. For k = 17 that is 0.5: the camera is at (-2, 6,
        // -6), halfway from (0, 9, -10) to (-4, 3, -2), and the field of view is 55. The last
        // interpolated frame, k = 32, shows 31/32.
        const float p = static_cast<float>(k - 1) / 32;
        ExpectNear(poses[static_cast<std::size_t>(k)], start + (end - start) * p, "frame " + std::to_string(k + 1));
        EXPECT_NEAR(fovs[static_cast<std::size_t>(k)], 65 + (45 - 65) * p, 1e-3f);
    }
    // 33 steps of 1/32 pass the duration: the exact end pose, which then holds.
    for (std::size_t k = 33; k < poses.size(); ++k) {
        // Compared for equality, not nearness: the flight has to finish on the slot's own values
        // and stay there for the seven frames left, without a rounding remainder.
        EXPECT_EQ(poses[k].x, end.x);
        EXPECT_EQ(poses[k].y, end.y);
        EXPECT_EQ(poses[k].z, end.z);
        EXPECT_EQ(fovs[k], 45);
    }
    EXPECT_LT(Quaternion::Angle(camera->transform()->rotation(), LookAt(end, {-4, 1, 2})), 0.01f);
    EXPECT_FALSE(camera->IsFlying());
}

TEST_F(CampCameraTest, ANewFlightStartsFromTheCurrentPose) {
    camera->ZoomInCurve = camera->ZoomInCurve_Rotation = Engine::Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    Tap(ScreenOf({-4, 1, 2}));
    Step(16);
    const Vector3 midway = Position();
    // The first flight takes x from 0 to -4, so a value strictly between shows that it is
    // interrupted on its way.
    ASSERT_GT(midway.x, -4);
    ASSERT_LT(midway.x, 0);
    camera->ZoomInto(museum->CameraZoomSlot.Get(), museum->CameraZoomTarget.Get());
    // Two frames into a flight the progress applied is still 0, so the camera must stand exactly
    // where the second flight picked it up. A jump back to the overview would show here.
    Step(2);
    ExpectNear(Position(), midway, "the second flight begins where the first stopped");
    Step(40);
    ExpectNear(Position(), {4, 3, -2}, "the second flight's end");
    // Going from one building straight to another raises a second zoom-in event, with no zoom-out
    // between them.
    EXPECT_EQ(zooms, (std::vector<bool>{true, true}));
}

TEST_F(CampCameraTest, TheBaseBuildingsClickThrowsItsMessage) {
    Game::Camp::CampBaseComponent* plain = Engine::GameObject::Create("Plain")->AddComponent<Game::Camp::CampBaseComponent>();
    try {
        // The object is a plain base component, so the call reaches the base version that
        // ProbeBuilding overrides. FAIL records the failure and returns, so the catch below does
        // not swallow it.
        plain->OnClick();
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "You have to override this! - CampBaseComponent.OnClick()");
    }
}

}  // namespace CampCameraTests
}  // namespace
