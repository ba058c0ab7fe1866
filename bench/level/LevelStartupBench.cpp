// A generated level (side x side tiles with their energy digits, as many grid points and 500
// other components per 4,096 tiles: blockers, doors, pickups, ladders, entrances, rooms)
// loaded, made ready (every component started, the first walkable map) and unloaded. Judged
// per tile against 10 us at every side from 16 to 192; at 64 also the whole start-up against
// 150 ms, and the walkable-map rebuild against 1 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameBoot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/levels/LevelsModel.h"
#include "level/core/LevelManager.h"
#include "bench/level/NoLevelDefinitions.h"

namespace {

// Writes a synthetic level to a temporary folder, then times the engine loading it through the
// same path a packaged level takes. WriteLevel must run before Setup, which needs its folder as
// the resource root, and Setup before BenchLevel::Prepare, which builds the model and hub that the
// loaded scene works with. BM_LevelStartup repeats Prepare and Run for each iteration, while
// BM_WalkableRebuild loads once and repeats only the map update. Resource root, runtime, scenes
// and AppContext are process-wide, so both benchmarks reset the runtime and scenes and delete the
// folder when they finish.
constexpr int kLevelSide = 64;
constexpr int kOthersPer4096Tiles = 500;
constexpr double kStartupTargetMs = 150.0;
constexpr double kPerTileTargetUs = 10.0;
constexpr double kRebuildTargetMs = 1.0;

using Json = nlohmann::json;

Json Component(const std::string& type, Json fields) { return Json{{"type", type}, {"fields", std::move(fields)}}; }

// The generated level and the templates it names, under a resource root of its own.
std::filesystem::path WriteLevel(int side = kLevelSide) {
    // Scales with the area, in integer arithmetic: side 64 gives 500, side 16 gives 500 * 256 /
    // 4096 = 31, side 192 gives 4,500.
    const int others = kOthersPer4096Tiles * side * side / 4096;
    // A folder of this run's own: other checkouts may run the same benchmark at once.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("strata_bench_level-" + std::to_string(::getpid()));
    // The process id stays the same across the sizes of one run, so this clears whatever an
    // earlier call left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Scenes" / "Levels");
    // Templates are looked up under "Resources/", as the packaged one is.
    std::filesystem::create_directories(root / "Resources" / "DynamicPrefabs" / "Tiles");
    // The temporary stream closes at the end of the statement, so the template is complete on disk
    // before anything can load it.
    std::ofstream(root / "Resources" / "DynamicPrefabs" / "Tiles" / "TileEnergyText.json")
        << R"({"objects": [{"id": 1, "name": "TileEnergyText", "components": [{"type": "Game.Level.Components.TileTextHandler"}]}]})";
    Json objects = Json::array();
    int id = 0;
    // Numbers objects from 1 in the order they are added and returns the number for use as a
    // parent. A parent therefore has to be added before its children: the level gets 1, the grid
    // 2, and at side 64 the grid points get 3 to 4098 and the room 4099.
    auto add = [&](Json o) {
        o["id"] = ++id;
        objects.push_back(std::move(o));
        return id;
    };
    // Braces around a single Component call make a one-element array, because an object is not a
    // name/value pair; the scene's "components" are lists.
    const int levelId = add({{"name", "Level_bench"},
                             {"components", {Component("Game.Level.LevelHelper", {{"LevelWidth", side}, {"LevelHeight", side}})}}});
    const int grid = add({{"name", "Grid"}, {"parent", levelId}});
    // Heights change in steps of 8 x 8 blocks and run from 0 to 2: the point at x 20, y 9 gets (2
    // + 1) % 3 = 0.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            add({{"name", "GridPoint"}, {"parent", grid}, {"transform", {{"position", {x, (x / 8 + y / 8) % 3, y}}}},
                 {"components", {Json{{"type", "Game.Level.Components.LevelGridPointBehaviour"}}}}});
    const int room = add({{"name", "Room"}, {"parent", levelId},
                          {"components", {Component("Game.Level.Components.LevelRoomBehaviour",
                                                    {{"UID", "room"}, {"Content", {{"IsVisible", true}}}})}}});
    // Energy ids cycle through 1 to 4 along each row, and one tile in thirteen is permanent. Tile
    // 3, 2 gets 1 + 5 % 4 = 2 and, as 23 % 13 is 10, is not permanent.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const std::string uid = "tile-" + std::to_string(x) + "-" + std::to_string(y);
            add({{"name", "Tile"}, {"parent", room}, {"transform", {{"position", {x, 0, y}}}},
                 {"components", {Component("Game.Level.Components.LevelTileBehaviour",
                                           {{"UID", uid}, {"EnergyId", 1 + (x + y) % 4},
                                            {"Content", {{"IsPermanent", (x * 7 + y) % 13 == 0}}},
                                            {"TileTextHandlerPrefab", {{"template", "DynamicPrefabs/Tiles/TileEnergyText"}}}})}}});
        }
    const char* kinds[] = {"LevelTileBlockerBehaviour", "LevelDoorBehaviour", "LevelPickupBehaviour",
                           "LevelLadderBehaviour", "LevelEntranceBehaviour"};
    // One fewer than the total, since the room above already counts as one of the others. The
    // positions wrap round the side, so i = 5 lands on 1, 17 at side 64, and i = 69 lands there
    // again: objects may share a tile, but their UIDs differ.
    for (int i = 0; i < others - 1; ++i) {
        const std::string kind = kinds[i % 5];
        Json fields = {{"UID", "other-" + std::to_string(i)}};
        if (kind == "LevelEntranceBehaviour") fields["Content"] = {{"EntranceToLevel", "elsewhere"}, {"EntranceId", std::to_string(i)}};
        add({{"name", kind}, {"parent", room}, {"transform", {{"position", {(i * 13) % side, 0, (i * 29) % side}}}},
             {"components", {Component("Game.Level.Components." + kind, fields)}}});
    }
    std::ofstream(root / "Scenes" / "Levels" / "bench.json") << Json{{"objects", objects}}.dump();
    return root;
}

