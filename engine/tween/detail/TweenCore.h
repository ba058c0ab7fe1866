#pragma once
// The inside of a tween, for the tween library's own files.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace Engine::detail {

struct TweenCallbacks {
    std::function<void()> onStart, onUpdate, onComplete, onKill;
};

// What the tween step reads every frame comes first and stays small: thousands of tweens
// are ticked per frame, and the common ones (a vector or a float with its step callback)
// fill exactly two cache lines.
struct TweenCore {
    virtual ~TweenCore() = default;

    // From a pool of cache-line aligned slabs: tweens made together lie together, so the
    // tween step walks memory in order. Main thread only, like the tweens themselves.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    double elapsed = 0;
    double duration = 0;  // one loop
    double delay = 0;
    int loops = 1;  // -1: for ever
    // The low bits of the frame it was made in: a tween the tween step drives is first
    // ticked in the next frame, long before the count wraps.
    std::uint32_t bornFrame = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = DefaultEase;
    bool started = false;
    bool completed = false;
    bool killed = false;
    SequenceCore* parent = nullptr;
    const void* target = nullptr;
    std::shared_ptr<const LifeToken> link;  // ends silently once this object is gone
    std::unique_ptr<TweenCallbacks> callbacks;  // only when one is set

    TweenCallbacks& Callbacks() {
        if (!callbacks) callbacks = std::make_unique<TweenCallbacks>();
        return *callbacks;
    }
    // Runs one callback guarded (a copy, so it may replace itself).
    void Run(std::function<void()> TweenCallbacks::*which, const char* what);

    bool Alive() const { return !killed && !completed; }
    bool LinkGone() const { return link && !link->alive; }
    // Delay plus every loop; one loop for an endless setting (its length inside a sequence).
    double FullDuration() const { return delay + duration * (loops < 0 ? 1 : loops); }

    // Shows the tween at `time` seconds from its beginning (delay included); true when that
    // is at or past its end. Runs on-start and on-update, never on-complete.
    virtual bool Goto(double time);
    // Back to the start of a loop, for a sequence that restarts.
    virtual void Rewind();
    // The loop running now (0 before the start).
    virtual int CurrentLoop() const;
    // Drops callbacks and children once the tween is over, so captured handles cannot keep
    // each other alive.
    virtual void Release();

protected:
    // Reads the start value.
    virtual void Begin() {}
    // Sets the value at eased progress `e` (exactly 1: the end value).
    virtual void Apply(float e) { (void)e; }
};

struct SequenceCore final : TweenCore {
    struct Entry {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        bool done = false;
    };
    std::vector<Entry> entries;  // kept in start order, ties in the order they were added
    double lastStart = 0;
    int loopsDone = 0;

    SequenceCore() { ease = Ease::Linear; }
    bool Goto(double time) override;
    void Rewind() override;
    int CurrentLoop() const override { return loopsDone; }
    void Release() override;

private:
    void Render(double local);
    void RestartChildren();
};

// Runs a callback of game code inside the guard.
void RunGuarded(const std::function<void()>& callback, const char* what);
// Puts a freshly made tween into the tween step.
void Register(const std::shared_ptr<TweenCore>& core);
// The tween list needs sweeping (a tween ended or went into a sequence).
void MarkSweep();
// Registers and wraps: what every factory returns.
Tween Start(std::shared_ptr<TweenCore> core);

}  // namespace Engine::detail
