// Talking to the keeper and reading the sign of the packaged puzzle level open the user
// interface's popups; closing them runs the level's close path and gives the saving lock back.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "level/core/LevelManager.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/decorations/LevelFluidValveBehaviour.h"
#include "level/npcs/LevelSignBehaviour.h"
#include "level/puzzles/LevelSocketPuzzleCombinationLockBehaviour.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Popups/Dialogs/SignPopup.h"
#include "ui/Popups/CombinationLock/CombinationLockBehaviour.h"
#include "ui/Popups/CombinationLock/CombinationLockPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/SpeechPopup.h"
#include "ui/Screens/IngameScreen.h"

namespace {

using namespace Game::Level::Components;
using UI::Popups::SpeechPopup;

// Starts the packaged level puzzles_01 and works its keeper, sign, combination lock and valve
// through the calls a player's input would reach. Interacting with an object opens a popup, and
// pressing that popup's first close button pages it, finishes its wipe or closes it. The tests
// then read the saving lock, the opened-popup state and the content models to see that the close
// path ran. Popups are looked up in the scene after each interaction, so an interaction has to
// come before the lookup. One test skips the level's objects and feeds the speech popup its own
// configuration.
class LevelTalkTest : public GameFlow::GameFlowTest {
protected:
    // Goes through demo_01 first and asks for puzzles_01 only once that level is ready. A failed
    // assertion here makes gtest skip the test body, so the tests can take the loaded level for
    // granted.
    void SetUp() override {
        GameFlowTest::SetUp();
        Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SEEN_DISCLAIMER, 1);
        FreshRun();
        ASSERT_TRUE(StepUntil([] { return Ready("demo_01"); }));
        AppContext::StartGameLevel("puzzles_01", false, -1);
        ASSERT_TRUE(StepUntil([] { return Ready("puzzles_01"); }));
        Step(2);
    }
    // Polled while levels change, so the manager may still be null and is checked first. The scene
    // name is part of the condition because the previous level's manager could otherwise report
    // ready for the wrong level.
    static bool Ready(const std::string& level) {
        auto* hub = AppContext::LevelManager.Get();
        return hub != nullptr && hub->IsLevelReady() && Loaded("Levels/" + level) && UI::Screens::IngameScreen::IsOpened();
    }
    // Returns the first match by object name, or null, which is why callers assert the result
    // before using it.
    template <class T>
    static T* Named(const std::string& name) {
        for (T* c : Engine::SceneManager::FindObjectsOfType<T>(true))
            if (c->name() == name) return c;
        return nullptr;
    }
    // Null means that no popup of this type is open; the waits below use that as their condition.
    // Being present in the scene is not enough, since a popup can be found there without being
    // open.
    template <class T>
    static T* OpenPopup() {
        for (T* popup : Engine::SceneManager::FindObjectsOfType<T>())
            if (popup->IsOpen()) return popup;
        return nullptr;
    }
    // The assertion leaves this helper but not the calling test, so a popup without close buttons
    // is reported and the test goes on without a click.
    static void Press(UI::Popups::PopupBase* popup) {
        ASSERT_FALSE(popup->CloseButtons.empty());
        popup->CloseButtons.front()->Click();
    }
};

