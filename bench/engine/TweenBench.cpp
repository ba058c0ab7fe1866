// The tween step with 10,000 tweens running at once: moves, scales and value tweens with a
// step callback, as busy UI and level scenes have them. Judged in ms per frame against 0.5.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double kTargetMsPerFrame = 0.5;

void BM_TweenStep(benchmark::State& state) {
    Engine::Log::BindMainThread();
    Engine::Runtime::Reset();
    Engine::Scene::Create("Bench")->SetLoaded(true);
    const int tweens = static_cast<int>(state.range(0));
    float sink = 0;
    Engine::GameObject* parent = nullptr;
    for (int i = 0; i < tweens; ++i) {
        // Endless yoyos, so every tween is still running in every measured frame.
        float d = 0.5f + 0.001f * float(i % 500);
        switch (i % 4) {
            case 0:
            case 1: {
                if (i % 100 == 0) parent = Engine::GameObject::Create("Group");
                auto* t = Engine::GameObject::Create("Moved", parent->transform())->transform();
                Engine::Tweens::LocalMove(t, {1, 2, 3}, d).SetLoops(-1, Engine::LoopType::Yoyo);
                break;
            }
            case 2: {
                auto* t = Engine::GameObject::Create("Scaled", parent->transform())->transform();
                Engine::Tweens::LocalScale(t, 1.2f, d).SetEase(Engine::Ease::InOutSine).SetLoops(-1, Engine::LoopType::Yoyo);
                break;
            }
            default:
                Engine::Tweens::Float(0, 100, d, [&sink](float v) { sink += v; }).SetLoops(-1, Engine::LoopType::Yoyo);
        }
    }
    Engine::Runtime::Step();  // past the frame they were made in
    double seconds = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        Engine::Tweens::Tick(1.0f / 30.0f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        benchmark::DoNotOptimize(sink);
    }
    if (Engine::Tweens::ActiveCount() != tweens) state.SkipWithError("tweens ended early");
    double ms = 1000.0 * seconds / double(state.iterations());
    state.counters["ms_per_frame"] = ms;
    state.counters["target_ms"] = kTargetMsPerFrame;
    state.counters["of_target"] = ms / kTargetMsPerFrame;
    Engine::Runtime::Reset();
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
