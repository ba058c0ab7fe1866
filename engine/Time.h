#pragma once
// Frame time, sampled once per frame by the frame loop (one value for the whole frame),
// and the wall-clock UTC source, which tests can replace.
#include <chrono>
#include <cstdint>
#include <functional>

namespace Engine {

class Time {
public:
    static float deltaTime;            // game delta of this frame (scaled)
    static float unscaledDeltaTime;    // delta before the time scale
    static float smoothDeltaTime;      // smoothed game delta
    static double time;                // game time since start, at the start of this frame
    static double unscaledTime;
    static double realtimeSinceStartup;
    static std::int64_t frameCount;    // frames begun so far
    static float timeScale;

    // Advances the clock by one frame of `unscaledDelta` seconds.
    static void BeginFrame(float unscaledDelta, double realTime);
    static void Reset();
};

using UtcTimePoint = std::chrono::system_clock::time_point;

class Clock {
public:
    static UtcTimePoint UtcNow();
    // Replaces the wall clock (tests); an empty function restores the system clock.
    static void SetSource(std::function<UtcTimePoint()> source);
};

}  // namespace Engine
