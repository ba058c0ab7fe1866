// The level actions that keep state or take time, on the 5x5 level with the packaged game data:
// the sequence's timing and what it holds while it runs, speech in the popup and in a bubble,
// the NPC and player moves, and what an NPC does when a talk ends or it is sent walking.
#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <typeinfo>

#include "actors/actions/ActionCharacterMove.h"
#include "actors/actions/CharacterSmallActions.h"
#include "actors/camera/LevelCamera.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "level/components/LevelEntranceBehaviour.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/draggables/LevelDraggableBehaviour.h"
#include "level/levelactions/CharacterMoveLevelActions.h"
#include "level/levelactions/LevelActionNpcDragging.h"
#include "level/levelactions/LevelActionSequence.h"
#include "level/levelactions/LevelActionShowSpeech.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "tests/level/PuzzleTestSupport.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Widgets/Markers/SpeechBubbleMarkerBehaviour.h"

namespace LevelTest {
namespace {

using namespace Game::Level::Components;
using namespace Game::Level::LevelActions;
using Game::Level::LevelCamera;
using Game::Level::Actors::Actions::ActionBase;
using Game::Level::Actors::Actions::ActionCharacterMove;
using Game::Level::Actors::Actions::ActionCharacterPlayCustomAnimation;
using Game::Level::Actors::Actions::ActionCharacterTurnToCamera;
using Strings = std::vector<std::string>;
using testing::ElementsAre;

// Stands in for the talk screens: it writes down what would be shown and keeps the close callback,
// so a test decides when the player closes a popup. Popups and bubbles share one list, told apart
// by the prefix.
class RecordingTalkUi : public ILevelTalkUi {
public:
    // Set to false, the popup refuses to open and its callback is dropped, as there will be no
    // close.
    bool Opens = true;
    // What the open popup has to call when it closes; empty when none is open.
    std::function<void()> PendingClose;
    Strings Shown;
    std::vector<Engine::Vector3> BubblesAt;
    // The pages are noted even when the popup then refuses to open, so Shown lists the attempts.
    bool OpenSpeechPopup(const std::vector<TextData>& pages, bool stripes, std::function<void()> onClose) override {
        for (const auto& p : pages) Shown.push_back(std::string(stripes ? "popup+stripes " : "popup ") + p.GetFinalText());
        if (Opens) PendingClose = std::move(onClose);
        return Opens;
    }
    bool OpenSignPopup(const std::string&, std::function<void()>) override { return false; }
    // A bubble gets no close callback, so the caller cannot wait for its end.
    void ShowSpeechBubble(const Engine::Vector3& at, const std::vector<TextData>& pages) override {
        BubblesAt.push_back(at);
        for (const auto& p : pages) Shown.push_back("bubble " + p.GetFinalText());
    }
    // A real bubble marker, so the NPC's following can be seen.
    Engine::GameObject* CreateEmoticonBubble(const Engine::Vector3& at, NpcEmoticon, LevelNPCBehaviour*) override {
        auto* bubble = Engine::GameObject::Create("Emoticon")->AddComponent<UI::Widgets::Markers::SpeechBubbleMarkerBehaviour>();
        bubble->Init(at, {}, nullptr, true, {});
        return bubble->gameObject();
    }
    bool OpenCombinationLockPopup(const CombinationLockPopupConfig&) override { return false; }
    std::string GetCombination() override { return {}; }
    void Close() {
        // The callback is taken out before it is called. It may open another popup and store a new
        // callback, which then stays, and a second Close without a popup does nothing.
        auto close = std::exchange(PendingClose, {});
        if (close) close();
    }
};

// Records the level switches an entrance asks for.
class RecordingLevelFlow : public IAppFlow {
public:
    Strings Started;
    void StartUp() override {}
    void TickServices() override {}
    void StartGameLevel(const std::string& level, bool savegame, int challenge) override {
        // One line per request holding level, save flag and challenge, such as "demo_03 saved -1".
        Started.push_back(level + (savegame ? " saved " : " unsaved ") + std::to_string(challenge));
    }
    void StartGameLocation(int, int, bool) override {}
    void StartGameDailyPuzzleChallange(int, bool) override {}
    void StartMap(bool) override {}
    void StartCamp(bool) override {}
    void ClearScenesAndScreensAndSounds() override {}
    std::string LevelToResume() override { return {}; }
    std::shared_ptr<Sessions> ExportDebugSessionData() override { return nullptr; }
    void Reset() override {}
};

// Sets up the real models, camera and ingame screen around the 5x5 level, since these actions lock
// saving and the camera, cover the screen and read NPC data. The talk screens alone are replaced.
class StatefulActionsTest : public PuzzleFixture {
protected:
    // The base set-up comes first because the hub used below comes from it. The definitions have
    // to be parsed before the models are built on them.
    void SetUp() override {
        PuzzleFixture::SetUp();
        auto definitions = std::make_shared<Definition::Definitions>();
        definitions->Parse();
        AppContext::Definitions = definitions;
        AppContext::Models = std::make_shared<Models>(sessions, definitions);
        // One levels model for the hub, the components and the commands.
        auto& levelsModel = *AppContext::Models->LevelsModel;
        // StartLevel comes before the lines that use CurrentLevel. Init then gives the level the
        // fixture's size.
        levelsModel.StartLevel("fixture");
        levelsModel.CurrentLevelName = "fixture";
        levelsModel.CurrentLevel->Init(Size, Size);
        hub->UseLevelsModel(&levelsModel);
        // Installs the recording screens for as long as the optional holds its value.
        installedUi.emplace(&ui);

        Engine::GameObject* pivot = Engine::GameObject::Create("LevelCamera");
        rig = pivot->AddComponent<LevelCamera>();
        screen = Engine::GameObject::Create("IngameScreen")->AddComponent<UI::Screens::IngameScreen>();
        screen->Init(std::make_shared<UI::Screens::IngameScreenConfig>());
    }
    // The recording screens go first, while the fixture still stands. The saving lock is static,
    // so one left by a test would carry over into the next test.
    void TearDown() override {
        installedUi.reset();
        SaveLoadManager::UnlockSaving(true);
        PuzzleFixture::TearDown();
    }

