/*
 * Holds the frame clock as plain static values that BeginFrame advances together, and a
 * replaceable source for UTC time. A change of timeScale shows in deltaTime from the next
 * BeginFrame on.
 */
#include "engine/Time.h"

#include "engine/Log.h"

namespace Engine {

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::smoothDeltaTime = 0.0f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
double Time::realtimeSinceStartup = 0.0;
std::int64_t Time::frameCount = 0;
float Time::timeScale = 1.0f;

void Time::BeginFrame(float unscaledDelta, double realTime) {
    unscaledDeltaTime = unscaledDelta;
    deltaTime = unscaledDelta * timeScale;
    // Exponential smoothing, seeded by the first frame.
    smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
    time += deltaTime;
    unscaledTime += unscaledDelta;
    realtimeSinceStartup = realTime;
    ++frameCount;
    Log::SetClock(frameCount, time);
}

// Puts the log's clock back too, but leaves a replaced UTC source in place.
void Time::Reset() {
    deltaTime = unscaledDeltaTime = smoothDeltaTime = 0.0f;
    time = unscaledTime = realtimeSinceStartup = 0.0;
    frameCount = 0;
    timeScale = 1.0f;
    Log::SetClock(0, 0.0);
}

namespace {
std::function<UtcTimePoint()>& clockSource() {
    static std::function<UtcTimePoint()> source;
    return source;
}
}  // namespace

UtcTimePoint Clock::UtcNow() {
    auto& source = clockSource();
    return source ? source() : std::chrono::system_clock::now();
}

void Clock::SetSource(std::function<UtcTimePoint()> source) { clockSource() = std::move(source); }

}  // namespace Engine
