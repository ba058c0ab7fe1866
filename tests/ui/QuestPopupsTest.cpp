// The objective lines' display queue, the HUD's lines and their background in the first demo
// level, the quest, questline and daily puzzle popups: the travel button rule, the seen states
// each opening records and the daily puzzle's countdown and Go button.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/commands/GameUi.h"
#include "gamestate/commands/quest/QuestCommands.h"
#include "gamestate/models/Models.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Components/AnimateAlphaBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Quests/DailyPuzzleChallangeCompletePopup.h"
#include "ui/Popups/Quests/DailyPuzzleChallangePopup.h"
#include "ui/Popups/Quests/QuestPopup.h"
#include "ui/Popups/Quests/QuestPopupViews.h"
#include "ui/Popups/Quests/QuestlinePopup.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Widgets/Hud/QuestButtonBehaviour.h"
#include "ui/Widgets/Quests/ObjectiveInfoBehaviour.h"
#include "ui/Widgets/Quests/ObjectiveInfoBgBehaviour.h"
#include "ui/Widgets/SharedComponents/TimerBehaviour.h"

namespace {
namespace quest_popups {

using UI::Widgets::Quests::ObjectiveInfoAnim;
using UI::Widgets::Quests::ObjectiveInfoBehaviour;
using UI::Widgets::Quests::ObjectiveInfoState;
using UI::Widgets::Quests::ObjectiveInfoStates;

// One queue entry cut down to what the table below compares. Objective id and maximum are left
// out, so a queue that differs only in those still compares equal.
struct Shown {
    ObjectiveInfoAnim anim;
    double progress;
    bool operator==(const Shown&) const = default;
};

// Flattens the queue front to back, so index 0 is the state playing now and the last entry is what
// the line ends up resting on.
std::vector<Shown> Queue(const ObjectiveInfoStates& states) {
    std::vector<Shown> shown;
    for (const auto& s : states) shown.push_back({s->Anim, s->Progress});
    return shown;
}

// Makes a failed comparison readable, for example "DELAY:3.000000 UPDATE:3.000000 ". The enum
// value indexes the array, so the names must keep the enum's numeric order and a new enumerator
// needs an entry here.
std::string Names(const std::vector<Shown>& queue) {
    static const char* names[] = {"NONE", "UPDATE", "FINISH", "DELAY"};
    std::string text;
    for (const auto& s : queue) text += std::string(names[static_cast<int>(s.anim)]) + ":" + std::to_string(s.progress) + " ";
    return text;
}

// Each case builds a queue, adds one state and compares the whole result. With NONE 2 resting and
// 3 of 5 arriving, the resting entry goes and DELAY 3, UPDATE 3, NONE 3 take its place. With DELAY
// 2 still ahead of that NONE, only the NONE is replaced.
TEST(ObjectiveInfoQueue, EachChangeQueuesItsDelayItsPulseAndItsCheckMarkBehindWhatPlays) {
    using A = ObjectiveInfoAnim;
    // The maximum applies both to the states already queued and to the incoming one, so a case
    // varies the progress alone and never the goal.
    struct Case {
        const char* what;
        std::vector<Shown> before;
        double progress, max;
        std::vector<Shown> after;
    };
    // The rows separate three decisions: whether anything is queued (the progress differs or the
    // queue is empty), whether it pulses (a rise from a displayed value), and whether a check mark
    // follows (progress has reached the maximum). The 0 of 0 row meets its maximum at once, so it
    // pulses and checks even as a first display.
    const Case cases[] = {
        {"the first display rests after a delay, no pulse", {}, 0, 5, {{A::DELAY, 0}, {A::NONE, 0}}},
        {"the first display of a started objective: still no pulse", {}, 2, 5, {{A::DELAY, 2}, {A::NONE, 2}}},
        {"a rise pulses", {{A::NONE, 2}}, 3, 5, {{A::DELAY, 3}, {A::UPDATE, 3}, {A::NONE, 3}}},
        {"reaching the maximum pulses, then checks", {{A::NONE, 4}}, 5, 5,
         {{A::DELAY, 5}, {A::UPDATE, 5}, {A::FINISH, 5}, {A::NONE, 5}}},
        {"the same progress adds nothing", {{A::NONE, 2}}, 2, 5, {{A::NONE, 2}}},
        {"a fall to 0 does not pulse", {{A::NONE, 2}}, 0, 5, {{A::DELAY, 0}, {A::NONE, 0}}},
        {"a change while one plays queues behind it", {{A::DELAY, 2}, {A::NONE, 2}}, 3, 5,
         {{A::DELAY, 2}, {A::DELAY, 3}, {A::UPDATE, 3}, {A::NONE, 3}}},
        {"an objective without a maximum reads as met", {}, 0, 0,
         {{A::DELAY, 0}, {A::UPDATE, 0}, {A::FINISH, 0}, {A::NONE, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectiveInfoStates states;
        for (const Shown& s : c.before) {
            auto state = std::make_shared<ObjectiveInfoState>();
            // The same id as the incoming state below, so the table tests progress changes within
            // one objective and not a switch to another.
            state->ObjectiveId = 7;
            state->Anim = s.anim;
            state->Progress = s.progress;
            state->ProgressMax = c.max;
            states.push_back(state);
        }
        // A second shared pointer to the front state, taken before the call. It keeps that object
        // alive even if the queue drops it, so the identity check below compares against the real
        // original.
        const auto head = states.empty() ? nullptr : states.front();
        ObjectiveInfoState next;
        next.ObjectiveId = 7;
        next.Progress = c.progress;
        next.ProgressMax = c.max;
        const bool changed = AddObjectiveInfoState(states, next);
        EXPECT_EQ(Queue(states), c.after) << Names(Queue(states));
        // The return value must tell whether the queue was altered. Only the row with unchanged
        // progress expects false.
        EXPECT_EQ(changed, c.before != c.after);
        // A resting head may be replaced, a playing one may not. Comparing pointers is stricter
        // than comparing values: swapping the head for an equal copy would pass the queue check
        // but fail here.
        if (head && head->Anim != A::NONE) {
            EXPECT_EQ(states.front(), head) << "the state playing stays at the head";
        }
    }

    ObjectiveInfoState empty;
    EXPECT_EQ(empty.GetProgressText(), "0 / 0");
    // With a maximum of 0 the percentage must be a plain 0, not the NaN that 0 / 0 would give,
    // although the queue treats the same numbers as a met objective.
    EXPECT_EQ(empty.GetProgressPercentage(), 0.0f);
    ObjectiveInfoState some;
    some.Progress = 3;
    some.ProgressMax = 5;
    EXPECT_EQ(some.GetProgressText(), "3 / 5");
    EXPECT_FLOAT_EQ(some.GetProgressPercentage(), 0.6f);
}

// The first demo level with its HUD open: quest 201's first step asks for 3 candle wax.
class QuestHudTest : public GameFlow::GameFlowTest {
protected:
    // Material id of the candle wax that the first step counts.
    static constexpr int WAX = 200;

    // A fatal assertion inside a helper returns only from that helper, so the failure check is
    // what stops this method from going on without a level. The count of two lines is asserted
    // because the tests index lines[0] and lines[1] directly.
    void SetUp() override {
        GameFlowTest::SetUp();
        PlayFirstLevel();
        if (HasFatalFailure()) return;
        auto* screen = UI::Screens::IngameScreen::Opened();
        ASSERT_NE(screen, nullptr);
        lines = screen->gameObject()->GetComponentsInChildren<ObjectiveInfoBehaviour>(true);
        ASSERT_EQ(lines.size(), 2u);
        background = screen->gameObject()->GetComponentInChildren<UI::Widgets::Quests::ObjectiveInfoBgBehaviour>(true);
        ASSERT_NE(background, nullptr);
    }
    static Models& M() { return *AppContext::Models; }
    // Turns seconds into whole frames, rounding to the nearest. With a step of 0.02, 0.3 seconds
    // becomes 15 frames; without the added 0.5, a quotient of 14.9999 would be cut to 14 and the
    // timing checks would drift by a frame.
    static void StepSeconds(float seconds) {
        const int frames = static_cast<int>(seconds / Engine::Runtime::FixedDelta() + 0.5f);
        for (int i = 0; i < frames; ++i) Engine::Runtime::Step();
    }
    // An absent state reads as NONE, just like a resting one, so a test that must tell an empty
    // queue from a line at rest has to check the queue's size too.
    static ObjectiveInfoAnim Head(const ObjectiveInfoBehaviour& line) {
        return line.ActiveState() ? line.ActiveState()->Anim : ObjectiveInfoAnim::NONE;
    }
    // Reads the alpha the fade is heading for, not the current one, so a line counts as hidden as
    // soon as its fade-out begins.
    static bool Visible(const ObjectiveInfoBehaviour& line) { return line.AnimateAlphaBehaviour->TargetAlpha() > 0.0f; }
    // Rests the first line on what it shows now.
    void Settle() { StepSeconds(2.0f); }
    template <class T>
    T* OpenPopup(std::shared_ptr<UI::Popups::PopupConfig> config) {
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer. On failure the caller gets null and has to stop by
        // itself.
        T* popup = UI::Popups::PopupManager::GetPopup<T>();
        EXPECT_NE(popup, nullptr);
        if (popup) popup->Init(std::move(config));
        return popup;
    }
    static std::shared_ptr<UI::Popups::QuestPopupConfig> QuestConfig(int questId) {
        auto config = std::make_shared<UI::Popups::QuestPopupConfig>();
        config->QuestId = questId;
        return config;
    }

    // Plain pointers into the HUD opened by SetUp, which owns the objects. Once a test moves on to
    // another level it should look the lines up again, as the daily puzzle test does.
    std::vector<ObjectiveInfoBehaviour*> lines;
    UI::Widgets::Quests::ObjectiveInfoBgBehaviour* background = nullptr;
};

// Follows one rise through the queue: DELAY right after the change, UPDATE at 0.3 seconds, an
// enlarged text at 1.05 seconds, and back at rest by 2.05 seconds. Settling first matters, since
// the first display also queues a DELAY that would blur these times.
TEST_F(QuestHudTest, TheLinesFollowTheStepShowARiseAtOncePulseItAndRest) {
    ObjectiveInfoBehaviour& first = *lines[0];
    ObjectiveInfoBehaviour& second = *lines[1];
    Settle();
    EXPECT_EQ(first.GetObjectiveId(), 20111);
    EXPECT_EQ(first.ObjectiveText->text, "Gather 3 candle wax");
    EXPECT_EQ(first.ProgressText->text, "0 / 3");
    EXPECT_TRUE(first.States().size() == 1 && Head(first) == ObjectiveInfoAnim::NONE);
    EXPECT_TRUE(Visible(first));
    // An id of -1 stands for a line without an objective.
    EXPECT_EQ(second.GetObjectiveId(), -1) << "the second line under a step of one objective";
    EXPECT_FALSE(Visible(second));

    M().PlayerModel->AddMaterialToInventory(WAX, 1, true, true);
    EXPECT_EQ(first.ProgressText->text, "1 / 3") << "the new numbers show at once";
    EXPECT_EQ(Head(first), ObjectiveInfoAnim::DELAY);
    StepSeconds(0.3f);
    EXPECT_EQ(Head(first), ObjectiveInfoAnim::UPDATE);
    StepSeconds(0.75f);
    EXPECT_GT(first.ProgressText->transform()->localScale().x, 1.05f) << "the progress text pulses";
    StepSeconds(1.0f);
    EXPECT_EQ(Head(first), ObjectiveInfoAnim::NONE);
    // The pulse must give the scale back in full; a remainder would add up over repeated pulses.
    EXPECT_FLOAT_EQ(first.ProgressText->transform()->localScale().x, 1.0f);

    // Changes that leave the progress where it is queue nothing.
    const auto resting = first.States();
    // Neither material counts towards the current step. Material 201 matters only to the later
    // quest 202, so it must not disturb this line yet.
    M().PlayerModel->AddMaterialToInventory(100, 5, true, true);
    M().PlayerModel->AddMaterialToInventory(201, 1, true, true);
    // The queue holds shared pointers, so equality here means the very same state objects: even
    // replacing the resting state with an equal one would fail.
    EXPECT_EQ(first.States(), resting);
}

// While a popup is open the line keeps both its text and its queue, so the player sees the change
// after closing it. Two wax collected behind the popup leave "0 / 3" on the line until then, and
// the DELAY starts only afterwards.
TEST_F(QuestHudTest, APopupFreezesTheQueueUntilTheLastPopupCloses) {
    ObjectiveInfoBehaviour& first = *lines[0];
    Settle();
    auto* popup = OpenPopup<UI::Popups::QuestPopup>(QuestConfig(201));
    ASSERT_NE(popup, nullptr);
    M().PlayerModel->AddMaterialToInventory(WAX, 2, true, true);
    EXPECT_TRUE(first.IsWaitingToCloseAllPopups());
    EXPECT_EQ(first.ProgressText->text, "0 / 3") << "nothing moves while the popup is open";
    StepSeconds(1.0f);
    EXPECT_EQ(first.ProgressText->text, "0 / 3");
    popup->ClosePopup();
    Step(2);
    EXPECT_FALSE(first.IsWaitingToCloseAllPopups());
    EXPECT_EQ(first.ProgressText->text, "2 / 3");
    EXPECT_EQ(Head(first), ObjectiveInfoAnim::DELAY);

    // The third candle ends the objective: the step's rewards popup holds the line until it is
    // closed, then the pulse and the check mark play before the step's next objective.
    Settle();
    M().PlayerModel->AddMaterialToInventory(WAX, 1, true, true);
    // Collected with ids, which Shown leaves out, because the queue now spans two objectives.
    std::vector<std::pair<int, ObjectiveInfoAnim>> queued;
    for (const auto& state : first.States()) queued.emplace_back(state->ObjectiveId, state->Anim);
    using A = ObjectiveInfoAnim;
    // Going from 2 to 3 of 3 queues DELAY, UPDATE and FINISH for the old objective. Its closing
    // NONE is missing because the next objective's first display takes that place, and a first
    // display has a DELAY but no pulse.
    EXPECT_EQ(queued, (std::vector<std::pair<int, A>>{
                          {20111, A::DELAY}, {20111, A::UPDATE}, {20111, A::FINISH}, {20121, A::DELAY}, {20121, A::NONE}}));
    // Without a popup the DELAY would have given way to the pulse by now, as the earlier test
    // shows with the same 0.3 seconds.
    StepSeconds(0.3f);
    EXPECT_TRUE(first.IsWaitingToCloseAllPopups()) << "the step's rewards popup holds the pulse";
    EXPECT_FALSE(first.CheckImage->gameObject()->activeSelf());
    // The check mark is up for only part of the run, so it is sampled after each frame and
    // remembered. Popups are closed inside the loop because one may open in a later frame; the
    // in-game screen is itself found as a popup and has to be spared, or the HUD would close with
    // them.
    bool checked = false;
    for (int i = 0; i < 200; ++i) {
        for (auto* open : Engine::SceneManager::FindObjectsOfType<UI::Popups::PopupBase>())
            if (open->IsOpen() && open != UI::Screens::IngameScreen::Opened()) open->ClosePopup();
        Step();
        checked = checked || first.CheckImage->gameObject()->activeSelf();
    }
    EXPECT_TRUE(checked);
    EXPECT_FALSE(first.CheckImage->gameObject()->activeSelf());
    EXPECT_EQ(first.ObjectiveText->text, "Talk to Mortimer");
    EXPECT_EQ(first.ProgressText->text, "0 / 1");
}

// GetObjectiveId works from the models at the moment of the call, so renaming the level or
// starting a challenge changes its answer with no frame in between. What is drawn follows only
// after a refresh.
TEST_F(QuestHudTest, NoObjectiveWhileADailyPuzzleIsPlayedOrTheLevelLiesOutsideTheQuestsLocation) {
    ObjectiveInfoBehaviour& first = *lines[0];
    ASSERT_EQ(first.GetObjectiveId(), 20111);
    auto* level = M().LevelsModel->CurrentLevel.get();
    const std::string name = level->LevelName;
    // A level outside the location of quest 201. The level model is changed in place, so the name
    // has to be put back before the next check.
    level->LevelName = "demo_03";
    EXPECT_EQ(first.GetObjectiveId(), -1);
    level->LevelName = name;
    EXPECT_EQ(first.GetObjectiveId(), 20111);
    M().PuzzleChallangeModels->StartPuzzleChallange(1);
    EXPECT_EQ(first.GetObjectiveId(), -1);
    first.RefreshObjective();
    StepSeconds(1.0f);
    EXPECT_FALSE(Visible(first)) << "its objective gone, the resting line goes out";
    M().PuzzleChallangeModels->StopPuzzleChallange();
}

// The height is 20 + 90 * 1 = 110 for one line and 200 for two. With no line left only the alpha
// target drops to 0 while the height stays 200, so the box does not shrink visibly during its
// fade. Each change needs its own RefreshBgSize call before the check.
TEST_F(QuestHudTest, TheBackgroundIsTwentyPlusNinetyPerVisibleLineAndFadesOutWithNone) {
    Settle();
    auto* rect = background->gameObject()->GetComponent<Engine::RectTransform>();
    auto* fader = background->BackgroundAlphaBehaviour.Get();
    background->RefreshBgSize();
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 20 + 90 * 1);
    EXPECT_EQ(fader->TargetAlpha(), 1.0f);
    lines[1]->Show(true);
    background->RefreshBgSize();
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 20 + 90 * 2);
    lines[0]->Hide(true);
    lines[1]->Hide(true);
    background->RefreshBgSize();
    EXPECT_EQ(fader->TargetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 20 + 90 * 2) << "a faded background keeps its size";
}

TEST_F(QuestHudTest, TheTravelButtonShowsOnlyForAnUnlockedLocationNotBeingPlayed) {
    const auto& definitions = *AppContext::Definitions;
    auto* level = M().LevelsModel->CurrentLevel.get();
    const std::string name = level->LevelName;
    // One call of the travel rule: the level being played, the location the button would lead to,
    // and whether the button is expected.
    struct Case {
        const char* what;
        const char* levelName;  // null: no level
        int locationId;
        bool shown;
    };
    // Location 1's first quest (201) is open; location 2's (203) has no model until its
    // questline exists, then is locked until 202 is finished.
    const Case cases[] = {
        {"inside the location", "demo_01", 1, false},
        {"another level of the same location", "story_01", 1, false},
        {"a level of another location", "demo_03", 1, true},
        {"no level", nullptr, 1, true},
        {"a location whose first quest has no model", nullptr, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row without a level leaves the previous name in place, which does no harm because
        // null is passed instead of the level.
        if (c.levelName) level->LevelName = c.levelName;
        const Model::Levels::IReadOnlyLevelModel* current = c.levelName ? level : nullptr;
        EXPECT_EQ(UI::Popups::QuestPopupViews::ShowsTravelButton(definitions, *M().QuestsModel, current, c.locationId), c.shown);
    }
    level->LevelName = name;
    // Constructing the command is what runs it: nothing is called on it, yet quest 203 has a model
    // on the next line. That assertion makes sure the following false comes from the lock and not
    // from the missing model.
    Commands::Quest::QuestlineCreateCommand create(21);
    ASSERT_NE(M().QuestsModel->GetQuestModel(203), nullptr);
    EXPECT_FALSE(UI::Popups::QuestPopupViews::ShowsTravelButton(definitions, *M().QuestsModel, nullptr, 2)) << "locked";

    // The popup follows the rule: none for the quest of the level being played.
    auto* popup = OpenPopup<UI::Popups::QuestPopup>(QuestConfig(201));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GoToLocationButton->gameObject()->activeSelf());
    popup->ClosePopup();
    // The popup is closed, the name changed and the popup opened again, so the button is judged by
    // a fresh opening.
    level->LevelName = "demo_03";
    popup = OpenPopup<UI::Popups::QuestPopup>(QuestConfig(201));
    EXPECT_TRUE(popup->GoToLocationButton->gameObject()->activeSelf());
    // Put back before the click, so that travelling starts from the level model's real name.
    level->LevelName = name;
    popup->GoToLocationButton->Click();
    EXPECT_FALSE(popup->IsOpen()) << "travelling closes the popup";
    EXPECT_GE(LineOf("StartGameLevel 'demo_01'"), 0) << "and starts the location's level";
}

// Walks the whole of questline 20 in order: quest 201 open, 201 done, 202 open, all done. Each
// stage depends on the progress made in the one before, so the blocks cannot be reordered.
TEST_F(QuestHudTest, TheQuestButtonOpensTheLocationsQuestWithItsStepAndEachOpeningRecordsItOnce) {
    // Later checks count from here, since commands logged before this point must not matter.
    const int before = CountOf("QuestSeenCommand");
    UI::Widgets::Hud::QuestButtonBehaviour::OnQuestButton();
    auto* popup = Find<UI::Popups::QuestPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->TitleText->text, "Hollow Harbor");
    EXPECT_TRUE(popup->QuestPanel->activeSelf());
    EXPECT_EQ(popup->QuestTitleText->text, "Candles for the Lighthouse");
    EXPECT_EQ(popup->StepText->text, "The lighthouse needs candles.");
    EXPECT_EQ(CountOf("QuestSeenCommand"), before + 1);
    EXPECT_TRUE(M().PlayerModel->IsQuestSeen(201, Model::Quests::QuestSeenData::State::Visited));
    // The objective lines inside the popup are filled by frame updates, unlike the titles checked
    // above, so they are given two frames.
    Step(2);
    EXPECT_EQ(popup->Objectives[0]->ObjectiveText->text, "Gather 3 candle wax");
    EXPECT_EQ(popup->Objectives[0]->ProgressText->text, "0 / 3");
    EXPECT_TRUE(Visible(*popup->Objectives[0]));
    EXPECT_FALSE(Visible(*popup->Objectives[1]));
    EXPECT_EQ(CountOf("QuestSeenCommand"), before + 1) << "nothing more while it stays open";
    popup->ClosePopup();
    StepSeconds(0.5f);

    // Without an active step (the quest done) the quest panel is hidden.
    M().PlayerModel->AddMaterialToInventory(WAX, 3, true, true);
    // Three wax finish the first step; the second, "Talk to Mortimer", is met by raising the talk
    // event for NPC 2 directly, with no character walked up to.
    Model::Quests::PlayerTalkToEvent talk;
    talk.NpcId = 2;
    M().QuestsModel->Events.OnPlayerTalkTo.Raise(talk);
    ASSERT_TRUE(M().QuestsModel->GetQuestModel(201)->GetIsFinished());
    auto* again = OpenPopup<UI::Popups::QuestPopup>(QuestConfig(201));
    EXPECT_FALSE(again->QuestPanel->activeSelf());
    EXPECT_EQ(CountOf("QuestSeenCommand"), before + 2);
    again->ClosePopup();

    // The questline popup shows the questline's actual quest, the last once all are done.
    auto questline = std::make_shared<UI::Popups::QuestlinePopupConfig>();
    questline->QuestlineId = 20;
    auto* line = OpenPopup<UI::Popups::QuestlinePopup>(questline);
    EXPECT_EQ(line->TitleText->text, "Light in the Fog");
    // With 201 finished, the actual quest has moved on to 202.
    EXPECT_EQ(line->ShownQuest()->Id, 202);
    EXPECT_TRUE(line->QuestPanel->activeSelf());
    EXPECT_EQ(CountOf("QuestSeenCommand"), before + 3);
    line->ClosePopup();
    // Two of material 201 complete quest 202 and with it the questline. There is no next quest to
    // move to, so the popup stays on 202 and hides only its panel.
    M().PlayerModel->AddMaterialToInventory(201, 2, true, true);
    ASSERT_TRUE(M().QuestsModel->GetQuestline(20)->GetIsFinished());
    // The same configuration can be used twice: OpenPopup takes the shared pointer by value, so
    // its move empties only its own copy.
    line = OpenPopup<UI::Popups::QuestlinePopup>(questline);
    EXPECT_EQ(line->ShownQuest()->Id, 202);
    EXPECT_FALSE(line->QuestPanel->activeSelf());
    line->ClosePopup();
}

TEST_F(QuestHudTest, AClickOnAShownLineOpensTheActualQuestline) {
    Settle();
    // Checks the whole parent chain and not just the button's own flag, because a line may be
    // switched off through an object above its button.
    ASSERT_TRUE(lines[0]->QuestlineButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(lines[1]->QuestlineButton->gameObject()->activeInHierarchy()) << "a hidden line takes no tap";
    lines[0]->QuestlineButton->Click();
    auto* popup = Find<UI::Popups::QuestlinePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->TitleText->text, "Light in the Fog");
}

TEST_F(QuestHudTest, TheDailyPuzzlePopupCountsDownThenShowsGoWhileItStaysOpen) {
    using Seen = Model::Quests::PuzzleChallangeSeenData::State;
    const auto* challange = M().PuzzleChallangeModels->GetPuzzleChallange(1);
    ASSERT_NE(challange, nullptr);
    ASSERT_TRUE(challange->IsWaitingForStart()) << "a new game's first challenge waits";
    // The quest button chooses the daily popup only while a challenge is being played. It is
    // started just for that click and stopped right after, which leaves the popup showing a
    // challenge that still waits for its opening time.
    M().PuzzleChallangeModels->StartPuzzleChallange(1);
    UI::Widgets::Hud::QuestButtonBehaviour::OnQuestButton();
    M().PuzzleChallangeModels->StopPuzzleChallange();
    auto* popup = Find<UI::Popups::DailyPuzzleChallangePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen()) << "the quest button opens it while a challenge is played";
    EXPECT_EQ(popup->LocationNameText->text, "Hollow Harbor");
    EXPECT_EQ(popup->DescText->text, "Fog rolls over the old pier every night.");
    EXPECT_TRUE(popup->Timer->gameObject()->activeSelf());
    EXPECT_FALSE(popup->GoButton->gameObject()->activeSelf());
    // The opening records the state that held at that moment: seen, but not yet ready.
    EXPECT_EQ(M().PlayerModel->GetDailyPuzzleSeenState(1), Seen::SeenNotReady);