    // The uid is set before the first frame, as for the other pieces built here.
    LevelPlayerBehaviour* Player(Engine::Vector3 at) {
        auto* player = Place<LevelPlayerBehaviour>("Player", at);
        player->UID = "player";
        return player;
    }
    // An NPC of game-data record 2 whose animator knows "Idle", "Wave" and "Move".
    LevelNPCBehaviour* Npc(Engine::Vector3 at) {
        auto* npc = Place<LevelNPCBehaviour>("Npc", at);
        npc->UID = "npc";
        npc->Content = std::make_shared<ContentNPC>("npc");
        // The walking speed comes from this record, which the test of the normal move compares
        // with the queued walk.
        npc->Content->DefinitionId = 2;
        auto* animator = npc->gameObject()->AddComponent<Engine::Animator>();
        // Each state is half a second long, so a queued animation ends within a few frames.
        for (const char* state : {"Idle", "Wave", "Move"}) {
            Engine::AnimatorStateData data;
            data.name = state;
            data.length = 0.5f;
            animator->states.push_back(data);
        }
        // Set directly, as the animator is added after the NPC component.
        npc->_animator = animator;
        return npc;
    }
    // A new object for each point, so no two targets share a transform.
    Engine::Transform* Target(Engine::Vector3 at) {
        Engine::GameObject* o = Engine::GameObject::Create("Target");
        o->transform()->SetPosition(at);
        return o->transform();
    }
    // The name is quoted in the logged messages, so the tests that count errors depend on it.
    template <class T>
    T* Make(const std::string& name) {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }
    // An NPC on (0, 1) set to walk to (1, 1) and drag the block on (2, 1) to (4, 1).
    struct NpcDragPieces {
        LevelNPCBehaviour* npc;
        LevelDraggableBehaviour* block;
        Npc::LevelActionNpcDragging* drag;
    };
    NpcDragPieces NpcDrag() {
        // Once the NPC has walked to x 1 it stands one tile left of the block at x 2. It keeps
        // that offset, so it ends on x 3 when the block reaches x 4.
        auto* npc = Npc({0, 0, 1});
        auto* block = Place<LevelDraggableBehaviour>("Block", {2, 0, 1});
        block->UID = "block";
        block->Content = std::make_shared<ContentDraggable>("block");
        auto* drag = Make<Npc::LevelActionNpcDragging>("Drag");
        drag->NPC = npc;
        drag->NpcMoveTarget = Place<LevelGridPointBehaviour>("Start", {1, 0, 1});
        drag->Draggable = block;
        drag->DraggbaleMoveTarget = Place<LevelGridPointBehaviour>("Target", {4, 0, 1});
        return {npc, block, drag};
    }
    // An empty label leaves the entry's action unset, which gives an empty entry with a delay. The
    // delays are taken as given, negative ones too.
    Camera::LevelActionSequence* Sequence(const std::vector<std::pair<std::string, float>>& entries) {
        auto* sequence = Make<Camera::LevelActionSequence>("Sequence");
        for (const auto& [label, delay] : entries) {
            Camera::LevelActionSequenceData data;
            if (!label.empty()) data.Action = Action(label);
            data.Delay = delay;
            sequence->ActionData.push_back(data);
        }
        return sequence;
    }
    // What a running sequence holds: the covering, the saving lock and the camera lock.
    std::string Held() const {
        return "covering " + std::to_string(screen->CoveringCount()) + ", saving " +
               (SaveLoadManager::IsLockedSaving() ? "locked" : "free") + ", camera " +
               (LevelCamera::IsCameraLocked() ? "locked" : "free");
    }
    // Lists the queue from the front, including the action that is running. Kinds without a test
    // of their own, such as the hook that starts a drag, appear as "other".
    static std::vector<std::string> Kinds(const Game::Level::Actors::Actions::ActionQueueBase& queue) {
        Strings kinds;
        for (const auto& a : queue.GetActions()) {
            if (dynamic_cast<ActionCharacterMove*>(a.get())) kinds.push_back("move");
            else if (dynamic_cast<ActionCharacterPlayCustomAnimation*>(a.get())) kinds.push_back("animation");
            else if (dynamic_cast<ActionCharacterTurnToCamera*>(a.get())) kinds.push_back("turn");
            else kinds.push_back("other");
        }
        return kinds;
    }

