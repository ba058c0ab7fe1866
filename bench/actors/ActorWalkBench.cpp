// 50 characters walking across a 64 x 64 level for 300 frames at 1/30 s: the frames with
// the walks, next to the same frames with the same characters standing idle. The difference
// is the actors' own work per frame (walk steps, arrivals with their move commands and
// actor-moved notices, marker removal, the path searches and markers of each walk start),
// judged against 0.2 ms per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "actors/ActorCharacter.h"
#include "actors/actions/ActionCharacterMove.h"
#include "app/GameBoot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/records/ContentRecords.h"
#include "gamestate/records/Sessions.h"

namespace {

using Game::Level::Actors::ActorCharacter;
using Game::Level::Actors::ActorType;
using Game::Level::Actors::Actions::ActionCharacterMove;

// Builds a fresh World for each benchmark iteration, steps it through a fixed number of frames and
// turns the elapsed time into milliseconds per frame. The idle run leaves its result in
// idleFrameMs and the walking run subtracts it, so the idle one has to run first. A World fills
// the process-wide engine runtime and AppContext, so one must be gone before the next is built.
constexpr int SIZE = 64, ACTORS = 50, FRAMES = 300;

class BenchCharacter : public ActorCharacter {
public:
    // Each character holds its own content for as long as it lives; GetContent hands out shared
    // ownership of that same object.
    std::shared_ptr<ContentBase> Content = std::make_shared<ContentPlayer>("bench");
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
};

struct World {
    std::vector<BenchCharacter*> actors;
    // Models is constructed from this member, and the destructor body drops Models before the
    // members are destroyed, so the sessions outlive it.
    Sessions sessions;

    World() {
        Engine::Runtime::Reset();
        Engine::Log::SetStderrEnabled(false);
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        Game::RegisterComponentTypes();
        Engine::Runtime::SetFixedDelta(1.0f / 30.0f);
        // Parsed for the first World only: the destructor leaves Definitions in place, so later
        // iterations reuse the tables.
        if (!AppContext::Definitions) {
            AppContext::Definitions = std::make_shared<Definition::Definitions>();
            AppContext::Definitions->Parse();
        }
        AppContext::Models = std::make_shared<Models>(sessions, AppContext::Definitions);
        auto& levels = *AppContext::Models->LevelsModel;
        levels.CurrentLevelName = "bench";
        levels.StartLevel("bench");
        // Every start and target lies inside this grid: starts run from (0, 0) to (49, 49),
        // targets use columns 14 to 63 and rows 13 to 62.
        levels.CurrentLevel->Init(SIZE, SIZE);
        for (int i = 0; i < ACTORS; ++i) {
            auto* actor = Engine::GameObject::Create("Actor")->AddComponent<BenchCharacter>();
            actor->transform()->SetPosition({static_cast<float>(i % SIZE), 0.0f, static_cast<float>(i)});
            actors.push_back(actor);
        }
        // Takes the first frame after creation here, so its one-time work stays out of the
        // measured frames.
        Engine::Runtime::Step();
    }
    ~World() {
        // The engine is reset while Models still exists, so component code that runs during the
        // reset can still reach it.
        Engine::Runtime::Reset();
        AppContext::Models.reset();
        Engine::Log::SetStderrEnabled(true);
    }
    void StartWalks() {
        for (std::size_t i = 0; i < actors.size(); ++i) {
            auto* a = actors[i];
            // Across the level and back up a few rows: about 60 tiles, longer than 300 frames.
            const int toX = SIZE - 1 - static_cast<int>(i % SIZE);
            // With toX this sends actor 0 from (0, 0) to (63, 13) and actor 49 from (49, 49) to
            // (14, 62).
            const int toY = static_cast<int>((i + 13) % SIZE);
            auto& queue = a->GetActionQueue();
            queue.ClearQueue(true);
            queue.AddToQueue(std::make_shared<ActionCharacterMove>(toX, toY, Constants::PLAYER_MOVEMENT_WALK_SPEED,
                                                                   0.035f, a, ActorType::PLAYER));
            queue.StartActionInQueue();
        }
    }
};

double RunFrames(benchmark::State& state, bool walking) {
    double totalMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // Inside the timed span on purpose: the cost of starting the walks is spread over the 300
        // frames.
        if (walking) world->StartWalks();
        for (int f = 0; f < FRAMES; ++f) Engine::Runtime::Step();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    // For example, 1500 ms over 5 iterations of 300 frames gives 1 ms per frame.
    return totalMs / static_cast<double>(state.iterations()) / FRAMES;
}

double idleFrameMs = 0.0;

void BM_IdleActors300Frames(benchmark::State& state) {
    idleFrameMs = RunFrames(state, false);
    state.counters["ms_per_frame"] = idleFrameMs;
}
BENCHMARK(BM_IdleActors300Frames)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WalkingActors300Frames(benchmark::State& state) {
    const double walkingFrameMs = RunFrames(state, true);
    // Walking frames of 0.5 ms against idle ones of 0.4 ms leave 0.1 ms for the actors, a ratio of
    // 0.5. Noise can push a very small difference below zero.
    const double actorsMs = walkingFrameMs - idleFrameMs;
    state.counters["ms_per_frame"] = walkingFrameMs;
    state.counters["actors_ms_per_frame"] = actorsMs;
    state.counters["target_ms"] = 0.2;
    state.counters["ratio_to_target"] = actorsMs / 0.2;
}
BENCHMARK(BM_WalkingActors300Frames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