struct BenchLevel {
    // Declared ahead of the model that is built on it, so it is destroyed after it.
    NoLevelDefinitions definitions;
    std::unique_ptr<Model::Levels::LevelsModel> levels;
    Game::Level::LevelManager* hub = nullptr;

    // Gives each run a fresh model and hub. The engine is reset before the old model is replaced,
    // because the old hub was handed a raw pointer to that model. The hub is published in
    // AppContext last, when it already has its model.
    void Prepare() {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        AppContext::ResetStatics();
        levels = std::make_unique<Model::Levels::LevelsModel>(LevelsSession{}, definitions);
        levels->StartLevel("bench");
        Engine::Scene::Create("LevelScene")->SetLoaded(true);
        hub = Engine::GameObject::Create("LevelManager")->AddComponent<Game::Level::LevelManager>();
        hub->SetEnabled(false);  // the scene load is done by hand here
        hub->UseLevelsModel(levels.get());
        AppContext::LevelManager = hub;
    }
    // Load (objects woken: grid and heights), the first frame (every component starts), the
    // ready step (forced stale map, first rebuild), then the unload.
    // Milliseconds of each phase of the last run: load, start, ready, unload.
    double phases[4] = {0, 0, 0, 0};
    void Run() {
        using Clock = std::chrono::steady_clock;
        auto ms = [](Clock::time_point from, Clock::time_point to) {
            return std::chrono::duration<double, std::milli>(to - from).count();
        };
        const auto t0 = Clock::now();
        Engine::Scene* scene = Engine::SceneManager::LoadScene("Levels/bench");
        Engine::SceneManager::SetActiveScene(scene);
        const auto t1 = Clock::now();
        Engine::Runtime::Step();
        const auto t2 = Clock::now();
        hub->SetWalkableDirty(true);
        hub->UpdateWalkableData();
        const auto t3 = Clock::now();
        // The following frame step is timed along with the request, so unload work left to that
        // frame is counted too.
        Engine::SceneManager::UnloadSceneAsync(scene);
        Engine::Runtime::Step();
        const auto t4 = Clock::now();
        // Added to, not overwritten: the array holds sums over the runs of this object, and
        // BM_LevelStartup divides them by the iteration count.
        phases[0] += ms(t0, t1);
        phases[1] += ms(t1, t2);
        phases[2] += ms(t2, t3);
        phases[3] += ms(t3, t4);
    }
};

