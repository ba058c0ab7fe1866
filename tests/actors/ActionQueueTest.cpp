/*
 * Checks the action queue without a scene: Recording actions write the calls they get into a
 * shared list, which tests compare along with the names left in the queue and the current action.
 * Control runs from StartActionInQueue to the head's Execute, from the queue's Update to the
 * head's Update, and from an action's Complete back into the queue, which drops it and starts the
 * next. The list is a global, so the fixture empties it before each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/actions/ActionQueue.h"
#include "actors/actions/CharacterSmallActions.h"

namespace {

using Game::Level::Actors::Actions::ActionBase;
using Game::Level::Actors::Actions::ActionQueueBase;
using testing::ElementsAre;
using testing::ElementsAreArray;

std::vector<std::string> calls;

// Records every call; completes inside Execute when told to (an instant action).
class Recording : public ActionBase {
public:
    Recording(std::string name, bool cancellable, bool instant = false) : name(std::move(name)), instant(instant) {
        // Decides whether an unforced clear may drop the action while it is the head.
        _canBeCancelledWhenInProgress = cancellable;
    }
    void Execute() override {
        ActionBase::Execute();
        calls.push_back(name + ".Execute");
        // Completing here makes the queue move on while it is still inside the start of this
        // action.
        if (instant) Complete();
    }
    void Update() override { calls.push_back(name + ".Update"); }
    void Complete() override {
        // Recorded before the base call, because the base completion can start the next action:
        // this keeps "show.Complete" ahead of "done.Execute".
        calls.push_back(name + ".Complete");
        ActionBase::Complete();
    }
    void Cancel() override {
        ActionBase::Cancel();
        calls.push_back(name + ".Cancel");
    }
    void AskClear() { ClearQueue(); }

    std::string name;
    bool instant;
};

std::vector<std::string> Names(const ActionQueueBase& queue) {
    std::vector<std::string> names;
    // The cast holds only for Recording actions, so a test that queues another type must not call
    // this while that action is in the list.
    for (const auto& a : queue.GetActions()) names.push_back(static_cast<Recording*>(a.get())->name);
    return names;
}

class ActionQueue : public testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

struct ClearCase {
    const char* what;
    std::vector<bool> cancellable;  // the list, head first
    bool started;                   // the head runs
    bool force;
    std::vector<std::string> calls;  // of the clear
    std::vector<std::string> list;   // after
    const char* current;             // after; nullptr: idle
};

TEST_F(ActionQueue, ClearTellsOnlyTheHeadAndKeepsARunningHeadThatCannotBeCancelled) {
    // In "walk running", a can't be cancelled, so it gets Cancel yet stays as the head, while b
    // and c are dropped without a call. Force drops the head as well.
    const std::vector<ClearCase> cases = {
        {"empty", {}, false, false, {}, {}, nullptr},
        {"empty, forced", {}, false, true, {}, {}, nullptr},
        {"walk running", {false, true, true}, true, false, {"a.Cancel"}, {"a"}, "a"},
        {"walk running, forced", {false, true}, true, true, {"a.Cancel"}, {}, nullptr},
        {"turn running", {true, false}, true, false, {"a.Cancel"}, {}, nullptr},
        {"turn running, forced", {true}, true, true, {"a.Cancel"}, {}, nullptr},
        // A batch built but not started: the flag alone decides, as for a running head.
        {"walk queued, not started", {false, true}, false, false, {"a.Cancel"}, {"a"}, "a"},
        {"turn queued, not started", {true, false}, false, false, {"a.Cancel"}, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        ActionQueueBase queue;
        const char* names[] = {"a", "b", "c"};
        for (std::size_t i = 0; i < c.cancellable.size(); ++i)
            queue.AddToActionQueue(std::make_shared<Recording>(names[i], c.cancellable[i]));
        if (c.started) queue.StartActionInQueue();
        // Drops what the start recorded, so the list holds the clear's calls alone.
        calls.clear();

        queue.ClearQueue(c.force);

        EXPECT_THAT(calls, ElementsAreArray(c.calls));
        EXPECT_THAT(Names(queue), ElementsAreArray(c.list));
        if (c.current) {
            ASSERT_NE(queue.GetCurrentAction(), nullptr);
            EXPECT_EQ(static_cast<Recording*>(queue.GetCurrentAction())->name, c.current);
        } else {
            EXPECT_EQ(queue.GetCurrentAction(), nullptr);
        }
    }
}

TEST_F(ActionQueue, AKeptWalkFinishesThenTheNewBatchStartsInItsCompletion) {
    ActionQueueBase queue;
    auto walk = std::make_shared<Recording>("walk", false);
    queue.AddToActionQueue(walk);
    queue.AddToActionQueue(std::make_shared<Recording>("old", true));
    queue.StartActionInQueue();

    // The clear drops "old" without telling it but keeps the walk, so "new" lands right behind the
    // walk.
    queue.ClearQueue(false);
    queue.AddToActionQueue(std::make_shared<Recording>("new", true));
    queue.StartActionInQueue();  // the walk runs already: not executed again
    queue.Update();
    // This completion alone starts "new"; the start above left the running walk as it was.
    walk->Complete();

    EXPECT_THAT(calls, ElementsAre("walk.Execute", "walk.Cancel", "walk.Update", "walk.Complete", "new.Execute"));
    EXPECT_THAT(Names(queue), ElementsAre("new"));
    EXPECT_EQ(static_cast<Recording*>(queue.GetCurrentAction())->name, "new");
}

TEST_F(ActionQueue, InstantActionsRunOnInOneStartAndTheLastCompletionLeavesItIdle) {
    ActionQueueBase queue;
    queue.AddToActionQueue(std::make_shared<Recording>("show", true, true));
    queue.AddToActionQueue(std::make_shared<Recording>("done", true, true));
    queue.AddToActionQueue(std::make_shared<Recording>("walk", false));
    // The first two complete within their own Execute, so one start runs down to the walk, which
    // stays as the single entry.
    queue.StartActionInQueue();

    EXPECT_THAT(calls, ElementsAre("show.Execute", "show.Complete", "done.Execute", "done.Complete", "walk.Execute"));
    EXPECT_EQ(queue.GetActionCount(), 1);

    queue.GetCurrentAction()->Complete();
    EXPECT_EQ(queue.GetActionCount(), 0);
    EXPECT_EQ(queue.GetCurrentAction(), nullptr);
    calls.clear();
    queue.Update();
    EXPECT_TRUE(calls.empty());
}

// An action that, from its own Update, asks its queue to clear, then completes: the walk's
// stop before a blocked tile. The queue drops its last reference to the action while the
// action is still inside its call; the sanitizers see any use after that.
class ClearingThenCompleting : public Recording {
public:
    using Recording::Recording;
    void Update() override {
        Recording::Update();
        // The clear is unforced and the test builds this action as not cancellable, so it stays
        // the head and Complete still has an entry to drop.
        AskClear();
        Complete();
        // Reads a member after the completion on purpose, so an action freed too early would show
        // here.
        calls.push_back(name + " still alive");
    }
};

TEST_F(ActionQueue, AnActionMayClearAndCompleteItsQueueFromInsideItsOwnCall) {
    ActionQueueBase queue;
    std::weak_ptr<ActionBase> watched;
    {
        // The inner scope ends the test's own reference, so the queue alone keeps the walk alive
        // and the weak pointer can tell when it lets go.
        auto walk = std::make_shared<ClearingThenCompleting>("walk", false);
        watched = walk;
        queue.AddToActionQueue(walk);
        queue.AddToActionQueue(std::make_shared<Recording>("dig", false));
    }
    queue.StartActionInQueue();
    queue.Update();

    // "dig" doesn't appear: the clear dropped it before the completion could start it.
    EXPECT_THAT(calls, ElementsAre("walk.Execute", "walk.Update", "walk.Cancel", "walk.Complete", "walk still alive"));
    EXPECT_EQ(queue.GetActionCount(), 0);
    EXPECT_EQ(queue.GetCurrentAction(), nullptr);
    EXPECT_TRUE(watched.expired());
}

// A sensor's "stop player actions" then "player move": the callback of a running action
// replaces the whole queue, and the replacement must survive that action's completion.
TEST_F(ActionQueue, ABatchStartedInsideACompletingActionKeepsItsHead) {
    using Game::Level::Actors::Actions::ActionCharacterOnComplete;
    for (const bool walkCancellable : {false, true}) {
        SCOPED_TRACE(walkCancellable ? "cancellable head" : "walk head");
        calls.clear();
        ActionQueueBase queue;
        // Captured by reference, as the walk exists only once the callback has run.
        std::shared_ptr<Recording> walk;
        queue.AddToActionQueue(std::make_shared<ActionCharacterOnComplete>([&] {
            queue.ClearQueue(false);
            walk = std::make_shared<Recording>("walk", walkCancellable);
            queue.AddToActionQueue(walk);
            queue.AddToActionQueue(std::make_shared<Recording>("turn", true));
            queue.StartActionInQueue();
        }));
        queue.StartActionInQueue();
        queue.Update();

        // One Execute and one Update: the outer action's completion neither drops the new walk nor
        // starts it again.
        EXPECT_THAT(calls, ElementsAre("walk.Execute", "walk.Update"));
        EXPECT_THAT(Names(queue), ElementsAre("walk", "turn"));
        EXPECT_EQ(queue.GetCurrentAction(), walk.get());

        walk->Complete();
        EXPECT_THAT(Names(queue), ElementsAre("turn"));
        ASSERT_NE(queue.GetCurrentAction(), nullptr);
        EXPECT_EQ(static_cast<Recording*>(queue.GetCurrentAction())->name, "turn");
    }
}

TEST_F(ActionQueue, CallbacksOfAGoneQueueDoNothing) {
    auto orphan = std::make_shared<Recording>("orphan", true);
    {
        ActionQueueBase queue;
        queue.AddToActionQueue(orphan);
        queue.StartActionInQueue();
    }
    // The queue went out of scope with the orphan as its running head, so both calls must cope
    // without one. Complete still records itself, while the clear request leaves no Cancel entry.
    orphan->Complete();
    orphan->AskClear();
    EXPECT_THAT(calls, ElementsAre("orphan.Execute", "orphan.Complete"));
}

}  // namespace
