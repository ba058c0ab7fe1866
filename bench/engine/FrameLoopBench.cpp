// The frame loop's own cost per frame with many updating components.
#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {

class Spinner : public Engine::Component {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 1.0f; }
    void LateUpdate() override { angle *= 0.999f; }
};

void BM_FrameLoop(benchmark::State& state) {
    Engine::Log::BindMainThread();
    Engine::Runtime::Reset();
    Engine::Scene::Create("Bench")->SetLoaded(true);
    const int objects = static_cast<int>(state.range(0));
    // A realistic shape: a few roots holding the rest.
    Engine::GameObject* parent = nullptr;
    for (int i = 0; i < objects; ++i) {
        if (i % 100 == 0) parent = Engine::GameObject::Create("Group");
        Engine::GameObject::Create("Spinner", parent->transform())->AddComponent<Spinner>();
    }
    Engine::Runtime::Step();  // the Starts
    for (auto _ : state) Engine::Runtime::Step();
    state.SetItemsProcessed(state.iterations() * objects);
    Engine::Runtime::Reset();
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
