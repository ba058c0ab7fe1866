// The cost of saving a large game: 100 visited levels of 2,500 content records each.
// SaveSnapshotLargeGame and SaveWholeWriteLargeGame save plain records (every level written,
// its text made on the main thread); SaveSnapshot*/SaveDurable* save through the models, with
// one level or every level changed since the last save: the main thread's snapshot, then the
// worker's durable store (and, shown apart, its removal of the replaced generation afterwards). SaveLoad reads the game back. Each judged row prints its target
// ("target_ms") and the measured time over it ("ratio", at most 1 meets it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "engine/AppData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/models/Models.h"
#include "gamestate/models/SaveParts.h"

namespace {

namespace fs = std::filesystem;

class NoSessionDefinitions : public ISessionDefinitions {
public:
    std::int32_t EnergyOnStartup() const override { return 0; }
    std::vector<QuestlineEntry> Questlines() const override { return {}; }
    std::vector<std::int32_t> QuestIdsOfQuestline(std::int32_t) const override { return {}; }
    std::vector<std::int32_t> StepIdsOfQuest(std::int32_t) const override { return {}; }
    std::vector<std::int32_t> ObjectiveIdsOfStep(std::int32_t) const override { return {}; }
    void RequireObjective(std::int32_t) const override {}
};

template <class T>
std::shared_ptr<T> placed(int level, int i) {
    auto record = std::make_shared<T>("L" + std::to_string(level) + "_" + std::to_string(i));
    record->Description = "object " + std::to_string(i);
    record->TileX = i % 50;
    record->TileY = i / 50;
    return record;
}

Sessions largeGame() {
    Sessions s;
    for (int id = 1; id <= 60; ++id) s.PlayerSession->InventoryMaterials.emplace_back(id, 10.0f * id);
    for (int l = 0; l < 100; ++l) {
        auto level = std::make_shared<LevelSession>();
        level->LevelName = "level_" + std::to_string(l);
        level->LevelWidth = 50;
        level->LevelHeight = 50;
        level->HeightMap.assign(2500, 1.25f);
        level->LootedMaterials = {{100, 25}, {3, 4}};
        // 2,500 records: mostly tiles, with the usual share of other objects.
        for (int i = 0; i < 2000; ++i) {
            auto tile = placed<ContentTile>(l, i);
            tile->IsRemoved = i % 3 == 0;
            if (i % 5 == 0) tile->LootMaterials = std::vector<Definition::MaterialPair>{{100, 5}, {101, 1}};
            level->ContentTiles.push_back(tile);
        }
        for (int i = 0; i < 200; ++i) level->ContentDecorations.push_back(placed<ContentDecoration>(l, 2000 + i));
        for (int i = 0; i < 100; ++i) level->ContentNPCs.push_back(placed<ContentNPC>(l, 2200 + i));
        for (int i = 0; i < 100; ++i) level->ContentDoors.push_back(placed<ContentDoor>(l, 2300 + i));
        for (int i = 0; i < 100; ++i) level->ContentTriggerFloors.push_back(placed<ContentTriggerFloor>(l, 2400 + i));
        s.LevelsSession->Levels.push_back(level);
        s.LevelsSession->LevelLocationPairs.push_back({l / 10, level->LevelName});
    }
    return s;
}

struct Scratch {
    Scratch() {
        root = fs::temp_directory_path() / ("strata-save-bench-" + std::to_string(::getpid()));
        fs::create_directories(root);
        Engine::AppData::SetFolder(root);
        Engine::Log::SetStderrEnabled(false);
    }
    ~Scratch() {
        SaveLoadManager::StopAsyncSaving();
        Engine::Log::SetStderrEnabled(true);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

std::int64_t bytesOf(const SaveSnapshot& snapshot) {
    std::int64_t bytes = 0;
    for (const auto& f : snapshot.Files) bytes += static_cast<std::int64_t>(f.Text.size());
    for (const auto& f : snapshot.Levels)
        if (f.Text) bytes += static_cast<std::int64_t>(f.Text().size());
    return bytes;
}

// Times only the measured part of each iteration, and reports it against the target.
class Judged {
public:
    Judged(benchmark::State& state, double targetMs) : _state(state), _targetMs(targetMs) {}
    ~Judged() {
        const double ms = _count ? _total / _count * 1e3 : 0.0;
        _state.counters["target_ms"] = _targetMs;
        _state.counters["measured_ms"] = ms;
        _state.counters["ratio"] = ms / _targetMs;
    }
    template <class F>
    void Measure(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        _total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++_count;
    }

private:
    benchmark::State& _state;
    double _targetMs;
    double _total = 0.0;
    int _count = 0;
};

// The large game as the running game holds it: the models over the packaged game data.
struct ModelsGame {
    ModelsGame() {
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        definitions = std::make_shared<Definition::Definitions>();
        definitions->Parse();
        models = std::make_unique<Models>(largeGame(), definitions);
    }
    // Changes one level the way the game does; `level` counts round the 100.
    void Change(int level) {
        auto& all = models->LevelsModel->Levels();
        all[static_cast<std::size_t>(level) % all.size()]->ChangeGridPointHeight(0, 1.5f + static_cast<float>(level % 7), "bench");
    }
    void ChangeAll() {
        for (int l = 0; l < 100; ++l) Change(l);
    }
    std::shared_ptr<Definition::Definitions> definitions;
    std::unique_ptr<Models> models;
};

void SnapshotThroughModels(benchmark::State& state, bool allChanged) {
    Scratch scratch;
    ModelsGame game;
    ModelsSaveSource source(*game.models);
    auto files = std::make_shared<PosixFileOperations>();
    SaveLoadManager::Store(*files, SaveLoadManager::TakeSnapshot(source, SaveGameConfig()));
    Judged judged(state, allChanged ? 70.0 : 10.0);
    int turn = 0;
    for (auto _ : state) {
        if (allChanged) game.ChangeAll();
        else game.Change(turn++);
        SaveSnapshot snapshot;
        judged.Measure([&] { snapshot = SaveLoadManager::TakeSnapshot(source, SaveGameConfig()); });
        // Stored, so that the next snapshot starts from a save holding this one's levels.
        state.PauseTiming();
        SaveLoadManager::Store(*files, snapshot);
        state.ResumeTiming();
    }
}

void SaveSnapshotOneLevelChanged(benchmark::State& state) { SnapshotThroughModels(state, false); }
BENCHMARK(SaveSnapshotOneLevelChanged)->Unit(benchmark::kMillisecond);
void SaveSnapshotAllLevelsChanged(benchmark::State& state) { SnapshotThroughModels(state, true); }
BENCHMARK(SaveSnapshotAllLevelsChanged)->Unit(benchmark::kMillisecond);

void DurableThroughModels(benchmark::State& state, bool allChanged) {
    Scratch scratch;
    ModelsGame game;
    ModelsSaveSource source(*game.models);
    auto files = std::make_shared<PosixFileOperations>();
    SaveLoadManager::Store(*files, SaveLoadManager::TakeSnapshot(source, SaveGameConfig()));
    Judged judged(state, allChanged ? 400.0 : 25.0);
    int turn = 0;
    double cleanup = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (allChanged) game.ChangeAll();
        else game.Change(turn++);
        SaveSnapshot snapshot = SaveLoadManager::TakeSnapshot(source, SaveGameConfig());
        state.ResumeTiming();
        judged.Measure([&] { benchmark::DoNotOptimize(SaveLoadManager::Store(*files, snapshot)); });
        // The worker then removes the generation the save replaced: shown apart, not judged.
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        SaveLoadManager::DropDiscarded(*files, snapshot.Path);
        cleanup += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    state.counters["then_cleanup_ms"] = state.iterations() ? cleanup / static_cast<double>(state.iterations()) : 0.0;
}

void SaveDurableOneLevelChanged(benchmark::State& state) { DurableThroughModels(state, false); }
BENCHMARK(SaveDurableOneLevelChanged)->Unit(benchmark::kMillisecond);
void SaveDurableAllLevelsChanged(benchmark::State& state) { DurableThroughModels(state, true); }
BENCHMARK(SaveDurableAllLevelsChanged)->Unit(benchmark::kMillisecond);

void SaveSnapshotLargeGame(benchmark::State& state) {
    Scratch scratch;
    SessionsSaveSource game(largeGame());
    std::int64_t bytes = 0;
    for (auto _ : state) {
        auto snapshot = SaveLoadManager::TakeSnapshot(game, SaveGameConfig());
        bytes = bytesOf(snapshot);
        benchmark::DoNotOptimize(snapshot);
    }
    state.counters["save_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(SaveSnapshotLargeGame)->Unit(benchmark::kMillisecond);

void SaveWholeWriteLargeGame(benchmark::State& state) {
    Scratch scratch;
    SessionsSaveSource game(largeGame());
    std::int64_t bytes = bytesOf(SaveLoadManager::TakeSnapshot(game, SaveGameConfig()));
    for (auto _ : state) SaveLoadManager::SaveModelDataInstant(game, SaveGameConfig());
    state.counters["save_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(SaveWholeWriteLargeGame)->Unit(benchmark::kMillisecond);

void SaveLoadLargeGame(benchmark::State& state) {
    Scratch scratch;
    SessionsSaveSource game(largeGame());
    SaveLoadManager::SaveModelDataInstant(game, SaveGameConfig());
    std::int64_t bytes = bytesOf(SaveLoadManager::TakeSnapshot(game, SaveGameConfig()));
    Judged judged(state, 150.0);
    for (auto _ : state)
        judged.Measure([] { benchmark::DoNotOptimize(SaveLoadManager::LoadModelData(NoSessionDefinitions())); });
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(SaveLoadLargeGame)->Unit(benchmark::kMillisecond);

}  // namespace