// The order matters: the definitions are parsed while the root is still the packaged data, and
// only then does the root move to the generated level. The template cache is emptied after the
// move, so that templates come from the new root, and the definitions are published after the
// statics are reset.
void Setup(const std::filesystem::path& root) {
    Engine::Log::BindMainThread();
    Engine::Log::SetStderrEnabled(false);
    Game::Boot();
    Engine::Resources::SetRoot(STRATA_DATA_DIR);
    auto definitions = std::make_shared<Definition::Definitions>();
    definitions->Parse();
    AppContext::ResetStatics();
    Engine::Resources::SetRoot(root);
    Engine::Templates::ClearCache();
    AppContext::Definitions = definitions;  // the tiles' energies, so every tile shows digits
}

void BM_LevelStartup(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto root = WriteLevel(side);
    Setup(root);
    // This copy keeps the parsed definitions alive across the resets in Prepare, so each iteration
    // can put them back without parsing again.
    auto definitions = AppContext::Definitions;
    BenchLevel level;
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.Prepare();
        AppContext::Definitions = definitions;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        level.Run();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = totalMs / static_cast<double>(state.iterations());
    state.counters["startup_ms"] = ms;
    // At side 64, 40.96 ms is 40,960 us over 4,096 tiles, or 10 us each and a ratio of 1; the same
    // run has a ratio_150ms of about 0.27.
    const double perTileUs = ms * 1000.0 / (side * side);
    state.counters["per_tile_us"] = perTileUs;
    state.counters["ratio"] = perTileUs / kPerTileTargetUs;
    if (side == kLevelSide) state.counters["ratio_150ms"] = ms / kStartupTargetMs;
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = level.phases[0] / n;
    state.counters["start_ms"] = level.phases[1] / n;
    state.counters["ready_ms"] = level.phases[2] / n;
    state.counters["unload_ms"] = level.phases[3] / n;

    // Done while `level` still exists, so the hub is torn down before the model it points to is
    // freed.
    Engine::Runtime::Reset();
    Engine::SceneManager::Reset();
    std::filesystem::remove_all(root);
}
// From 256 to 36,864 tiles, so a cost that grows faster than the area shows as a rising
// per_tile_us.
BENCHMARK(BM_LevelStartup)->Arg(16)->Arg(32)->Arg(64)->Arg(96)->Arg(128)->Arg(192)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WalkableRebuild(benchmark::State& state) {
    const auto root = WriteLevel();
    Setup(root);
    BenchLevel level;
    level.Prepare();
    Engine::Scene* scene = Engine::SceneManager::LoadScene("Levels/bench");
    Engine::SceneManager::SetActiveScene(scene);
    // The components start in this frame, outside the timed loop, so their start-up does not count
    // towards the rebuild.
    Engine::Runtime::Step();
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.hub->SetWalkableDirty(false);
        level.hub->UpdateWalkableData();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = totalMs / static_cast<double>(state.iterations());
    state.counters["rebuild_ms"] = ms;
    state.counters["target_ms"] = kRebuildTargetMs;
    state.counters["ratio"] = ms / kRebuildTargetMs;
    // Read before the reset below, which takes down the objects that `hub` points into.
    state.counters["components"] = static_cast<double>(level.hub->GetLevelComponents().size());
    Engine::Runtime::Reset();
    Engine::SceneManager::Reset();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_WalkableRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
