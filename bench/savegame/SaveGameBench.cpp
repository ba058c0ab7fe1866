// The cost of saving a large game: 100 visited levels of 2,500 content records each.
// SaveSnapshotLargeGame and SaveWholeWriteLargeGame save plain records (every level written,
// its text made on the main thread); SaveSnapshot*/SaveDurable* save through the models, with
// one level or every level changed since the last save: the main thread's snapshot, then the
// worker's durable store (and, shown apart, its removal of the replaced generation afterwards). SaveLoad reads the game back. Each judged row prints its target
// ("target_ms") and the measured time over it ("ratio", at most 1 meets it). FirstSaveOfARun,
// WholeRunVsReadingFiles and LoadVsReadingFiles run at 10, 100 and 400 levels.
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

Sessions largeGame(int levels = 100) {
    Sessions s;
    for (int id = 1; id <= 60; ++id) s.PlayerSession->InventoryMaterials.emplace_back(id, 10.0f * id);
    for (int l = 0; l < levels; ++l) {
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
    explicit ModelsGame(int levels = 100) {
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        definitions = std::make_shared<Definition::Definitions>();
        definitions->Parse();
        models = std::make_unique<Models>(largeGame(levels), definitions);
    }
    // The game as a new run starts it: read back from the save folder.
    void Load() {
        models.reset();
        models = std::make_unique<Models>(SaveLoadManager::LoadModelData(NoSessionDefinitions()), definitions);
    }
    // Changes one level the way the game does; `level` counts round the 100.
    void Change(int level) {
        auto& all = models->LevelsModel->Levels();
        all[static_cast<std::size_t>(level) % all.size()]->ChangeGridPointHeight(0, 1.5f + static_cast<float>(level % 7), "bench");
    }
    void ChangeAll() {
        for (int l = 0; l < 100; ++l) Change(l);
    }
    void Save() { SaveLoadManager::SaveModelData(ModelsSaveSource(*models), SaveGameConfig()); }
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

// Reads every file of the save folder in one pass: what any load has to pay at least.
double readFilesMs() {
    PosixFileOperations files;
    const fs::path folder = Engine::AppData::Folder() / "savegame";
    const auto start = std::chrono::steady_clock::now();
    std::size_t bytes = 0;
    for (const fs::path& dir : {folder, folder / SaveGenerations::LevelsFolder})
        for (const auto& name : files.ListFiles(dir))
            if (auto text = files.ReadFile(dir / name)) bytes += text->size();
    benchmark::DoNotOptimize(bytes);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The first save of a run against a later one and its target: a game of `levels` levels read
// back from its save, one level changed. Also what the main thread spends replacing the
// generation the save put aside (target 5 ms).
void FirstSaveOfARun(benchmark::State& state) {
    Scratch scratch;
    ModelsGame game(static_cast<int>(state.range(0)));
    game.Save();
    auto files = std::make_shared<PosixFileOperations>();
    double first = 0.0, later = 0.0, replace = 0.0;
    int turn = 0;
    auto timed = [](auto&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        state.PauseTiming();
        game.Load();
        game.Change(turn++);
        state.ResumeTiming();
        ModelsSaveSource source(*game.models);
        SaveSnapshot snapshot;
        first += timed([&] {
            snapshot = SaveLoadManager::TakeSnapshot(source, SaveGameConfig());
            benchmark::DoNotOptimize(SaveLoadManager::Store(*files, snapshot));
        });
        replace += timed([&] { SaveLoadManager::DropDiscarded(*files, snapshot.Path); });
        state.PauseTiming();
        game.Change(turn++);
        state.ResumeTiming();
        later += timed([&] {
            snapshot = SaveLoadManager::TakeSnapshot(source, SaveGameConfig());
            benchmark::DoNotOptimize(SaveLoadManager::Store(*files, snapshot));
        });
        replace += timed([&] { SaveLoadManager::DropDiscarded(*files, snapshot.Path); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_ms"] = first / n;
    state.counters["later_ms"] = later / n;
    state.counters["ratio"] = first / n / 25.0;
    state.counters["first_vs_later"] = first / later;
    state.counters["replace_ms"] = replace / n / 2.0;
    state.counters["replace_ratio"] = replace / n / 2.0 / 5.0;
}
BENCHMARK(FirstSaveOfARun)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole run against reading its save's files (target 15x): the load, the models built, one
// level changed, the save at the end.
void WholeRunVsReadingFiles(benchmark::State& state) {
    Scratch scratch;
    ModelsGame game(static_cast<int>(state.range(0)));
    game.Save();
    double run = 0.0, read = 0.0;
    int turn = 0;
    for (auto _ : state) {
        read += readFilesMs();
        const auto start = std::chrono::steady_clock::now();
        game.Load();
        game.Change(turn++);
        game.Save();
        run += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["run_ms"] = run / n;
    state.counters["read_ms"] = read / n;
    state.counters["ratio"] = run / read / 15.0;
    state.counters["run_vs_read"] = run / read;
}
BENCHMARK(WholeRunVsReadingFiles)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3);

// A load against reading its files (target 5x).
void LoadVsReadingFiles(benchmark::State& state) {
    Scratch scratch;
    SessionsSaveSource game(largeGame(static_cast<int>(state.range(0))));
    SaveLoadManager::SaveModelDataInstant(game, SaveGameConfig());
    double load = 0.0, read = 0.0;
    for (auto _ : state) {
        read += readFilesMs();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(SaveLoadManager::LoadModelData(NoSessionDefinitions()));
        load += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = load / n;
    state.counters["read_ms"] = read / n;
    state.counters["ratio"] = load / read / 5.0;
    state.counters["load_vs_read"] = load / read;
}
BENCHMARK(LoadVsReadingFiles)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(5);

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
