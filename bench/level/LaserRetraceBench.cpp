// Re-tracing every beam of a level with 20 laser sources and 40 mirrors after one mirror is
// turned: each source shoots along its row into a mirror that sends the beam up into a second
// mirror, which sends it on to the edge of the 64 x 64 grid (60 beams). One iteration turns the
// first mirror a quarter and back, each turn followed by the actor-moved report that re-traces
// every beam. Judged per turn against 0.2 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "gamestate/models/levels/LevelsModel.h"
#include "level/core/LevelManager.h"
#include "level/lasers/LevelLaserMirrorBehaviour.h"
#include "level/lasers/LevelLaserSourceBehaviour.h"
#include "bench/level/NoLevelDefinitions.h"

namespace {

constexpr int kGridSide = 64;
constexpr int kSources = 20;
constexpr double kTargetMs = 0.2;

using namespace Game::Level::Components;

template <class T>
T* Piece(const std::string& uid, int x, int y) {
    Engine::GameObject* o = Engine::GameObject::Create(uid);
    o->transform()->SetPosition({static_cast<float>(x), 0.0f, static_cast<float>(y)});
    T* piece = o->AddComponent<T>();
    piece->UID = uid;
    Engine::GameObject* holder = Engine::GameObject::Create("BeamHolder", o->transform());
    holder->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
    piece->BeamHolder = Engine::Handle<Engine::GameObject>(holder);
    return piece;
}

struct LaserLevel {
    NoLevelDefinitions definitions;
    std::unique_ptr<Model::Levels::LevelsModel> levels;
    Game::Level::LevelManager* hub = nullptr;
    LevelLaserMirrorBehaviour* turned = nullptr;
    std::vector<LevelLaserSourceBehaviour*> sources;

    void Build() {
        Game::Boot();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        Engine::Log::SetStderrEnabled(false);
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
        AppContext::ResetStatics();
        levels = std::make_unique<Model::Levels::LevelsModel>(LevelsSession{}, definitions);
        levels->StartLevel("lasers");
        levels->CurrentLevel->Init(kGridSide, kGridSide);
        hub = Engine::GameObject::Create("LevelManager")->AddComponent<Game::Level::LevelManager>();
        hub->SetEnabled(false);
        hub->UseLevelsModel(levels.get());
        AppContext::LevelManager = hub;
        for (int i = 0; i < kSources; ++i) {
            const int row = 3 * i;
            auto* source = Piece<LevelLaserSourceBehaviour>("source-" + std::to_string(i), 0, row);
            source->Content = std::make_shared<ContentLaserSource>(source->UID);
            source->Content->LaserSourceData = std::vector<LaserSourceData>{{true, RotationSide::RIGHT, LaserBeamType::RED}};
            sources.push_back(source);
            auto* up = Piece<LevelLaserMirrorBehaviour>("up-" + std::to_string(i), 10 + i, row);
            up->Content = std::make_shared<ContentLaserMirror>(up->UID);
            up->Content->Rotation = RotationSide::FRONT;  // RIGHT-going beams leave FRONT
            auto* on = Piece<LevelLaserMirrorBehaviour>("on-" + std::to_string(i), 10 + i, row + 2);
            on->Content = std::make_shared<ContentLaserMirror>(on->UID);
            on->Content->Rotation = RotationSide::BACK;  // FRONT-going beams leave RIGHT
            if (i == 0) turned = up;
        }
        Engine::Runtime::Step();
        hub->SetWalkableDirty(true);
    }
    std::size_t Beams() const {
        std::size_t n = 0;
        for (auto* s : sources) n += s->BeamCount();
        return n;
    }
    void Turn(RotationSide to) {
        turned->Content->Rotation = to;
        turned->RefreshRotation();
        hub->OnActorMoved(turned);
    }
};

void BM_LaserRetraceAfterRotation(benchmark::State& state) {
    LaserLevel level;
    level.Build();
    if (level.Beams() != static_cast<std::size_t>(kSources)) state.SkipWithError("the sources did not emit");
    double totalMs = 0.0;
    std::int64_t turns = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.Turn(RotationSide::RIGHT);  // the first chain now ends on the mirror's back
        level.Turn(RotationSide::FRONT);  // and is rebuilt
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        turns += 2;
        // The reflections dropped by the turns go at the end of a frame.
        state.PauseTiming();
        Engine::Runtime::Step();
        state.ResumeTiming();
    }
    const double ms = totalMs / static_cast<double>(turns);
    state.counters["ms_per_turn"] = ms;
    state.counters["target_ms"] = kTargetMs;
    state.counters["ratio"] = ms / kTargetMs;
    Engine::Runtime::Reset();
    Engine::SceneManager::Reset();
    AppContext::ResetStatics();
    Engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_LaserRetraceAfterRotation)->Unit(benchmark::kMicrosecond);

}  // namespace