    Sessions sessions;
    // Declared before installedUi, so it is destroyed after the service that points to it.
    RecordingTalkUi ui;
    // An optional, because it is filled during SetUp and emptied at a chosen moment in TearDown.
    std::optional<ScopedService<ILevelTalkUi>> installedUi;
    LevelCamera* rig = nullptr;
    UI::Screens::IngameScreen* screen = nullptr;
};

// ---- sequences

TEST_F(StatefulActionsTest, SequenceEntriesRunInTheFirstFrameTheirDelayHasPassedAndTheRunEndsAfterTheLargest) {
    // The delays all count from the start of the run, not from the entry before. The third entry
    // therefore overtakes the second: 1.0 s comes before 1.5 s, whatever the list order.
    auto* sequence = Sequence({{"first", 0.0f}, {"second", 1.5f}, {"third", 1.0f}});
    // The components get their first frame before the run, so frame 1 below is the run's own first
    // frame.
    Step();
    sequence->Execute();
    EXPECT_EQ(Held(), "covering 1, saving locked, camera locked");

    // The frame (counted from the start) in which each entry ran, and the frame the run ended.
    std::vector<std::pair<std::string, int>> ran;
    int endedAt = 0;
    // The limit of 60 frames is two seconds, more than the largest delay, so a run that does not
    // end fails the check on endedAt and does not hang.
    for (int frame = 1; frame <= 60 && endedAt == 0; ++frame) {
        // The journal's length before the step shows which labels this frame added.
        const std::size_t before = journal.size();
        Step();
        for (std::size_t i = before; i < journal.size(); ++i) ran.emplace_back(journal[i], frame);
        // Until the run ends all three holds must stay in place, even after some entries have run.
        if (sequence->IsFinished()) endedAt = frame;
        else ASSERT_EQ(Held(), "covering 1, saving locked, camera locked") << "frame " << frame;
    }
    // At 30 frames a second: 1.0 s has passed in frame 30, 1.5 s in frame 45.
    EXPECT_THAT(ran, ElementsAre(std::pair<std::string, int>{"first", 1}, std::pair<std::string, int>{"third", 30},
                                 std::pair<std::string, int>{"second", 45}));
    EXPECT_EQ(endedAt, 45) << "the entry with the largest delay runs in the frame that ends the run";
    EXPECT_EQ(Held(), "covering 0, saving free, camera free");
}

// Within one frame the list order decides, not the delay: "half" runs before "four tenths" and
// before the entry with -1. The empty entry is logged when its turn comes, and the ones after it
// still run.
TEST_F(StatefulActionsTest, EntriesDueInOneFrameRunInListOrderANegativeDelayCountsAsZeroAndAnEmptyEntryIsLogged) {
    Engine::Runtime::SetFixedDelta(1.0f);  // one frame covers every delay
    auto* sequence = Sequence({{"half", 0.5f}, {"", 0.2f}, {"four tenths", 0.4f}, {"negative", -1.0f}});
    Step();
    sequence->Execute();
    Step();
    EXPECT_EQ(journal, (Strings{"half", "four tenths", "negative"}));
    EXPECT_EQ(recorder.Count("You have empty Action in 'Sequence' [Game.Level.LevelActions.Camera.LevelActionSequence]",
                             false),
              1);
    EXPECT_TRUE(sequence->IsFinished());
    EXPECT_EQ(Held(), "covering 0, saving free, camera free");
    // The fixed delta is shared by all tests in the program, so it is put back here; the other
    // tests count on 30 frames a second.
    Engine::Runtime::SetFixedDelta(1.0f / 30.0f);
}

// With no entries there is nothing to wait for, yet Execute does not finish the run itself: it
// takes the locks, and the next frame gives them back.
TEST_F(StatefulActionsTest, ASequenceWithoutEntriesHoldsUntilItsFirstStepAndWritesItsLineAfterTakingTheLocks) {
    auto* sequence = Sequence({});
    Step();
    // Cleared so that the last line below comes from Execute and not from the set-up.
    recorder.Lines.clear();
    sequence->Execute();
    EXPECT_EQ(Held(), "covering 1, saving locked, camera locked");
    const Strings infos = recorder.Infos();
    // Calling back() on an empty list is undefined, hence the ASSERT.
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.back(), "DEBUG - LEVEL ACTION - 'Sequence' [Game.Level.LevelActions.Camera.LevelActionSequence] executed.");
    Step();
    EXPECT_TRUE(sequence->IsFinished());
    EXPECT_EQ(Held(), "covering 0, saving free, camera free");
}

// Starting a running sequence sets its time back to zero and keeps the holds it already has. If it
// took them again, the single end would give back just one set and something would stay locked.
TEST_F(StatefulActionsTest, ARestartedRunRunsEveryEntryAgainAndLeavesNothingHeldAfterItsEnd) {
    auto* sequence = Sequence({{"early", 0.0f}, {"late", 0.5f}});
    Step();
    sequence->Execute();
    // Ten frames are a third of a second: past the first entry, short of the one at 0.5 s.
    Step(10);  // the early one has run
    sequence->Execute();
    EXPECT_EQ(Held(), "covering 1, saving locked, camera locked") << "no second covering or lock";
    // Counted from the restart, the late entry is due in frame 15 of these 20. It runs once, since
    // the first run was dropped before reaching it.
    Step(20);
    EXPECT_EQ(journal, (Strings{"early", "early", "late"}));
    EXPECT_TRUE(sequence->IsFinished());
    EXPECT_EQ(Held(), "covering 0, saving free, camera free");

    // An entry that restarts its own sequence.
    auto* looping = Sequence({{"loop", 0.0f}});
    int restarts = 0;
    // Replaced after the sequence exists, as the action needs a pointer to it. The counter lets
    // the first run alone restart the sequence; otherwise it would go on for ever.
    looping->ActionData[0].Action = Action("loop", [&] {
        if (restarts++ == 0) looping->Execute();
    });
    journal.clear();
    looping->Execute();
    Step(3);
    // One label from the first run and one from the restarted run.
    EXPECT_EQ(journal, (Strings{"loop", "loop"}));
    EXPECT_EQ(Held(), "covering 0, saving free, camera free");
}

// The saving lock is counted, so each holder has to give back exactly its own. The talk's lock
// shows whether a sequence returns one too many.
TEST_F(StatefulActionsTest, DestroyingARunningSequenceGivesBackItsOwnSavingLockOnly) {
    auto* sequence = Sequence({{"late", 5.0f}});
    auto* ended = Sequence({});
    Step();
    SaveLoadManager::LockSaving();  // a talk in progress
    ended->Execute();
    // This sequence has ended and returned its lock, so destroying it below must not return
    // another.
    Step();
    sequence->Execute();
    Engine::DestroyImmediate(ended->gameObject());
    // Destroyed in the middle of its run, it gives back the one lock it still holds.
    Engine::DestroyImmediate(sequence->gameObject());
    EXPECT_TRUE(SaveLoadManager::IsLockedSaving()) << "the talk's lock stays";
    // A single unlock is enough, so just the talk's lock was left.
    SaveLoadManager::UnlockSaving(false);
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
}

TEST_F(StatefulActionsTest, ASequenceStopsThePlayerFocusesOnItsPointAndBackOnThePlayerAtTheEnd) {
    auto* player = Player({0, 0, 0});
    auto* sequence = Sequence({{"look", 1.0f}});
    sequence->StopPlayerActions = true;
    sequence->FocusOn = Engine::Handle<Engine::Transform>(Target({4, 0, 4}));
    sequence->FocusBackToPlayer = true;
    Step();
    // Two queued actions, the first of them running, so the stop has to drop a running action as
    // well as a waiting one.
    player->GetActionQueue().AddToQueue(std::make_shared<ActionCharacterPlayCustomAnimation>(player, "Wave"));
    player->GetActionQueue().AddToQueue(std::make_shared<ActionCharacterTurnToCamera>(player, 5.0f));
    player->GetActionQueue().StartActionInQueue();

    sequence->Execute();
    EXPECT_EQ(player->GetActionQueue().GetActionCount(), 0) << "what the player had queued is dropped";
    // 25 frames are about 0.83 s: enough for the camera to arrive, too short for the entry at 1.0
    // s.
    Step(25);  // the focus moves at the rig's own speed: 0.57 s for 5.7 tiles
    EXPECT_EQ(rig->transform()->position(), (Engine::Vector3{4, 0, 4}));
    EXPECT_TRUE(journal.empty());
    // The player is moved during the run, so the camera must return to where the player stands at
    // the end, not at the start.
    player->transform()->SetPosition({1, 0, 2});
    // Brings the run to 30 frames, which is 1.0 s.
    Step(5);  // the entry, and the end in the same frame
    EXPECT_EQ(journal, (Strings{"look"}));
    EXPECT_TRUE(sequence->IsFinished());
    // The return is a movement too and goes on after the sequence has finished.
    Step(30);
    EXPECT_EQ(rig->transform()->position(), (Engine::Vector3{1, 0, 2}));
}

// ---- speech

TEST_F(StatefulActionsTest, PopupSpeechHoldsTheSavingLockFromItsOpenActionsToItsCloseStep) {
    auto* speech = Make<Npc::LevelActionShowSpeech>("Speech");
    TextData page;
    page.Text = "Hello";
    speech->TextDatas = {page};
    speech->ShowCinematicStripes = false;
    // The empty entry comes first here and last in the close list, so skipping is checked at both
    // ends.
    speech->OnOpenActions = {Engine::Handle<LevelActionBase>(), Action("open")};
    speech->OnCloseActions = {Action("close"), Engine::Handle<LevelActionBase>()};
    Step();

    speech->Execute();
    EXPECT_EQ(journal, (Strings{"open"}));
    EXPECT_EQ(ui.Shown, (Strings{"popup Hello"}));
    EXPECT_TRUE(SaveLoadManager::IsLockedSaving());
    ui.Close();
    EXPECT_EQ(journal, (Strings{"open", "close"}));
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
    EXPECT_TRUE(recorder.Errors().empty()) << "empty entries are passed over without a word";

    // Without a popup there is no close to wait for: the lock goes back at once.
    ui.Opens = false;
    journal.clear();
    speech->Execute();
    // The open actions have already run when the popup refuses, but the close actions are left
    // out.
    EXPECT_EQ(journal, (Strings{"open"}));
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
}

// There is no close to wait for, so both lists run inside Execute and no saving lock remains. A
// missing anchor costs the bubble and logs an error, but the actions still run, so whatever hangs
// on them goes on.
TEST_F(StatefulActionsTest, BubbleSpeechRunsItsOpenThenCloseActionsInOneCallWithOrWithoutAnAnchor) {
    auto* speech = Make<Npc::LevelActionShowSpeech>("Bubble speech");
    TextData page;
    page.Text = "Psst";
    speech->TextDatas = {page};
    speech->IsInBubble = true;
    speech->OnOpenActions = {Action("open")};
    speech->OnCloseActions = {Action("close")};
    Step();

    speech->Execute();
    EXPECT_EQ(journal, (Strings{"open", "close"}));
    EXPECT_TRUE(ui.Shown.empty());
    EXPECT_EQ(recorder.Count("You have not set BubbleTargetTransform ! In +Bubble speech", false), 1);
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());