    // The wall clock moved past the opening time while the popup stays open.
    struct ClockShift {
        // Extra time added to the real clock. The source reads it through the captured this
        // pointer on each call, so changing the field takes effect at once, and the object must
        // neither move nor end before the source is reset.
        std::chrono::seconds by{0};
        ClockShift() {
            Engine::Clock::SetSource([this] { return std::chrono::system_clock::now() + by; });
        }
        // Resets the source on every way out of the test, including an early return from a failed
        // assertion; otherwise later tests would call into a destroyed object.
        ~ClockShift() { Engine::Clock::SetSource({}); }
    } clock;
    // Ten minutes and one second.
    clock.by = std::chrono::seconds(601);
    Step(2);
    EXPECT_TRUE(popup->GoButton->gameObject()->activeSelf()) << "the countdown's end shows Go";
    // The state is recorded on opening, not when the countdown ends, so only the second opening
    // below turns it into SeenReady.
    EXPECT_EQ(M().PlayerModel->GetDailyPuzzleSeenState(1), Seen::SeenNotReady) << "no second record while open";
    for (auto* quest : Engine::SceneManager::FindObjectsOfType<UI::Popups::QuestPopup>()) quest->ClosePopup();
    popup->ClosePopup();
    StepSeconds(0.5f);

    auto config = std::make_shared<UI::Popups::DailyPuzzleChallangePopupConfig>();
    config->DailyPuzzleChallangeId = 1;
    auto* open = OpenPopup<UI::Popups::DailyPuzzleChallangePopup>(config);
    EXPECT_FALSE(open->Timer->gameObject()->activeSelf());
    EXPECT_TRUE(open->GoButton->gameObject()->activeSelf());
    EXPECT_EQ(M().PlayerModel->GetDailyPuzzleSeenState(1), Seen::SeenReady);

