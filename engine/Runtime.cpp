#include "engine/Runtime.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/Guard.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/detail/Lifecycle.h"
#include "engine/detail/RoutineScheduler.h"
#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiView.h"

namespace Engine {
namespace {

struct Hook {
    Runtime::HookToken token;
    FramePhase phase;
    std::function<void()> call;
};

struct RuntimeState {
    float fixedDelta = 1.0f / 30.0f;
    std::vector<Hook> hooks;
    Runtime::HookToken nextToken = 1;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

RuntimeState& runtimeState() {
    static RuntimeState s;
    return s;
}

void runHooks(FramePhase phase) {
    // A copy, so hooks may add or remove hooks while they run.
    std::vector<Hook> hooks = runtimeState().hooks;
    for (auto& hook : hooks)
        if (hook.phase == phase) Guard("frame phase hook", hook.call);
}

}  // namespace

void Runtime::Step() {
    auto& s = runtimeState();
    Log::DeliverQueued();
    // Finished HTTP transfers complete here, so waiting routines resume in this frame.
    Http::Poll();
    Application::ProcessSignals();
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
    Time::BeginFrame(s.fixedDelta, real);
    Input::BeginFrame();
    Guard("UI event dispatch", [] { EventSystem::Process(); });
    runHooks(FramePhase::UIEvents);
    Lifecycle::RunPendingStarts();
    Lifecycle::RunUpdates(false);
    RoutineScheduler::Tick(false);
    runHooks(FramePhase::Tweens);
    Lifecycle::RunUpdates(true);
    // The canvases' layout, as it will be drawn.
    Guard("canvas layout", [] { Canvas::ForceUpdateCanvases(); });
    RoutineScheduler::Tick(true);
    Lifecycle::RunDeferredDestroys();
    runHooks(FramePhase::SceneCompletions);
    Lifecycle::Compact();
    runHooks(FramePhase::Present);
}

void Runtime::Run(std::int64_t maxFrames, bool paced) {
    using Clock = std::chrono::steady_clock;
    auto begin = Clock::now();
    std::int64_t frames = 0, pacedFrames = 0;
    while (!Application::QuitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        Step();
        ++frames;
        if (!paced) continue;
        ++pacedFrames;
        int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 30;
        auto due = begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(pacedFrames) / rate));
        if (Clock::now() - due > std::chrono::seconds(1)) {
            // After a long stall, start afresh instead of racing to catch up.
            begin = Clock::now();
            pacedFrames = 0;
        } else {
            std::this_thread::sleep_until(due);
        }
    }
    Log::DeliverQueued();
    // However the run ends (a quit request, the frame limit, a signal, a closed window), the
    // application is paused first, as a phone pauses an app before it ends it, so the game
    // saves. A failed run has nothing sound to save.
    if (!Application::Failed()) Application::SetPaused(true);
    Log::DeliverQueued();
    Application::quitting().RaiseGuarded("application quitting event");
}

void Runtime::SetFixedDelta(float seconds) {
    if (seconds > 0.0f) runtimeState().fixedDelta = seconds;
}
float Runtime::FixedDelta() { return runtimeState().fixedDelta; }

Runtime::HookToken Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    auto& s = runtimeState();
    HookToken token = s.nextToken++;
    s.hooks.push_back({token, phase, std::move(hook)});
    return token;
}

void Runtime::RemovePhaseHook(HookToken token) {
    std::erase_if(runtimeState().hooks, [token](const Hook& h) { return h.token == token; });
}

void Runtime::Reset() {
    Http::Reset();
    RoutineScheduler::Reset();
    Lifecycle::Reset();
    // OnDisable / OnDestroy hooks of the destroyed objects may have started routines.
    RoutineScheduler::Reset();
    auto& s = runtimeState();
    s.hooks.clear();
    s.fixedDelta = 1.0f / 30.0f;
    s.start = std::chrono::steady_clock::now();
    Time::Reset();
    Input::Reset();
    Application::Reset();
    Device::Reset();
    Shader::ResetGlobals();
    Tweens::Reset();
    RenderData::Reset();
    AudioMixerGroup::Reset();
    EventSystem::Reset();
    UiView::SetPopupCanvas(nullptr);
    Sprite::ClearCache();
    Text::SetMeasurer({});
}

}  // namespace Engine