TEST_F(LevelTalkTest, TheKeepersTalkPagesThroughItsPopupAndItsCloseEndsTheTalk) {
    auto* keeper = Named<LevelNPCBehaviour>("Keeper");
    ASSERT_NE(keeper, nullptr);
    // -1 stands for no recorded talk; after the close the index must equal StatesIndex instead.
    EXPECT_EQ(keeper->Content->StatesLastIndex, -1);

    keeper->InteractUse();
    auto* speech = OpenPopup<SpeechPopup>();
    ASSERT_NE(speech, nullptr) << "the talk opens the speech popup";
    EXPECT_EQ(speech->SpeechText->text, "The corner of the hall hides something.");
    EXPECT_TRUE(SaveLoadManager::IsLockedSaving()) << "saving waits for the talk";
    EXPECT_EQ(UI::Popups::PopupBase::GetOpenedPopupsCount(), 1);
    EXPECT_TRUE(UI::Screens::IngameScreen::Opened()->SequenceClickBlocker->gameObject()->activeSelf())
        << "the cinematic covering is open";

    // Five frames are well inside the 25-frame wipe, so the slider is still above 0 and the next
    // press has a wipe to cut short.
    Step(5);
    EXPECT_GT(speech->TextMaskSlider->value(), 0.0f) << "still wiping";
    Press(speech);
    EXPECT_EQ(speech->TextMaskSlider->value(), 0.0f) << "a press during the wipe shows the page";
    EXPECT_TRUE(speech->IsOpen());
    EXPECT_TRUE(SaveLoadManager::IsLockedSaving());

    // The keeper has a single page here, so the press after the finished wipe has no page to turn
    // to and closes the popup.
    Press(speech);
    EXPECT_FALSE(speech->IsOpen()) << "the last page closes";
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving()) << "the talk's close gave the lock back";
    EXPECT_EQ(keeper->Content->StatesLastIndex, keeper->Content->StatesIndex) << "the talk was recorded";
    EXPECT_EQ(UI::Popups::PopupBase::GetOpenedPopupsCount(), 0);
    EXPECT_FALSE(UI::Screens::IngameScreen::Opened()->SequenceClickBlocker->gameObject()->activeSelf());
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelTalkTest, TheCinematicStripesSlideInForATalkAndEndBeyondTheScreensEdgesAfterIt) {
    auto* screen = UI::Screens::IngameScreen::Opened();
    auto* stripes = screen->SequenceAnimation.Get();
    ASSERT_NE(stripes, nullptr);
    auto* top = Named<Engine::RectTransform>("StripeTop");
    auto* bottom = Named<Engine::RectTransform>("StripeBottom");
    ASSERT_TRUE(top && bottom);
    auto* area = screen->GetComponent<Engine::RectTransform>();
    // Lowest and highest y of a rectangle, in screen pixels as the last layout left them.
    auto span = [](const Engine::RectTransform* r) {
        auto c = r->GetWorldCorners();
        return std::pair<float, float>{c[0].y, c[1].y};
    };
    auto* keeper = Named<LevelNPCBehaviour>("Keeper");
    ASSERT_NE(keeper, nullptr);

    keeper->InteractUse();
    auto* speech = OpenPopup<SpeechPopup>();
    ASSERT_NE(speech, nullptr);
    // The rectangles can be compared only once the opening animation has stopped; the extra frame
    // lets the layout catch up with the final pose.
    ASSERT_TRUE(StepUntil([&] { return !stripes->IsPlaying(); }));
    Step(1);
    const auto [screenLow, screenHigh] = span(area);
    EXPECT_EQ(span(top).second, screenHigh) << "the top stripe covers the top edge";
    EXPECT_LT(span(top).first, screenHigh);
    EXPECT_EQ(span(bottom).first, screenLow) << "the bottom stripe covers the bottom edge";
    EXPECT_GT(span(bottom).second, screenLow);

    // A page can take two presses, one to end the wipe and one to move on. The bound of ten keeps
    // a popup that refuses to close from hanging the test.
    for (int page = 0; page < 10 && speech->IsOpen(); ++page) Press(speech);
    ASSERT_FALSE(speech->IsOpen());
    // No frame passes between the last press and this check, so the closing clip has to be started
    // by the close itself.
    EXPECT_TRUE(stripes->IsPlaying("StripesClose"));
    ASSERT_TRUE(StepUntil([&] { return !stripes->IsPlaying(); }));
    Step(1);
    // Measured against the screen edges taken during the talk. Touching the edge is enough,
    // because a stripe that starts exactly there covers nothing.
    EXPECT_GE(span(top).first, screenHigh) << "the top stripe ends above the screen";
    EXPECT_LE(span(bottom).second, screenLow) << "the bottom stripe ends below it";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelTalkTest, TheSignShowsItsTextAndItsCloseMarksItReadAndRunsItsCloseActions) {
    auto* sign = Named<LevelSignBehaviour>("Sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->Content->IsReadByPlayer);

    sign->InteractUse();
    auto* popup = OpenPopup<UI::Popups::SignPopup::SignPopup>();
    ASSERT_NE(popup, nullptr) << "the sign opens its popup";
    EXPECT_EQ(popup->Text->text, AppContext::Definitions->GetLocalizationText(sign->LocalizationId));
    EXPECT_TRUE(SaveLoadManager::IsLockedSaving());

    Press(popup);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(sign->Content->IsReadByPlayer);
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
    // The lock popup is already open here without a step in between, while saving is free again:
    // the sign's close has given its lock back.
    EXPECT_NE(OpenPopup<UI::Popups::CombinationLockPopup>(), nullptr) << "the close actions ran: they start the lock";
    // The closed popup can still be clicked, and that click must leave the saving lock as it is.
    Press(popup);
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving()) << "a second press does nothing";
}