    speech->BubbleTargetTransform = Engine::Handle<Engine::Transform>(Target({1, 0.5f, 3}));
    journal.clear();
    speech->Execute();
    EXPECT_EQ(journal, (Strings{"open", "close"}));
    EXPECT_EQ(ui.Shown, (Strings{"bubble Psst"}));
    // The bubble hangs two units above its anchor: 0.5 + 2 = 2.5. The x and z values stay as they
    // are.
    EXPECT_THAT(ui.BubblesAt, ElementsAre(Engine::Vector3{1, 2.5f, 3}));
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
}

// ---- NPC moves

TEST_F(StatefulActionsTest, AnInstantNpcMoveCancelsTheWalkAndPutsTheNpcOnTheExactTargetWithTheRoundedTile) {
    auto* npc = Npc({0, 0, 0});
    auto* move = Make<Npc::LevelActionNPCMove>("Npc move");
    move->NPC = npc;
    move->MoveType = NPCMoveType::INSTANT;
    // An instant move goes straight to the last target; the first one is not visited. The half
    // values show both the exact position and the rounding of the tile.
    move->TargetPositions = {Engine::Handle<Engine::Transform>(Target({4, 0, 0})),
                             Engine::Handle<Engine::Transform>(Target({2.5f, 0, 3.5f}))};
    std::vector<Game::Level::Actors::ActorBase*> moved;
    const auto token = hub->RegisterOnActorMoved([&](Game::Level::Actors::ActorBase* actor) { moved.push_back(actor); });
    Step();
    // Starts a walk to another place first, so there is something to cancel.
    npc->MoveToTile({Engine::Handle<Engine::Transform>(Target({4, 0, 0}))}, "", "", false);
    Step(3);  // walking
    ASSERT_NE(npc->GetActionQueue().GetCurrentAction(), nullptr);
    // Drops the reports made by the walk, so the instant move must account for exactly one.
    moved.clear();

    move->Execute();
    EXPECT_EQ(npc->transform()->position(), (Engine::Vector3{2.5f, 0, 3.5f})) << "not snapped to the tile centre";
    EXPECT_EQ(npc->Content->TileX, 2) << "halves to even";
    EXPECT_EQ(npc->Content->TileY, 4);
    EXPECT_EQ(npc->GetActionQueue().GetCurrentAction(), nullptr) << "forced: even the walk in progress is gone";
    EXPECT_EQ(npc->GetActionQueue().GetActionCount(), 0);
    EXPECT_EQ(npc->_animator->CurrentState(), "Idle");
    EXPECT_THAT(moved, ElementsAre(static_cast<Game::Level::Actors::ActorBase*>(npc)));
    // One second is enough for a walk that had survived to show itself.
    Step(30);
    EXPECT_EQ(npc->transform()->position(), (Engine::Vector3{2.5f, 0, 3.5f})) << "nothing moves it afterwards";
    // The callback writes to a vector of this test, so it is removed before that vector is gone.
    hub->UnregisterOnActorMoved(token);
}