    // Go plays the challenge in its location's level, where the HUD's quest button opens it.
    open->GoButton->Click();
    EXPECT_FALSE(open->IsOpen());
    // Loading the level takes an unknown number of frames, and the manager can be null meanwhile.
    // All conditions must hold in the same frame: level ready, HUD open and challenge started.
    ASSERT_TRUE(StepUntil([&] {
        auto* hub = AppContext::LevelManager.Get();
        return hub != nullptr && hub->IsLevelReady() && UI::Screens::IngameScreen::IsOpened() &&
               M().PuzzleChallangeModels->GetActualPuzzleChallange() != nullptr;
    }));
    EXPECT_EQ(M().PuzzleChallangeModels->GetActualPuzzleChallange()->GetId(), 1);
    Step(2);
    UI::Widgets::Hud::QuestButtonBehaviour::OnQuestButton();
    // Any open popup will do. A plain Find could return one that was opened earlier and is closed
    // now.
    bool opened = false;
    for (auto* daily : Engine::SceneManager::FindObjectsOfType<UI::Popups::DailyPuzzleChallangePopup>())
        opened = opened || daily->IsOpen();
    EXPECT_TRUE(opened) << "the quest button in a played challenge";
    for (auto* shown : UI::Screens::IngameScreen::Opened()->gameObject()->GetComponentsInChildren<ObjectiveInfoBehaviour>(true))
        EXPECT_EQ(shown->GetObjectiveId(), -1) << "no quest objective while a challenge is played";

    // A completed challenge shows when the next one opens.
    Service<Commands::IGameUi>().OpenDailyPuzzleChallangeCompletePopup("1h 0m");
    auto* complete = Find<UI::Popups::DailyPuzzleChallangeCompletePopup>();
    ASSERT_NE(complete, nullptr);
    EXPECT_TRUE(complete->IsOpen());
    EXPECT_EQ(complete->TitleText->text, "1h 0m");
}

}  // namespace quest_popups
}  // namespace
