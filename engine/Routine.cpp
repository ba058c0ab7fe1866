/*
 * Keeps a slot for each started routine and resumes it until its innermost frame waits for
 * something a later step must bring. The await_transform overloads only record the wait in the
 * promise; Tick has ready() read that record, and run() resumes the frame and follows nested
 * routines down and back up. Stopping only marks a slot finished. sweep() frees marked slots, and
 * only at depth 0, so slots stay in place while a run or tick is using them.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Handle.h"
#include "engine/Time.h"
#include "engine/detail/RoutineScheduler.h"

namespace Engine {

using detail::WaitKind;

namespace {
// Stamps the current frame, which ready() compares so that waits other than EndOfFrame cannot end
// in the frame they began in. Assigning a blank state first drops the condition or operation of an
// earlier wait.
void beginWait(detail::WaitState& wait, WaitKind kind) {
    wait = {};
    wait.kind = kind;
    wait.frame = Time::frameCount;
}
}  // namespace

Routine::promise_type::Suspend Routine::promise_type::await_transform(Wait::NextFrame) {
    beginWait(wait, WaitKind::NextFrame);
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(Wait::EndOfFrame) {
    beginWait(wait, WaitKind::EndOfFrame);
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(Wait::Seconds s) {
    beginWait(wait, WaitKind::Seconds);
    // The target is a point in game time: 0.5 s begun at time 10.0 is due at 10.5. Zero or
    // negative seconds still wait for the next frame.
    wait.until = Time::time + static_cast<double>(s.seconds);
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(Wait::Until u) {
    beginWait(wait, WaitKind::Until);
    wait.condition = std::move(u.condition);
    return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(AsyncOperationPtr operation) {
    beginWait(wait, WaitKind::Operation);
    wait.operation = std::move(operation);
    return {};
}

// Links both ways: innermost() follows `child` down to the frame to resume, and run() follows
// `parent` back up. The child is not resumed here; the Child wait makes run() loop and start it.
// An empty or finished routine never gets here, since await_ready skips the suspension.
void detail::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    self->wait = {};
    self->wait.kind = WaitKind::Child;
    self->child = routine.Handle();
    self->child.promise().parent = Routine::HandleType::from_promise(*self);
}

namespace {

struct Slot {
    RoutineId id = 0;
    // Only compared by address; ownerHandle is the one to read through, as the component may be
    // gone.
    const Component* owner = nullptr;
    Handle<Component> ownerHandle;
    Routine root;
    bool running = false;
    bool finished = false;
};

// Held by pointer so that a Slot& stays valid when a routine starts another and the vector grows.
std::vector<std::unique_ptr<Slot>> g_slots;
int g_depth = 0;
// Starts at 1 because 0 means no routine.
RoutineId g_nextId = 1;

// `h` must hold a frame, as its promise is read at once.
Routine::HandleType innermost(Routine::HandleType h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

std::string describe(const Slot& s) {
    if (const Component* c = s.ownerHandle.Get()) return "routine of " + c->TypeName() + " on '" + c->name() + "'";
    return "routine of a destroyed component";
}

void sweep() {
    if (g_depth > 0) return;
    // Destroying a frame runs destructors of its locals, which may stop other routines:
    // take the finished slots out first so the list is consistent meanwhile.
    std::vector<std::unique_ptr<Slot>> done;
    for (auto& slot : g_slots)
        if (slot->finished && !slot->running) done.push_back(std::move(slot));
    std::erase_if(g_slots, [](const std::unique_ptr<Slot>& slot) { return !slot; });
    // A destructor that stops routines calls sweep() again; the raised depth makes that call
    // return, and what it marked stays for a later sweep.
    ++g_depth;
    done.clear();
    --g_depth;
}

// Resumes the innermost frame, and carries on at once while nested routines finish
// (their parent continues) or start (the child runs to its first wait).
void run(Slot& s) {
    ++g_depth;
    for (;;) {
        Routine::HandleType h = innermost(s.root.Handle());
        auto& promise = h.promise();
        promise.wait = {};
        s.running = true;
        bool ok = GuardLazy(
            [&] {
                h.resume();
                if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
            },
            [&] { return describe(s); });
        s.running = false;
        // A routine may stop itself while it runs; the mark takes effect once it has suspended.
        if (s.finished) break;
        // An error in a nested routine ends the whole slot. It is not rethrown into the parent
        // frame, so the parent cannot catch it.
        if (!ok) {
            s.finished = true;
            break;
        }
        if (h.done()) {
            if (h == s.root.Handle()) {
                s.finished = true;
                break;
            }
            // With the child unlinked the parent is innermost again, so the next pass resumes it
            // after its co_await.
            promise.parent.promise().child = {};
            continue;
        }
        if (promise.wait.kind == WaitKind::Child) continue;
        break;
    }
    --g_depth;
}

bool ready(Slot& s, bool endOfFrame) {
    auto& wait = innermost(s.root.Handle()).promise().wait;
    if (wait.kind == WaitKind::EndOfFrame) return endOfFrame;
    if (endOfFrame || Time::frameCount <= wait.frame) return false;
    switch (wait.kind) {
        case WaitKind::NextFrame: return true;
        // The small slack absorbs float steps that sum to just under the target.
        case WaitKind::Seconds: return Time::time + 1e-6 >= wait.until;
        case WaitKind::Operation: return !wait.operation || wait.operation->isDone();
        case WaitKind::Until: {
            bool result = false;
            if (!GuardLazy([&] { result = !wait.condition || wait.condition(); }, [&] { return describe(s) + " (condition)"; }))
                s.finished = true;
            return result;
        }
        default: return false;
    }
}

}  // namespace

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    auto slot = std::make_unique<Slot>();
    slot->id = g_nextId++;
    slot->owner = owner;
    slot->ownerHandle = Handle<Component>(owner);
    slot->root = std::move(routine);
    Slot& s = *slot;
    g_slots.push_back(std::move(slot));
    // Copied now because sweep() frees the slot when the routine already ended in its first run.
    RoutineId id = s.id;
    run(s);
    sweep();
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& slot : g_slots)
        if (slot && slot->id == id) slot->finished = true;
    sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    bool any = false;
    for (auto& slot : g_slots)
        if (slot && slot->owner == owner && !slot->finished) {
            slot->finished = true;
            any = true;
        }
    if (any) sweep();
}

void RoutineScheduler::Tick(bool endOfFrame) {
    // Held for the whole pass so that no slot is erased and the indices stay valid when a routine
    // stops others.
    ++g_depth;
    // Routines started during this step wait for the next one.
    const std::size_t count = g_slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        Slot& s = *g_slots[i];
        if (s.finished || s.running) continue;
        // Checked again because the condition called in ready() may fail or stop this very
        // routine.
        if (ready(s, endOfFrame) && !s.finished) run(s);
    }
    --g_depth;
    sweep();
}

int RoutineScheduler::Count() {
    int n = 0;
    for (auto& slot : g_slots)
        if (slot && !slot->finished) ++n;
    return n;
}

void RoutineScheduler::Reset() {
    for (auto& slot : g_slots) slot->finished = true;
    sweep();
}

}  // namespace Engine