// The empty targets are removed from the action's own list, not skipped on each run. The second
// run therefore starts with an empty list, and it still logs the error.
TEST_F(StatefulActionsTest, AnNpcMoveDropsItsEmptyTargetsForGoodAndWithoutTargetsLogsOnEveryRun) {
    auto* npc = Npc({0, 0, 0});
    auto* move = Make<Npc::LevelActionNPCMove>("Npc move");
    move->NPC = npc;
    move->TargetPositions = {Engine::Handle<Engine::Transform>(), Engine::Handle<Engine::Transform>()};
    Step();
    const std::string error = "You have empty NPC or TargetPositions in 'Npc move' [Game.Level.LevelActions.Npc.LevelActionNPCMove]";
    move->Execute();
    move->Execute();
    EXPECT_TRUE(move->TargetPositions.empty());
    EXPECT_EQ(recorder.Count(error, true), 2);
    EXPECT_EQ(npc->GetActionQueue().GetCurrentAction(), nullptr);

    // The same message covers a missing NPC. The valid target stays in the list, as just the empty
    // ones are dropped.
    move->NPC = Engine::Handle<LevelNPCBehaviour>();
    move->TargetPositions = {Engine::Handle<Engine::Transform>(Target({1, 0, 0}))};
    move->Execute();
    EXPECT_EQ(recorder.Count(error, true), 3);
    EXPECT_EQ(move->TargetPositions.size(), 1u);
}