TEST_F(LevelTalkTest, TheLockTheSignStartsOpensWithItsCodeDialledOnTheReelsAndDrainsTheValve) {
    using UI::Popups::CombinationLockBehaviour;
    using UI::Popups::CombinationLockPopup;
    auto* sign = Named<LevelSignBehaviour>("Sign");
    auto* lock = Named<LevelSocketPuzzleCombinationLockBehaviour>("CombinationLock");
    auto* valve = Named<LevelFluidValveBehaviour>("Valve");
    ASSERT_TRUE(sign && lock && valve);
    ASSERT_EQ(valve->Content->CurrentStateIndex, 0);
    // The lock is reached by way of the sign, on the first visit and after solving alike. The ten
    // frames give the close actions time to open the lock popup; the result is null if they did
    // not.
    auto openLock = [&] {
        sign->InteractUse();
        if (auto* popup = OpenPopup<UI::Popups::SignPopup::SignPopup>()) Press(popup);
        Step(10);
        return OpenPopup<CombinationLockPopup>();
    };
    // Up by whole cells: each one lowers the reel's digit by one.
    auto dial = [&](CombinationLockBehaviour& reel, int digit) {
        // The number of cells to move, from 0 to 9. Adding 10 keeps the remainder from going
        // negative: from 0 to 4 it is (0 - 4 + 10) % 10 = 6 cells, passing 9, 8, 7, 6 and 5.
        const int cells = (reel.GetActualNumber() - digit + 10) % 10;
        const float unitsPerPixel = UI::Popups::CanvasUnitsPerPixel(reel);
        reel.BeginDrag();
        // Each cell is dragged in five equal parts, as a moving finger would do it. The cell
        // height is in canvas units and Drag is fed pixels, hence the division.
        for (int i = 0; i < cells * 5; ++i) reel.Drag(reel.SizeHeightBarNumber / 5.0f / unitsPerPixel);
        reel.EndDrag();
        // After the release the reel still floats into place. The wait is a cell's height divided
        // by the floating speed, in frames, plus two for the truncation and settling; reading the
        // digit earlier could catch it between cells.
        Step(static_cast<int>(reel.SizeHeightBarNumber / reel.FLOATING_AFTER_DRAG_SPEED) + 2);
    };

    auto* popup = openLock();
    ASSERT_NE(popup, nullptr) << "the sign's close starts the lock";
    ASSERT_EQ(popup->Reels().size(), 3u);
    dial(*popup->Reels()[0], 1);
    dial(*popup->Reels()[1], 4);
    dial(*popup->Reels()[2], 2);
    // The code is read back before confirming, so a dialling error shows up here and not as a
    // refused code.
    ASSERT_EQ(CombinationLockPopup::GetCombination(), "142");
    popup->ConfirmButton->Click();
    EXPECT_FALSE(popup->IsWaitingForClose()) << "a wrong code is refused";
    // Only the first reel is wrong: from 1 to 0 is (1 - 0 + 10) % 10 = 1 cell.
    dial(*popup->Reels()[0], 0);
    ASSERT_EQ(CombinationLockPopup::GetCombination(), "042");
    Sounds::SoundManager* sounds = AppContext::SoundManager.Get();
    // Without this check a missing clip would make the count below meaningless, as idle sources
    // could hold no clip either.
    ASSERT_TRUE(sounds && sounds->Sound_PuzzleDone) << "the main scene gives the lock its clip";
    popup->ConfirmButton->Click();
    EXPECT_TRUE(popup->IsWaitingForClose());
    int plays = 0;
    // Counts the pool's sources that are playing this clip at the moment, so a success sound
    // started twice would give 2.
    for (const auto& source : sounds->Pool())
        if (source && source->isPlaying() && source->clip == sounds->Sound_PuzzleDone) ++plays;
    EXPECT_EQ(plays, 1) << "the success sounds once";
    // The solved popup closes by itself; nothing presses its close button here.
    ASSERT_TRUE(StepUntil([] { return OpenPopup<CombinationLockPopup>() == nullptr; }, 120));
    EXPECT_NE(LineOf("DEBUG: CombinationLock combination: 042"), -1);
    EXPECT_TRUE(lock->IsFinished());
    EXPECT_EQ(valve->Content->CurrentStateIndex, 1) << "the code's action drains the valve";

    // The same path is walked again, now with the lock finished: the popup must come up with the
    // solved code and without its confirm button.
    popup = openLock();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CombinationLockPopup::GetCombination(), "042") << "a solved lock shows its code";
    EXPECT_FALSE(popup->ConfirmButton->gameObject()->activeSelf());
    Press(popup);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelTalkTest, TappingTheKeeperWalksThereAndOpensTheTalk) {
    auto* keeper = Named<LevelNPCBehaviour>("Keeper");
    ASSERT_NE(keeper, nullptr);
    Step(60);  // the camera's fly-in
    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Aims half a unit above the keeper's position, so that the tap lands on the body and not at
    // its origin.
    const Engine::Vector3 at = camera->WorldToScreenPoint(keeper->transform()->position() + Engine::Vector3{0, 0.5f, 0});
    // Press and release are fed on separate frames, so that the game sees the pointer go down
    // before it comes up.
    Engine::Input::FeedPointerPress({at.x, at.y});
    Step();
    Engine::Input::FeedPointerRelease({at.x, at.y});
    Step();
    // At 30 frames a second, 600 frames allow the walk twenty seconds.
    ASSERT_TRUE(StepUntil([] { return OpenPopup<SpeechPopup>() != nullptr; }, 600)) << "the walk ends in the talk";
    EXPECT_NE(LineOf("ActionMove - Start"), -1) << "the character walked to the keeper first";
    EXPECT_TRUE(SaveLoadManager::IsLockedSaving());
    auto* speech = OpenPopup<SpeechPopup>();
    // The popup has only just opened, so the first press ends the wipe and the second closes the
    // single page.
    Press(speech);
    Press(speech);
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelTalkTest, ASpeechRevealsEachPageRunsItsActionsAndClosesOnceAfterTheLast) {
    auto* action = Engine::GameObject::Create("Wave")->AddComponent<Game::Level::LevelActions::LevelActionBase>();
    auto config = std::make_shared<UI::Popups::SpeechPopupConfig>();
    UI::Popups::SpeechPage first;
    first.NpcId = 1;
    first.Text = "Hello there.";
    UI::Popups::SpeechPage second;
    second.NpcId = 1;
    second.Text = "Take this.";
    second.Materials = {{101, "x3"}};
    // The null entry follows a real action, so the page has to skip it without an error.
    second.Actions = {action, nullptr};
    int focused = 0;
    second.FocusOn = [&] { ++focused; };
    config->TextDatas = {first, second};
    int closes = 0;
    config->OnCloseAction = [&] { ++closes; };
    // Turns off the stripes only; the click covering is still expected to open below.
    config->ShowCinematicStripes = false;

    auto* speech = UI::Popups::PopupManager::GetPopup<SpeechPopup>();
    ASSERT_NE(speech, nullptr);
    speech->Init(config);
    auto* covering = UI::Screens::IngameScreen::Opened()->SequenceClickBlocker->gameObject();
    EXPECT_TRUE(covering->activeSelf());
    EXPECT_EQ(speech->SpeechText->text, "Hello there.");
    EXPECT_FALSE(speech->MaterialHolder->activeSelf());
    EXPECT_EQ(speech->TextMaskSlider->value(), 1.0f) << "the page starts hidden";
    // 24 frames and then one more make up the full wipe: the slider must still be above 0 after
    // the 24th and at 0 after the 25th.
    Step(24);
    EXPECT_GT(speech->TextMaskSlider->value(), 0.0f) << "the wipe takes 25 frames";
    Step(1);
    EXPECT_EQ(speech->TextMaskSlider->value(), 0.0f);

    Press(speech);
    EXPECT_EQ(speech->PageIndex(), 1) << "a press after the wipe turns the page";
    EXPECT_EQ(speech->SpeechText->text, "Take this.");
    EXPECT_TRUE(speech->MaterialHolder->activeSelf());
    EXPECT_EQ(speech->MaterialText->text, "x3");
    EXPECT_EQ(CountOf("Wave"), 1) << "the page's action ran (the empty entry is passed over)";
    EXPECT_EQ(focused, 1);
    // Turning the page started a new wipe, so this press only completes it and the close waits for
    // the next one.
    Press(speech);
    EXPECT_TRUE(speech->IsOpen()) << "the first press shows the page";
    EXPECT_EQ(closes, 0);
    Press(speech);
    EXPECT_FALSE(speech->IsOpen());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(covering->activeSelf()) << "the covering closed";
    // The popup is closed by now; another press must not run OnCloseAction again.
    Press(speech);
    EXPECT_EQ(closes, 1) << "once";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
