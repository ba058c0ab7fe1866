/*
 * Feeds mouse and touch input frame by frame to the control router and checks which calls reach
 * the active controller. Input is fed first, Input::BeginFrame turns it into the frame's state,
 * and the router's Update then reads that state; the recording controller writes each call it gets
 * as a short string. A press is reported at once, while a release becomes a tap only if it lies
 * close enough to the last accepted press. A camera lock, a UI panel and a second finger are the
 * cases in which input is held back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/camera/LevelCamera.h"
#include "actors/controls/ControlActors.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
namespace ControlActorsTests {


using Engine::Input;
using Engine::Vector3;
using Game::Level::Controls::ControlActors;
using Game::Level::Controls::IControlActor;
using testing::ElementsAre;

// Writes into a list owned by the fixture, since the router takes ownership of the controller and
// the test keeps no pointer to it.
struct Recording : IControlActor {
    std::vector<std::string>* calls;
    explicit Recording(std::vector<std::string>* calls) : calls(calls) {}
    static std::string At(Vector3 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
    void OnMouseDown(Vector3 p) override { calls->push_back("down " + At(p)); }
    // Recorded as a tap because the router calls OnMouseUp only for a release it accepts.
    void OnMouseUp(Vector3 p) override { calls->push_back("tap " + At(p)); }
    void Update() override { calls->push_back("update"); }
    void ClickOnTile(int x, int y, Vector3, Game::Level::Controls::LevelComponent*) override {
        calls->push_back("tile " + std::to_string(x) + "," + std::to_string(y));
    }
};

class InputRouter : public testing::Test {
protected:
    std::vector<std::string> calls;
    ControlActors router;

    void SetUp() override {
        Engine::Runtime::Reset();
        // A fixed screen size keeps the pixel positions in the tests, the UI panel's among them,
        // the same in each run.
        Engine::Device::SetScreen(800, 600, 160);
        router.SetActiveControl(std::make_unique<Recording>(&calls));
    }
    void TearDown() override {
        // Input is static state that would otherwise carry a held button or finger into the next
        // test.
        Input::Reset();
        Engine::Runtime::Reset();
    }
    // One frame of input, then the router's step.
    void Frame(const std::function<void()>& feed = {}) {
        if (feed) feed();
        // Must come after the feeding and before the router's step, or the router would act on the
        // previous frame's input.
        Input::BeginFrame();
        router.Update();
    }
    // A UI panel over the middle of the screen: 300..500 x 200..400.
    static void UiPanel() {
        Engine::Scene::Create("UIScene")->SetLoaded(true);
        auto* canvas = Engine::GameObject::Create("Canvas");
        // The reference resolution equals the screen, so panel units are pixels and a 200 x 200
        // panel centred on (400, 300) covers the stated area.
        canvas->AddComponent<Engine::Canvas>()->referenceResolution = {800, 600};
        auto* panel = Engine::GameObject::Create("Panel", canvas->transform());
        panel->AddComponent<Engine::RectTransform>()->sizeDelta = {200, 200};
        panel->AddComponent<Engine::Image>();
    }
    // The per-frame ticks are left out, so a test can compare the presses, taps and replayed tile
    // clicks alone.
    std::vector<std::string> Taps() const {
        std::vector<std::string> taps;
        for (const auto& c : calls)
            if (c != "update") taps.push_back(c);
        return taps;
    }
};

TEST_F(InputRouter, ATapIsAReleaseWithinTwentyPixelsReportedAtThePress) {
    struct Case {
        Engine::Vector2 release;
        bool tap;
    };
    // The distance is a straight line and the limit is inclusive: (112, 116) is 12 and 16 away,
    // sqrt(144 + 256) = 20, so it taps, while 20.5 does not.
    const Case cases[] = {{{120, 100}, true}, {{112, 116}, true}, {{120.5f, 100}, false}, {{100, 100}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.x << "," << c.release.y);
        calls.clear();
        Frame([] { Input::FeedPointerPress({100, 100}); });
        Frame([&] { Input::FeedPointerRelease(c.release); });
        if (c.tap) {
            EXPECT_THAT(Taps(), ElementsAre("down 100,100", "tap 100,100"));
        } else {
            EXPECT_THAT(Taps(), ElementsAre("down 100,100"));
        }
        // A release that is too far away still ends the press.
        EXPECT_FALSE(router.IsMouseDown());
    }
}

TEST_F(InputRouter, PressesAndReleasesWhileLockedOrOverTheUiAreNotLookedAt) {
    auto* rigObject = Engine::GameObject::Create("LevelCamera");
    rigObject->AddComponent<Game::Level::LevelCamera>();
    UiPanel();

    // An accepted press; its release comes while locked and is not looked at.
    Frame([] { Input::FeedPointerPress({100, 100}); });
    Game::Level::LevelCamera::SetCameraLock(true);
    Frame([] { Input::FeedPointerRelease({100, 100}); });
    // The press still counts as held, because its release was not read.
    EXPECT_TRUE(router.IsMouseDown());
    // A press while locked is not recorded either.
    Frame([] { Input::FeedPointerPress({50, 50}); });
    Frame([] { Input::FeedPointerRelease({50, 50}); });
    Game::Level::LevelCamera::SetCameraLock(false);
    // Over the UI: the press is dropped.
    Frame([] { Input::FeedPointerPress({400, 300}); });
    // The next accepted release is measured against the last accepted press (100, 100).
    Frame([] { Input::FeedPointerRelease({110, 100}); });

    // The release at (110, 100) is 10 px from the kept press at (100, 100), so it taps, and the
    // tap is reported at the press.
    EXPECT_THAT(Taps(), ElementsAre("down 100,100", "tap 100,100"));
    // The controller is ticked in every frame, the ignored ones too.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "update"), 6);
}

// Gestures fed frame by frame: finger -1 is the mouse (Began: press, Ended: release).
TEST_F(InputRouter, TheFirstFingerTapsAsTheMouseDoesAndAPinchNeverTaps) {
    using Engine::TouchPhase;
    struct Event {
        int frame, finger;
        TouchPhase phase;
        Engine::Vector2 at;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<std::string> taps;
    };
    // In the two pinch-like cases the second finger voids the tap of the first: even a finger that
    // lifts where it landed gives only the down.
    const Case cases[] = {
        {"a finger lifts 20 px away",
         {{0, 1, TouchPhase::Began, {100, 100}}, {1, 1, TouchPhase::Moved, {110, 100}}, {2, 1, TouchPhase::Ended, {120, 100}}},
         {"down 100,100", "tap 100,100"}},
        {"a finger lifts 20.5 px away",
         {{0, 1, TouchPhase::Began, {100, 100}}, {2, 1, TouchPhase::Ended, {120.5f, 100}}},
         {"down 100,100"}},
        {"a canceled finger is a release",
         {{0, 7, TouchPhase::Began, {100, 100}}, {1, 7, TouchPhase::Canceled, {100, 100}}},
         {"down 100,100", "tap 100,100"}},
        {"a finger lands and lifts within one frame",
         {{0, 1, TouchPhase::Began, {100, 100}}, {0, 1, TouchPhase::Ended, {100, 100}}},
         {"down 100,100", "tap 100,100"}},
        {"the mouse presses and releases within one frame",
         {{0, -1, TouchPhase::Began, {100, 100}}, {0, -1, TouchPhase::Ended, {100, 100}}},
         {"down 100,100", "tap 100,100"}},
        {"a pinch whose first finger stays put and lifts last",
         {{0, 1, TouchPhase::Began, {100, 100}}, {1, 2, TouchPhase::Began, {300, 100}},
          {2, 2, TouchPhase::Moved, {400, 100}}, {3, 2, TouchPhase::Ended, {400, 100}}, {4, 1, TouchPhase::Ended, {100, 100}}},
         {"down 100,100"}},
        {"a second finger that lands beside the first and lifts last",
         {{0, 1, TouchPhase::Began, {100, 100}}, {1, 2, TouchPhase::Began, {105, 100}},
          {2, 1, TouchPhase::Ended, {100, 100}}, {3, 2, TouchPhase::Ended, {105, 100}}},
         {"down 100,100"}},
        {"the next finger after a pinch taps again",
         {{0, 1, TouchPhase::Began, {100, 100}}, {0, 2, TouchPhase::Began, {300, 100}}, {1, 1, TouchPhase::Ended, {100, 100}},
          {1, 2, TouchPhase::Ended, {300, 100}}, {3, 3, TouchPhase::Began, {50, 60}}, {4, 3, TouchPhase::Ended, {50, 60}}},
         {"down 100,100", "down 50,60", "tap 50,60"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // One frame runs past the last event, so a tap that came late or twice would still be
        // seen.
        for (int frame = 0; frame <= c.events.back().frame + 1; ++frame) {
            Frame([&] {
                // Events of one frame are fed in list order, which lets a press and its release
                // fall into the same frame.
                for (const Event& e : c.events) {
                    if (e.frame != frame) continue;
                    if (e.finger >= 0) Input::FeedTouch(e.finger, e.phase, e.at);
                    else if (e.phase == TouchPhase::Began) Input::FeedPointerPress(e.at);
                    else Input::FeedPointerRelease(e.at);
                }
            });
        }
        EXPECT_EQ(Taps(), c.taps);
        EXPECT_FALSE(router.IsMouseDown());
    }
}

TEST_F(InputRouter, AFingerPressOverTheUiIsDroppedAndTheMouseIsNotAlsoSeen) {
    UiPanel();

    Frame([] { Input::FeedTouch(1, Engine::TouchPhase::Began, {400, 300}); });
    Frame([] { Input::FeedTouch(1, Engine::TouchPhase::Ended, {400, 300}); });
    EXPECT_TRUE(Taps().empty());
    // A mouse held over the level while a finger taps beside it: only the finger counts.
    Frame([] {
        // Both arrive in one frame; the finger's position is the one reported although the mouse
        // was fed first.
        Input::FeedPointerPress({100, 100});
        Input::FeedTouch(2, Engine::TouchPhase::Began, {150, 120});
    });
    Frame([] { Input::FeedTouch(2, Engine::TouchPhase::Ended, {150, 120}); });
    EXPECT_THAT(Taps(), ElementsAre("down 150,120", "tap 150,120"));
}

TEST_F(InputRouter, AReplayedTapGoesToTheActiveControllerUnchanged) {
    router.ClickOnTile(3, 4, {}, nullptr);
    EXPECT_THAT(Taps(), ElementsAre("tile 3,4"));
}

}  // namespace ControlActorsTests
}  // namespace