// The whole move is laid out in the queue at once. With three valid targets that gives "Wave",
// three walks, "Wave", "Idle" and the turn: seven actions, with the first already running.
TEST_F(StatefulActionsTest, ANormalNpcMoveQueuesItsWalksBetweenTheAnimationsThenIdleAndTheTurn) {
    auto* npc = Npc({0, 0, 0});
    auto* move = Make<Npc::LevelActionNPCMove>("Npc move");
    move->NPC = npc;
    move->TargetPositions = {Engine::Handle<Engine::Transform>(Target({1, 0, 0})), Engine::Handle<Engine::Transform>(),
                             Engine::Handle<Engine::Transform>(Target({2, 0, 0})),
                             Engine::Handle<Engine::Transform>(Target({2, 0, 2}))};
    move->CustomAnimationBeforeMovement = "Wave";
    move->CustomAnimationAfterMovement = "Wave";
    // Gives the NPC an emoticon bubble, so the test can watch it follow the walk.
    NpcState talking;
    talking.NpcEmoticon = NpcEmoticon::Talk;
    npc->States = {talking};
    Step();
    move->Execute();
    EXPECT_EQ(move->TargetPositions.size(), 3u);
    EXPECT_EQ(Kinds(npc->GetActionQueue()),
              (Strings{"animation", "move", "move", "move", "animation", "animation", "turn"}));
    auto* emoticon = npc->EmoticonMarker()->GetComponent<UI::Widgets::Markers::SpeechBubbleMarkerBehaviour>();
    ASSERT_NE(emoticon, nullptr);
    EXPECT_EQ(npc->GetActionQueue().GetCurrentAction(), npc->GetActionQueue().GetActions().front().get())
        << "started";
    // Index 1 is the first walk, behind the opening animation.
    const auto* walk = dynamic_cast<const ActionCharacterMove*>(npc->GetActionQueue().GetActions()[1].get());
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->Speed(), AppContext::Definitions->GetNPCDefinitionById(2).SpeedWalk);

    bool followed = true;
    // Runs until the queue is empty, with a limit so that a stuck action fails the test and does
    // not hang it.
    for (int i = 0; i < 400 && npc->GetActionQueue().GetCurrentAction(); ++i) {
        Step();
        // Compared after every frame, so a bubble that lags behind by a frame would be noticed.
        followed = followed && emoticon->WorldPosition() == npc->transform()->position() + Engine::Vector3{0, 1.5f, 0};
    }
    EXPECT_TRUE(followed) << "the emoticon bubble keeps 1.5 above the walking NPC";
    EXPECT_EQ(npc->GetActionQueue().GetCurrentAction(), nullptr);
    EXPECT_EQ(npc->transform()->position(), (Engine::Vector3{2, 0, 2}));
    EXPECT_EQ(npc->Content->TileX, 2);
    EXPECT_EQ(npc->Content->TileY, 2);

    // Without the turn: the queue ends on "Idle".
    move->LookToCameraAfterFinish = false;
    move->CustomAnimationBeforeMovement.clear();
    move->CustomAnimationAfterMovement.clear();
    move->TargetPositions = {Engine::Handle<Engine::Transform>(Target({2, 0, 1}))};
    move->Execute();
    EXPECT_EQ(Kinds(npc->GetActionQueue()), (Strings{"move", "animation"}));
}

