#pragma once
// The frame loop. Each Step() runs one frame in this fixed order:
//   deliver queued log lines -> sample clock and input -> UI event dispatch -> pending Starts
//   -> Updates -> routines resumed -> tweens -> LateUpdates -> canvas layout
//   -> end-of-frame routines
//   -> deferred destroys -> scene load/unload completions and their events -> present.
// Subsystems that live elsewhere plug into their step through a phase hook.
#include <cstdint>
#include <functional>

namespace Engine {

enum class FramePhase {
    UIEvents,          // after input is sampled and the UI's pointer events are routed
    Tweens,            // after routines are resumed
    SceneCompletions,  // scene loads and unloads finish and raise their events
    Present,           // last: a window backend draws the frame and shows it
};

class Runtime {
public:
    using HookToken = std::uint64_t;

    // One frame.
    static void Step();
    // Steps until the application quits, or `maxFrames` frames ran (negative: no limit).
    // When `paced`, frames are spread over wall-clock time at the target frame rate. At the
    // end the application is paused (unless it failed), then `quitting` is raised.
    static void Run(std::int64_t maxFrames, bool paced);

    // The fixed step of the headless clock (default 1/30 s).
    static void SetFixedDelta(float seconds);
    static float FixedDelta();

    // Hooks run in registration order within their phase, each guarded.
    static HookToken AddPhaseHook(FramePhase phase, std::function<void()> hook);
    static void RemovePhaseHook(HookToken token);

    // Back to a fresh engine: all scenes and objects destroyed, routines and hooks dropped,
    // clock, input and application state reset. For tests, and shutdown.
    static void Reset();
};

}  // namespace Engine
