// The tutorial layer of the packaged UI scene, on the first demo level: starts and refusals with
// the saving lock, one-step settings, the gesture thresholds, the focus frame and its arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Http.h"
#include "frame/services/DeploymentSettings.h"
#include "frame/services/ServiceTable.h"
#include "frame/services/analytics/AnalyticsSender.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "actors/camera/LevelCamera.h"
#include "gamestate/models/Models.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Tutorial/TutorialComponentTag.h"
#include "ui/Tutorial/TutorialScreen.h"

namespace {
namespace tutorial_test {

using UI::Tutorial::ArrowDirection;
using UI::Tutorial::TutorialAction;
using UI::Tutorial::TutorialComponentTag;
using UI::Tutorial::TutorialScreen;
using UI::Tutorial::TutorialSetting;
using UI::Tutorial::TutorialStepData;
using UI::Tutorial::TutorialTag;
using UI::Tutorial::TutorialToNextStepType;

// Keeps the analytics requests instead of sending them.
class RecordingSender final : public IAnalyticsSender {
public:
    // The sender keeps only a reference, so the vector passed in must outlive it. Both variables
    // are in place before the reset, and the destructor repeats that order after removing them.
    explicit RecordingSender(std::vector<std::string>& bodies) : _bodies(bodies) {
        ::setenv("STRATA_ANALYTICS_URL", "http://127.0.0.1:9", 1);
        ::setenv("STRATA_ANALYTICS_CREDENTIAL", "test", 1);
        DeploymentSettings::Reset();
    }
    ~RecordingSender() override {
        ::unsetenv("STRATA_ANALYTICS_URL");
        ::unsetenv("STRATA_ANALYTICS_CREDENTIAL");
        DeploymentSettings::Reset();
    }
    // Only bodies that mention "tutorial" are kept. Other events the game sends during a test are
    // dropped, so the size of the vector counts tutorial events alone.
    void Send(Engine::HttpRequest request) override {
        if (request.body.find("tutorial") != std::string::npos) _bodies.push_back(request.body);
    }

private:
    std::vector<std::string>& _bodies;
};

// A plain step that waits for the next button or the focus button. Tests change single fields on
// the returned copy, and whatever is not set here keeps the defaults of TutorialStepData.
TutorialStepData MakeStep(TutorialToNextStepType next = TutorialToNextStepType::NEXT_OR_FOCUS_BUTTON) {
    TutorialStepData s;
    s.ShowNextButton = true;
    s.GoToNextStep = next;
    s.TutorialActionName = "step";
    return s;
}

// Plays the first level before each test and insists on a neutral start, with no tutorial running
// and saving unlocked. Without that, a lock left over from the level's own start could be mistaken
// for one taken by the test.
class TutorialTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PlayFirstLevel();
        // A fatal assertion inside PlayFirstLevel returns from that function only, so the failure
        // has to be asked for here before the screen is touched.
        if (HasFatalFailure()) return;
        screen = TutorialScreen::Instance();
        ASSERT_NE(screen, nullptr);
        ASSERT_FALSE(TutorialScreen::IsAnyTutorialActive());
        ASSERT_FALSE(SaveLoadManager::IsLockedSaving());
    }
    void TearDown() override {
        // The handler is registered statically and the one-step test's handler captures a local
        // counter by reference. It is removed here so that no later start can call into a finished
        // test.
        TutorialScreen::SetActionHandler(TutorialAction::SUMMON_OPEN, nullptr);
        GameFlowTest::TearDown();
    }
    // In place of the packaged setting of that id, if any.
    void Set(TutorialId id, std::vector<TutorialStepData> steps) {
        // Erasing first leaves exactly one setting per id, so the steps given here are the ones
        // found whatever the scene holds. Settings of other ids stay.
        std::erase_if(screen->TutorialSettings, [id](const TutorialSetting& s) { return s.TutorialId == id; });
        screen->TutorialSettings.push_back(TutorialSetting{id, std::move(steps)});
    }
    bool Finished(TutorialId id) const { return AppContext::Models->PlayerModel->IsTutorialIdFinished(id); }
    // The rectangle of the focus button, whose size and position the focus tests compare with
    // their target.
    Engine::RectTransform& Frame() const { return *screen->FocusButton->GetComponent<Engine::RectTransform>(); }