// ---- player moves

TEST_F(StatefulActionsTest, APlayerWalkSkipsEachEmptyTargetWithAnErrorAndAlwaysEndsWithTheTurn) {
    auto* player = Player({0, 0, 0});
    auto* move = Make<LevelActionPlayerMove>("Player move");
    Step();
    const std::string error = "You have empty TargetPositions in 'Player move' [Game.Level.LevelActions.LevelActionPlayerMove]";

    move->TargetPositions = {Engine::Handle<Engine::Transform>(Target({1, 0, 0})), Engine::Handle<Engine::Transform>(),
                             Engine::Handle<Engine::Transform>(Target({3, 0, 0}))};
    move->Execute();
    EXPECT_EQ(recorder.Count(error, true), 1);
    EXPECT_EQ(Kinds(player->GetActionQueue()), (Strings{"move", "move", "turn"}));
    for (int i = 0; i < 200 && player->GetActionQueue().GetCurrentAction(); ++i) Step();
    EXPECT_EQ(player->transform()->position(), (Engine::Vector3{3, 0, 0}));
    EXPECT_EQ(player->Content->TileX, 3);

    move->TargetPositions = {Engine::Handle<Engine::Transform>(), Engine::Handle<Engine::Transform>()};
    move->Execute();
    // One from the first run and two from this one.
    EXPECT_EQ(recorder.Count(error, true), 3);
    EXPECT_EQ(Kinds(player->GetActionQueue()), (Strings{"turn"}));
    EXPECT_NE(player->GetActionQueue().GetCurrentAction(), nullptr) << "the turn is started";

    auto* stop = Make<LevelActionStopPlayerActions>("Stop");
    // Clears the turn that has just started, so the running action goes as well as waiting ones.
    stop->Execute();
    EXPECT_EQ(player->GetActionQueue().GetActionCount(), 0);
}

// The last target decides, and the tile it rounds to is checked for an entrance. The position
// itself is not rounded.
TEST_F(StatefulActionsTest, AnInstantPlayerMoveOntoAnEntranceStartsItsLevelAndPutsThePlayerOnTheExactTarget) {
    // Declared before the scoped service, so it is still alive when the service is removed.
    RecordingLevelFlow flow;
    ScopedService<IAppFlow> installed(&flow);
    auto* player = Player({0, 0, 0});
    auto* entrance = Place<LevelEntranceBehaviour>("Entrance", {4, 0, 3});
    entrance->UID = "entrance";
    entrance->Content->EntranceToLevel = "demo_03";
    entrance->Content->EntranceId = "gate";
    auto* move = Make<LevelActionPlayerMove>("Player move");
    move->MoveType = PlayerMoveType::INSTANT;
    Step();

    // No entrance stands on (2, 2), so this move is a plain one and must not start a level.
    move->TargetPositions = {Engine::Handle<Engine::Transform>(Target({2, 0, 2}))};
    move->Execute();
    EXPECT_EQ(player->transform()->position(), (Engine::Vector3{2, 0, 2}));
    EXPECT_TRUE(flow.Started.empty());

    // Becomes the last target and so replaces the first. (3.6, 2.8) rounds to (4, 3), the
    // entrance's tile, though it is not its centre.
    move->TargetPositions.push_back(Engine::Handle<Engine::Transform>(Target({3.6f, 0, 2.8f})));
    move->Execute();
    EXPECT_EQ(flow.Started, (Strings{"demo_03 saved -1"}));
    // Kept in the levels model, where the next level can read which entrance was used.
    EXPECT_EQ(AppContext::Models->LevelsModel->LastLevelEntranceId, "gate");
    EXPECT_EQ(player->transform()->position(), (Engine::Vector3{3.6f, 0, 2.8f}));
    EXPECT_EQ(player->Content->TileX, 4);
    EXPECT_EQ(player->Content->TileY, 3);

    // An empty last target is an error and moves nobody. The action does not fall back on the
    // target before it, as that would start the level a second time.
    move->TargetPositions.push_back(Engine::Handle<Engine::Transform>());
    move->Execute();
    EXPECT_EQ(recorder.Count("You have empty TargetPositions in 'Player move' [Game.Level.LevelActions.LevelActionPlayerMove]",
                             true),
              1);
    EXPECT_EQ(flow.Started.size(), 1u);
}

