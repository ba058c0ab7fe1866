// The cost of saving a large game: 100 visited levels of 2,500 content records each.
// SaveSnapshot is what the main thread pays (every export as JSON text); SaveWholeWrite is a
// complete instant save to disk (snapshot, files, syncs and the folder swap); SaveLoad reads it back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/AppData.h"
#include "engine/Log.h"
#include "frame/savegame/SaveLoadManager.h"
#include "gamestate/models/SaveParts.h"

namespace {

namespace fs = std::filesystem;

class NoDefinitions : public ISessionDefinitions {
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
    for (const auto& f : snapshot.Levels) bytes += static_cast<std::int64_t>(f.Text.size());
    return bytes;
}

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
    for (auto _ : state) benchmark::DoNotOptimize(GameSaves::LoadModelData(NoDefinitions()));
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(SaveLoadLargeGame)->Unit(benchmark::kMillisecond);

}  // namespace