    // Belongs to the scene, not to the fixture, and is null until SetUp has reached the level.
    TutorialScreen* screen = nullptr;
};

TEST_F(TutorialTest, AStartWhileAnotherRunsIsRefusedAndTheLockStaysBalanced) {
    Set(TutorialId::TUTORIAL_CHEST_FOUND, {MakeStep(), MakeStep()});
    TutorialScreen::Init(TutorialId::TUTORIAL_CHEST_FOUND);
    EXPECT_EQ(TutorialScreen::CurrentTutorialId(), TutorialId::TUTORIAL_CHEST_FOUND);
    EXPECT_TRUE(SaveLoadManager::IsLockedSaving());
    EXPECT_TRUE(screen->gameObject()->activeSelf());

    // The refused start must change neither the current id nor the lock. A lock it had taken by
    // mistake would show only at the end of the test, where saving must be free again after a
    // single tutorial has ended.
    TutorialScreen::Init(TutorialId::TUTORIAL_CAMP);
    EXPECT_EQ(CountOf("Cannot run tutorial TUTORIAL_CAMP because tutorial TUTORIAL_CHEST_FOUND is still running!"), 1);
    EXPECT_EQ(TutorialScreen::CurrentTutorialId(), TutorialId::TUTORIAL_CHEST_FOUND);

    // The next button ends the first step; the last one ends the tutorial at once, one unlock
    // for the one lock.
    screen->ClickOnNextButton();
    EXPECT_FALSE(TutorialScreen::IsAnyTutorialActive());
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(Finished(TutorialId::TUTORIAL_CHEST_FOUND));
}

// The only step is also the last one, so Init itself runs the actions, sends the event, records
// the id and unlocks before it returns. No frame is stepped and no button is clicked in this test.
TEST_F(TutorialTest, AOneStepSettingRunsItsActionsSendsItsStepAndEndsInTheSameCall) {
    int opened = 0;
    std::vector<std::string> sent;
    // Locals are destroyed in reverse order, so the scoped service goes before the sender it
    // points to, and the sender before the vector it writes into.
    RecordingSender sender(sent);
    ScopedService<IAnalyticsSender> installed(&sender);
    TutorialScreen::SetActionHandler(TutorialAction::SUMMON_OPEN, [&] { ++opened; });
    TutorialStepData only = MakeStep();
    // NONE sits between two real actions to show that it neither calls the handler nor cuts the
    // list short: three entries, two calls.
    only.TutorialActions = {TutorialAction::SUMMON_OPEN, TutorialAction::NONE, TutorialAction::SUMMON_OPEN};
    only.TutorialActionName = "only_step";
    Set(TutorialId::TUTORIAL_TREASURY, {only});
    TutorialScreen::Init(TutorialId::TUTORIAL_TREASURY);
    EXPECT_EQ(opened, 2);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("only_step"), std::string::npos) << sent[0];
    EXPECT_FALSE(TutorialScreen::IsAnyTutorialActive());
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
    EXPECT_TRUE(Finished(TutorialId::TUTORIAL_TREASURY));
}

TEST_F(TutorialTest, AnIdWithoutSettingEndsAtOnceUnrecordedAndUnlocks) {
    // Nothing is passed to Set for this id, so the test relies on the packaged scene having no
    // setting for it. Adding one there would change the outcome expected here.
    TutorialScreen::Init(TutorialId::TUTORIAL_GESTURE_ZOOM_CAMERA);
    EXPECT_EQ(CountOf("TutorialId: TUTORIAL_GESTURE_ZOOM_CAMERA does not exist!"), 1);
    EXPECT_FALSE(TutorialScreen::IsAnyTutorialActive());
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
    EXPECT_FALSE(Finished(TutorialId::TUTORIAL_GESTURE_ZOOM_CAMERA));
}