// ---- what the NPC itself does

TEST_F(StatefulActionsTest, ATalkWhoseStateAsksForItRefocusesTheCameraOnThePlayer) {
    auto* player = Player({4, 0, 4});
    auto* npc = Npc({1, 0, 1});
    NpcState state;
    TextData page;
    page.Text = "Hi";
    state.TextData = {page};
    state.FocusBackToPlayer = true;
    npc->States = {state};
    Step();
    rig->transform()->SetPosition({1, 0, 1});
    npc->InteractUse();
    // The talk ends with this close, so the camera is sent back from here and not from
    // InteractUse.
    ui.Close();
    Step(30);
    EXPECT_EQ(rig->transform()->position(), player->transform()->position());

    // The same NPC and talk again, with just the flag changed.
    npc->States[0].FocusBackToPlayer = false;
    rig->transform()->SetPosition({1, 0, 1});
    npc->InteractUse();
    ui.Close();
    Step(30);
    EXPECT_EQ(rig->transform()->position(), (Engine::Vector3{1, 0, 1}));
}

// ---- the NPC's drag

TEST_F(StatefulActionsTest, AnNpcDragWalksToItsStartThenCarriesTheNpcWithTheBlockAndRunsItsCompletionOnce) {
    auto [npc, block, drag] = NpcDrag();
    // The empty entry in front must not keep the real one from running.
    drag->OnCompleteAction = {Engine::Handle<LevelActionBase>(), Action("dragged")};
    Step();

    drag->Execute();
    EXPECT_EQ(Kinds(npc->GetActionQueue()), (Strings{"move", "other"})) << "the walk, then the start hook";
    bool carried = true;
    bool dragging = false;
    // Ends with the first completion label; 600 frames are 20 seconds, far more than walk and drag
    // need.
    for (int i = 0; i < 600 && journal.empty(); ++i) {
        Step();
        if (drag->IsDragging()) {
            // Remembers that the drag was seen at all, since the offset check would also hold if
            // it had never been made.
            dragging = true;
            carried = carried && npc->transform()->position() == block->transform()->position() + Engine::Vector3{-1, 0, 0};
        }
    }
    EXPECT_TRUE(dragging);
    EXPECT_TRUE(carried) << "the NPC keeps the offset it had when the drag began";
    EXPECT_EQ(journal, (Strings{"dragged"}));
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(block->transform()->position(), (Engine::Vector3{4, 0, 1}));
    // One tile left of the block's end at x 4, the offset the NPC had when it stood on 1 and the
    // block on 2.
    EXPECT_EQ(npc->transform()->position(), (Engine::Vector3{3, 0, 1}));
    EXPECT_EQ(npc->Content->TileX, 3) << "the record takes the tile the NPC stands on";
    EXPECT_EQ(npc->Content->TileY, 1);
    // Some frames more, in which a completion that ran again would add a second label.
    Step(10);
    EXPECT_EQ(journal, (Strings{"dragged"}));
}

// The drag starts from the queue and not from a timer or from the NPC's position, so clearing the
// queue cancels it, even if the NPC still finishes its step.
TEST_F(StatefulActionsTest, AnNpcDragWhoseWalkIsClearedNeverStartsAndOneWithoutItsPiecesSaysSo) {
    auto [npc, block, drag] = NpcDrag();
    drag->OnCompleteAction = {Action("dragged")};
    Step();
    drag->Execute();
    npc->GetActionQueue().ClearQueue(false);  // the walk winds down; the hook is dropped
    // Four seconds, long enough for a drag that had begun to move the block off its tile.
    Step(120);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(block->transform()->position(), (Engine::Vector3{2, 0, 1}));

    // One missing piece is enough. The message lists all four and does not say which one is empty.
    drag->Draggable = Engine::Handle<LevelDraggableBehaviour>();
    drag->Execute();
    EXPECT_EQ(recorder.Count("You have empty NPC, NpcMoveTarget, Draggable or DraggbaleMoveTarget in 'Drag' "
                             "[Game.Level.LevelActions.Npc.LevelActionNpcDragging]",
                             true),
              1);
}

}  // namespace
}  // namespace LevelTest
