/*
 * Starts coroutines on a component and checks in which frame, and at which point of that frame,
 * each segment resumes. The routines and the component's Update append to one list of steps, each
 * marked with its frame number, while the tests advance frames and compare the list. The fixture
 * has already run frame 1 and emptied the list when a test body begins, so a routine started there
 * notes its first segment as @1 and the next frame is 2. Further tests end routines by a stop, a
 * deactivation, a destruction or an exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/AsyncOperation.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "tests/engine/EngineFixture.h"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using Engine::Routine;
namespace Wait = Engine::Wait;

class Host : public Engine::Component {
public:
    std::vector<std::string> steps;
    // Note("first") during frame 1 stores "first@1". The order of the list is the order of
    // execution.
    void Note(std::string s) { steps.push_back(s + "@" + std::to_string(Engine::Time::frameCount)); }

    Routine Frames() {
        Note("first");
        co_await Wait::NextFrame();
        Note("second");
        co_await Wait::NextFrame();
        Note("third");
    }
    Routine Seconds(float s) {
        co_await Wait::Seconds(s);
        Note("waited");
    }
    Routine EndOfFrame() {
        co_await Wait::EndOfFrame();
        Note("end");
        co_await Wait::EndOfFrame();
        Note("end");
    }
    Routine FirstThenEndOfFrame() {
        Note("first");
        co_await Wait::EndOfFrame();
        Note("end");
    }
    // The routine keeps only the pointer, so the flag has to outlive it.
    Routine Until(const bool* flag) {
        co_await Wait::Until([flag] { return *flag; });
        Note("flag");
    }
    Routine Forever() {
        for (;;) {
            Note("tick");
            co_await Wait::NextFrame();
        }
    }
    Routine Child() {
        Note("child-begin");
        co_await Wait::NextFrame();
        Note("child-end");
    }
    Routine Parent() {
        Note("parent-begin");
        co_await Child();
        Note("parent-after-child");
        co_await Child();
        Note("parent-end");
    }
    Routine Operation(Engine::AsyncOperationPtr op) {
        co_await op;
        Note("op");
    }
    Routine StopsItself() {
        Note("before");
        // The stop comes from inside the running routine, so its own frame has to stay valid until
        // it suspends below.
        StopAllRoutines();
        co_await Wait::NextFrame();
        Note("never");
    }
    Routine DestroysOwner() {
        Note("destroying");
        // The component goes with its object, so nothing after this line may use a member.
        Engine::DestroyImmediate(gameObject());
        co_await Wait::NextFrame();
    }
    Routine Throws() {
        co_await Wait::NextFrame();
        throw std::logic_error("routine fault");
    }

protected:
    void Update() override { Note("update"); }
};

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = Engine::GameObject::Create("Host")->AddComponent<Host>();
        Engine::Runtime::Step();  // frame 1: Host starts
        host->steps.clear();
    }
    // Not owned: the pointer dangles once a test has destroyed the game object.
    Host* host = nullptr;
};

TEST_F(RoutineTest, FirstSegmentRunsAtOnceThenOneSegmentPerFrameAfterTheUpdates) {
    Routine stored = host->Frames();  // a value: nothing runs yet
    EXPECT_TRUE(host->steps.empty());
    host->StartRoutine(std::move(stored));
    EXPECT_THAT(host->steps, ElementsAre("first@1"));
    // Runs frames 2 to 4. The routine ends in frame 3, so frame 4 holds the update alone.
    Frames(3);
    EXPECT_THAT(host->steps, ElementsAre("first@1", "update@2", "second@2", "update@3", "third@3", "update@4"));
}

TEST_F(RoutineTest, SecondsCountGameTime) {
    host->StartRoutine(host->Seconds(1.0f));
    // Ends at frame 30, when 29/30 s have passed since the start and the wait is not yet over.
    Frames(29);
    EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "waited@30"), 0);
    Frames(1);
    EXPECT_EQ(host->steps.back(), "waited@31") << "30 frames of 1/30 s after frame 1";
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterLateUpdates) {
    host->StartRoutine(host->EndOfFrame());
    Frames(2);
    // The second wait begins at the end of frame 2 and has to last until the end of frame 3, not
    // finish at once.
    EXPECT_THAT(host->steps, ElementsAre("update@2", "end@2", "update@3", "end@3"));
}

TEST_F(RoutineTest, UntilWaitsForItsCondition) {
    bool flag = false;
    host->StartRoutine(host->Until(&flag));
    Frames(3);
    EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "flag@4"), 0);
    // Set between frames 4 and 5, so the check made in frame 5 is the first to see it.
    flag = true;
    Frames(1);
    EXPECT_EQ(host->steps.back(), "flag@5");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    host->StartRoutine(host->Parent());
    Frames(2);
    // The child begins within the parent's own segment, without losing a frame. In frame 2 the
    // first child ends, the parent goes on and the second child begins, all in one resumption.
    EXPECT_THAT(host->steps, ElementsAre("parent-begin@1", "child-begin@1", "update@2", "child-end@2", "parent-after-child@2",
                                         "child-begin@2", "update@3", "child-end@3", "parent-end@3"));
}

TEST_F(RoutineTest, AsyncOperationResumesTheFrameAfterItCompletes) {
    auto op = std::make_shared<Engine::AsyncOperation>();
    host->StartRoutine(host->Operation(op));
    Frames(2);
    // Completed between frames 3 and 4. The routine is not resumed from inside Complete() but in
    // frame 4.
    op->Complete();
    Frames(1);
    EXPECT_EQ(host->steps.back(), "op@4");
}

TEST_F(RoutineTest, RoutinesEndWithTheOwnersDeactivationDestructionOrAStop) {
    LogCapture errors(Engine::LogType::Error);
    // Counts the ticks of the current frame only, so earlier ticks left in the list do not matter.
    auto count = [&] { return std::count(host->steps.begin(), host->steps.end(), std::string("tick@") + std::to_string(Engine::Time::frameCount)); };
    Engine::RoutineId id = host->StartRoutine(host->Forever());
    Frames(1);
    EXPECT_EQ(count(), 1);
    host->StopRoutine(id);
    Frames(1);
    EXPECT_EQ(count(), 0);

    host->StartRoutine(host->Forever());
    host->gameObject()->SetActive(false);
    // Activating the object again must not revive the routine that the deactivation ended.
    host->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(count(), 0) << "deactivation ends routines for good";

    host->StartRoutine(host->Forever());
    host->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(count(), 0);
    // Id 0 stands for no routine. The refusal also logs the single error counted below.
    EXPECT_EQ(host->StartRoutine(host->Forever()), 0u) << "an inactive component cannot start one";
    EXPECT_EQ(errors.lines.size(), 1u);
    host->SetEnabled(true);

    // Suspended frames of every kind are freed cleanly (the sanitizer watches).
    bool never = false;
    // These three are suspended in a nested child, on a condition and on a timer when their owner
    // is destroyed.
    host->StartRoutine(host->Parent());
    host->StartRoutine(host->Until(&never));
    host->StartRoutine(host->Seconds(100.0f));
    Engine::Destroy(host->gameObject());
    Frames(1);
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyItsOwnerWhileRunning) {
    host->StartRoutine(host->StopsItself());
    Frames(1);
    EXPECT_THAT(host->steps, ElementsAre("before@1", "update@2"));
    host->StartRoutine(host->DestroysOwner());
    // StartRoutine ran the first segment at once, which destroyed the host, so the pointer is
    // already stale here.
    host = nullptr;
    Frames(2);
    EXPECT_EQ(Engine::GameObject::LiveCount(), 0);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    LogCapture exceptions;
    host->StartRoutine(host->Throws());
    host->StartRoutine(host->Forever());
    Frames(2);
    // Fatal on failure, because the next line reads element 0.
    ASSERT_EQ(exceptions.lines.size(), 1u);
    EXPECT_THAT(exceptions.lines[0], ::testing::HasSubstr("std::logic_error: routine fault"));
    // The throw came in frame 2. The other routine of the same component still ticks in frame 3.
    EXPECT_EQ(host->steps.back(), "tick@3");
}

// Notes its Update and LateUpdate into a shared list; its Update may start a routine on the
// host, as a button handler or a model event would in the middle of a frame.
class Neighbour : public Engine::Component {
public:
    // Has to be set before the first frame, since Update uses it unchecked.
    Host* host = nullptr;
    bool startInUpdate = false;

protected:
    void Update() override {
        host->Note("neighbour-update");
        if (!startInUpdate) return;
        // Cleared before the start, so the routine is started once and not in each later frame.
        startInUpdate = false;
        host->StartRoutine(host->FirstThenEndOfFrame());
        host->Note("start-returned");
    }
    void LateUpdate() override { host->Note("neighbour-late"); }
};

TEST_F(RoutineTest, ARoutineStartedInsideACallRunsToItsFirstWaitAndEndOfFrameComesAfterEveryUpdate) {
    auto* neighbour = Engine::GameObject::Create("Neighbour")->AddComponent<Neighbour>();
    neighbour->host = host;
    // The tween lasts 10 s, so it is still updating in both frames run here.
    Engine::Tweens::Wait(10).OnUpdate([this] { host->Note("tweens"); });
    // Frame 2 lets the new component start; its notes are then dropped, so the list below is frame
    // 3 alone.
    Frames(1);
    host->steps.clear();
    neighbour->startInUpdate = true;
    Frames(1);
    // "first" lies before "start-returned" because the routine runs inside StartRoutine. "end"
    // waits for the tweens and the late updates, although it was requested in the middle of the
    // updates.
    EXPECT_THAT(host->steps, ElementsAre("update@3", "neighbour-update@3", "first@3", "start-returned@3", "tweens@3",
                                         "neighbour-late@3", "end@3"));
}

}  // namespace
}  // namespace EngineTest