TEST_F(TutorialTest, ADragStepEndsPastTwentyPixelsAndAPinchPastTwentyPixelsOfFingerDistance) {
    struct Case {
        TutorialToNextStepType kind;
        float moved;
        bool ends;
    };
    // The limit is exclusive for both gestures: a change of exactly 20 leaves the step running,
    // and 21 ends it.
    for (const Case c : {Case{TutorialToNextStepType::GESTURE_DRAG, 20.0f, false}, Case{TutorialToNextStepType::GESTURE_DRAG, 21.0f, true},
                         Case{TutorialToNextStepType::GESTURE_ZOOM, 20.0f, false}, Case{TutorialToNextStepType::GESTURE_ZOOM, 21.0f, true}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " by " + std::to_string(c.moved));
        screen->TutorialSettings.clear();
        // Three steps keep the result observable. When the gesture ends step 0, step 1 waits for
        // its button and the index reads 1; with only two steps the second would be the last and
        // end the tutorial at once.
        Set(TutorialId::TUTORIAL_GESTURE_DRAG_CAMERA, {MakeStep(c.kind), MakeStep(), MakeStep()});
        TutorialScreen::Init(TutorialId::TUTORIAL_GESTURE_DRAG_CAMERA);
        ASSERT_EQ(screen->ActiveStepIndex(), 0);
        if (c.kind == TutorialToNextStepType::GESTURE_DRAG) {
            // Press and move are fed in separate frames, so the first frame fixes the starting
            // point and the second one measures the distance from it.
            Engine::Input::FeedPointerPress({600, 400});
            Step();
            Engine::Input::FeedPointerMove({600 + c.moved, 400});
            Step();
        } else {
            // The first finger is the primary pointer too.
            Engine::Input::FeedPointerPress({600, 400});
            Engine::Input::FeedTouch(0, Engine::TouchPhase::Began, {600, 400});
            // The fingers start 200 pixels apart. Moving the second one to 820 or 821 makes the
            // distance 220 or 221, a change of 20 or 21, while the first finger does not move at
            // all.
            Engine::Input::FeedTouch(1, Engine::TouchPhase::Began, {800, 400});
            Step();
            Engine::Input::FeedTouch(1, Engine::TouchPhase::Moved, {800 + c.moved, 400});
            Step();
        }
        EXPECT_EQ(screen->ActiveStepIndex(), c.ends ? 1 : 0);
        // The pointer and both fingers are released whichever gesture was used, and a frame
        // passes, so the next case does not begin with input still held down.
        Engine::Input::FeedPointerRelease({600, 400});
        Engine::Input::FeedTouch(0, Engine::TouchPhase::Ended, {600, 400});
        Engine::Input::FeedTouch(1, Engine::TouchPhase::Ended, {800, 400});
        Step();
        // Steps remain in each case, so the tutorial has to be ended by hand. This way out must
        // give the lock back too, or the next start would begin with saving locked.
        screen->DeinitTutorial();
        EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
    }
}

