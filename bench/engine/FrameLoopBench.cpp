// The frame loop's own cost per frame with many updating components, and the same frame
// next to a plain loop that calls Update and then LateUpdate on the very same components:
// the ratio is the price of the lifecycle rules (start order, enabled/active checks, guards,
// removal while iterating).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

// Outside an anonymous namespace, so the compiler cannot see every subclass and turn the
// plain loop's calls into direct ones.
namespace FrameBench {

class Spinner : public Engine::Component {
public:
    float angle = 0.0f;

    // Public here so the plain loop can call them through the same virtual slots.
    void Update() override { angle += 1.0f; }
    void LateUpdate() override { angle *= 0.999f; }
};

class Marker : public Engine::Component {};

}  // namespace FrameBench

namespace {

using FrameBench::Marker;
using FrameBench::Spinner;

// A realistic shape: a few roots holding the rest, each object with its Transform and one
// updating component, and a plain component without hooks beside every tenth.
std::vector<Engine::Component*> BuildScene(int objects) {
    Engine::Log::BindMainThread();
    Engine::Runtime::Reset();
    Engine::Scene::Create("Bench")->SetLoaded(true);
    std::vector<Engine::Component*> spinners;
    Engine::GameObject* parent = nullptr;
    for (int i = 0; i < objects; ++i) {
        if (i % 100 == 0) parent = Engine::GameObject::Create("Group");
        Engine::GameObject* o = Engine::GameObject::Create("Spinner", parent->transform());
        spinners.push_back(o->AddComponent<Spinner>());
        if (i % 10 == 0) o->AddComponent<Marker>();
    }
    Engine::Runtime::Step();  // the Starts
    return spinners;
}

void BM_FrameLoop(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    BuildScene(objects);
    for (auto _ : state) Engine::Runtime::Step();
    state.SetItemsProcessed(state.iterations() * objects);
    Engine::Runtime::Reset();
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Both loops run alternately in every iteration, so a busy machine slows both alike.
// Reported time is the engine frame; "ratio" is engine / plain (target at most 2).
void BM_FrameLoopVsPlainLoop(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int objects = static_cast<int>(state.range(0));
    std::vector<Engine::Component*> spinners = BuildScene(objects);
    Clock::duration engine{}, plain{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        Engine::Runtime::Step();
        auto t1 = Clock::now();
        for (Engine::Component* c : spinners) static_cast<Spinner*>(c)->Update();
        for (Engine::Component* c : spinners) static_cast<Spinner*>(c)->LateUpdate();
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        engine += t1 - t0;
        plain += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double e = std::chrono::duration<double, std::micro>(engine).count() / static_cast<double>(state.iterations());
    const double p = std::chrono::duration<double, std::micro>(plain).count() / static_cast<double>(state.iterations());
    state.counters["engine_us"] = e;
    state.counters["plain_us"] = p;
    state.counters["ratio"] = p > 0 ? e / p : 0.0;
    state.counters["target"] = 2.0;
    Engine::Runtime::Reset();
}
BENCHMARK(BM_FrameLoopVsPlainLoop)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