TEST_F(TutorialTest, TheFocusFramesTheActiveTaggedButtonAndItsArrowTurnsByDirection) {
    // Two inventory tags: the first registered is hidden, so the second, active one is framed.
    auto* ingame = UI::Screens::IngameScreen::Opened();
    ASSERT_NE(ingame, nullptr);
    std::vector<TutorialComponentTag*> tags;
    // Inactive children are searched as well. The search runs before the extra tag is created, so
    // the single entry is the HUD's own button, which all cases below expect as the target.
    for (auto* tag : ingame->gameObject()->GetComponentsInChildren<TutorialComponentTag>(true))
        if (tag->Tag == TutorialTag::UI_INVENTORY_BUTTON) tags.push_back(tag);
    ASSERT_EQ(tags.size(), 1u) << "the HUD's inventory button carries its tag";
    auto* hidden = Engine::GameObject::Create("HiddenInventory", ingame->transform());
    hidden->AddComponent<Engine::RectTransform>();
    auto* early = hidden->AddComponent<TutorialComponentTag>();
    early->Tag = TutorialTag::UI_INVENTORY_BUTTON;
    // The extra tag lives through one frame while its object is active and is hidden only
    // afterwards, so the choice between the two tags rests on the active state.
    Step();
    hidden->SetActive(false);

    struct Case {
        ArrowDirection arrow;
        float angle;
        bool shown;
    };
    for (const Case c : {Case{ArrowDirection::TOP, 0.0f, true}, Case{ArrowDirection::RIGHT, 90.0f, true},
                         Case{ArrowDirection::BOTTOM, 180.0f, true}, Case{ArrowDirection::LEFT, 270.0f, true},
                         Case{ArrowDirection::NONE, -90.0f, false}}) {
        SCOPED_TRACE(static_cast<int>(c.arrow));
        screen->TutorialSettings.clear();
        TutorialStepData framed = MakeStep();
        // With no next button shown, the framed button is what the player taps to go on.
        framed.ShowNextButton = false;
        framed.FocusOn = TutorialTag::UI_INVENTORY_BUTTON;
        framed.ArrowDirection = c.arrow;
        framed.Delay = 0.2f;
        Set(TutorialId::TUTORIAL_CAMP, {framed, MakeStep()});
        TutorialScreen::Init(TutorialId::TUTORIAL_CAMP);
        EXPECT_FALSE(screen->FocusArrow->activeSelf());
        // Adding 720 keeps the dividend positive, since fmod keeps its sign, and makes equal
        // directions compare equal. For NONE, an angle read back as 270 gives 270 + 90 + 720 =
        // 1080, which leaves 0.
        EXPECT_NEAR(std::fmod(screen->FocusArrow->transform()->localEulerAngles().z - c.angle + 720.0f, 360.0f), 0.0f, 1e-2);
        Step();
        EXPECT_EQ(screen->ActiveFocusTarget(), nullptr) << "placed before its delay";
        // One frame falls short of the 0.2 delay and thirty go past it. The arrow is already
        // turned when Init returns but stays hidden until the frame is placed, and for NONE it
        // stays hidden even then.
        Step(30);
        ASSERT_EQ(screen->ActiveFocusTarget(), tags[0]);
        const auto& button = *tags[0]->GetComponent<Engine::RectTransform>();
        EXPECT_EQ(Frame().sizeDelta.x, button.sizeDelta.x);
        EXPECT_EQ(Frame().sizeDelta.y, button.sizeDelta.y);
        EXPECT_NEAR(Frame().transform()->position().x, tags[0]->transform()->position().x, 1e-3);
        EXPECT_EQ(screen->FocusArrow->activeSelf(), c.shown);
        // The frame takes the tap that ends the step.
        screen->ClickOnNextButton();
        EXPECT_FALSE(TutorialScreen::IsAnyTutorialActive());
    }
}

TEST_F(TutorialTest, AWorldTargetIsFramedByAFiveHundredByThreeFiftyRectangleOnItsScreenPoint) {
    auto* level = AppContext::LevelManager.Get();
    ASSERT_NE(level, nullptr);
    auto* target = Engine::GameObject::Create("Lab");
    target->transform()->SetPosition({2.0f, 0.0f, 3.0f});
    auto* tag = target->AddComponent<TutorialComponentTag>();
    tag->Tag = TutorialTag::CAMP_ENERGY_LAB_COMPONENT;
    // A frame passes between adding the tag and starting the tutorial that looks for it.
    Step();
    TutorialStepData framed = MakeStep();
    framed.FocusOn = TutorialTag::CAMP_ENERGY_LAB_COMPONENT;
    Set(TutorialId::TUTORIAL_CAMP, {framed, MakeStep()});
    TutorialScreen::Init(TutorialId::TUTORIAL_CAMP);
    Step(2);
    ASSERT_EQ(screen->ActiveFocusTarget(), tag);
    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The target has no rectangle of its own to copy, so the frame gets a fixed size and is placed
    // at the projected point. The projection is taken after the frames have run, to use the same
    // camera position as the layer did.
    const Engine::Vector3 point = camera->WorldToScreenPoint(target->transform()->position());
    EXPECT_EQ(Frame().sizeDelta.x, 500.0f);
    EXPECT_EQ(Frame().sizeDelta.y, 350.0f);
    EXPECT_EQ(Frame().pivot.x, 0.5f);
    EXPECT_NEAR(Frame().transform()->position().x, point.x, 1e-2);
    EXPECT_NEAR(Frame().transform()->position().y, point.y, 1e-2);
    screen->DeinitTutorial();
}

// The layer updates before the level camera (the UI scene is made first): a drag step's press
// starts the camera's pan from this frame's press, not from where the pointer was the frame
// before, and the camera's own press step, which runs after it, still drops a press over the
// user interface. Run the other way round, the layer would start a pan the camera had just
// refused.
TEST_F(TutorialTest, ADragStepsPressPansTheLevelCameraFromThePressUnlessItIsOverTheInterface) {
    auto* rig = Game::Level::LevelCamera::Instance();
    ASSERT_NE(rig, nullptr);
    struct Case {
        const char* where;
        bool overUi;
    };
    for (const Case c : {Case{"on the level", false}, Case{"on the tutorial's panel", true}}) {
        SCOPED_TRACE(c.where);
        screen->TutorialSettings.clear();
        TutorialStepData drag = MakeStep(TutorialToNextStepType::GESTURE_DRAG);
        drag.ShowNextButton = false;
        Set(TutorialId::TUTORIAL_GESTURE_DRAG_CAMERA, {drag, MakeStep()});
        TutorialScreen::Init(TutorialId::TUTORIAL_GESTURE_DRAG_CAMERA);
        Step();
        const Engine::Vector3 panel = screen->Panel->transform()->position();
        // Both points are measured from the panel's position: 100 pixels above it is still on the
        // panel, 600 is clear of it.
        const Engine::Vector2 press = c.overUi ? Engine::Vector2{panel.x, panel.y + 100.0f} : Engine::Vector2{panel.x, panel.y + 600.0f};
        // The pointer rests elsewhere first, as after the player's last tap.
        Engine::Input::FeedPointerMove({press.x + 300.0f, press.y - 250.0f});
        Step();
        // Read before the press, so that a jump of the camera in the press frame itself would
        // count as movement. A pan measured from the resting point would bring in its 250 pixels
        // of height and show up in z.
        const Engine::Vector3 before = rig->transform()->position();
        Engine::Input::FeedPointerPress(press);
        Step();
        EXPECT_EQ(rig->IsDragging(), !c.overUi);
        // 200 pixels is far beyond the drag limit, so the step ends in both cases, although the
        // camera follows only in the first.
        Engine::Input::FeedPointerMove({press.x - 200.0f, press.y});
        Step();
        EXPECT_FALSE(TutorialScreen::IsAnyTutorialActive()) << "the drag ends the step wherever it began";
        const Engine::Vector3 after = rig->transform()->position();
        EXPECT_EQ(std::fabs(after.x - before.x) > 0.1f, !c.overUi) << before.x << " -> " << after.x;
        EXPECT_NEAR(after.z, before.z, 1e-3) << "a sideways drag pans sideways only";
        Engine::Input::FeedPointerRelease({press.x - 200.0f, press.y});
        Step(30);
    }
}

}  // namespace tutorial_test
}  // namespace
