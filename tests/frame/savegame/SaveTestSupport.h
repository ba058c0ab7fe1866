#pragma once
// Shared pieces of the save tests: a scratch app data folder, a log recorder, a small game
// whose every file carries its generation number, and file operations that fail on cue.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/AppData.h"
#include "engine/Log.h"
#include "frame/DebugLog.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/models/SaveParts.h"
#include "gamestate/records/Sessions.h"
#include "tests/support/LogRecorder.h"

namespace SaveTest {

namespace fs = std::filesystem;

class EmptyDefinitions : public ISessionDefinitions {
public:
    std::int32_t EnergyOnStartup() const override { return 30; }
    std::vector<QuestlineEntry> Questlines() const override { return {}; }
    std::vector<std::int32_t> QuestIdsOfQuestline(std::int32_t) const override { return {}; }
    std::vector<std::int32_t> StepIdsOfQuest(std::int32_t) const override { return {}; }
    std::vector<std::int32_t> ObjectiveIdsOfStep(std::int32_t) const override { return {}; }
    void RequireObjective(std::int32_t) const override {}
};

// A fresh app data folder per test; the save manager back on the real file system after it.
class ScratchFolder {
public:
    ScratchFolder() {
        static std::atomic<int> counter{0};
        root = fs::temp_directory_path() /
               ("strata-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        fs::create_directories(root);
        previous = Engine::AppData::Folder();
        Engine::AppData::SetFolder(root);
    }
    ~ScratchFolder() {
        SaveLoadManager::StopAsyncSaving();
        SaveLoadManager::SetFileOperations(nullptr);
        SaveLoadManager::SetWaitingForWriteHook(nullptr);
        Engine::AppData::SetFolder(previous);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path save() const { return root / "savegame"; }

    fs::path root;
    fs::path previous;
};

// Quiet by default: the save tests provoke many error lines.
class LogRecorder : public Test::LogRecorder {
public:
    LogRecorder() : Test::LogRecorder(true) {}
};

// Level names of generation g: a set that changes from one generation to the next.
inline std::set<std::string> LevelNamesOf(int g) {
    std::set<std::string> names;
    for (int k = 0; k < 4; ++k)
        if ((g >> k) & 1 || k == g % 4) names.insert("level_" + std::to_string(k));
    return names;
}

// A game in which every file carries the generation number g.
inline Sessions MakeGeneration(int g, int contentPerLevel = 3) {
    Sessions s;
    s.CampSession->Level = g;
    s.PlayerSession->StatisticsDigTileCounter = g;
    s.PlayerSession->InventoryMaterials.emplace_back(3, static_cast<float>(g));
    s.QuestsSession->Chapter = g;
    DailyPuzzleChallangeSession challange;
    challange.Id = g;
    s.DailyPuzzleChallangesSession->Challanges.push_back(challange);
    s.ShopSession->NextSpecialOfferPopupAt = DateTime(g, DateTimeKind::Utc);
    s.LevelsSession->LastLevelId = "g" + std::to_string(g);
    for (const auto& name : LevelNamesOf(g)) {
        auto level = std::make_shared<LevelSession>();
        level->LevelName = name;
        level->LevelWidth = g;
        for (int i = 0; i < contentPerLevel; ++i) {
            auto tile = std::make_shared<ContentTile>("tile" + std::to_string(i));
            tile->TileX = g;
            tile->LootMaterials = std::vector<Definition::MaterialPair>{{100, g}};
            level->ContentTiles.push_back(tile);
        }
        s.LevelsSession->Levels.push_back(level);
    }
    return s;
}

// The generation number of a loaded game, or a description of how it is torn.
inline int GenerationOf(const Sessions& s, std::string& torn) {
    int g = s.PlayerSession->StatisticsDigTileCounter;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok && torn.empty()) torn = what + " does not belong to generation " + std::to_string(g);
    };
    check(s.CampSession->Level == g, "data_camp");
    check(s.QuestsSession->Chapter == g, "data_quests");
    check(s.DailyPuzzleChallangesSession->Challanges.size() == 1 &&
              s.DailyPuzzleChallangesSession->Challanges[0].Id == g,
          "data_daily_puzzle_challange");
    check(s.ShopSession->NextSpecialOfferPopupAt.Ticks == g, "data_shop");
    check(s.LevelsSession->LastLevelId == "g" + std::to_string(g), "data_levels");
    std::set<std::string> names;
    for (const auto& level : s.LevelsSession->Levels) {
        names.insert(level->LevelName.value_or("?"));
        check(level->LevelWidth == g, "level " + level->LevelName.value_or("?"));
    }
    check(names == LevelNamesOf(g), "the set of level files");
    return g;
}

inline void Save(int g) { SaveLoadManager::SaveModelDataInstant(SessionsSaveSource(MakeGeneration(g)), SaveGameConfig()); }

inline int LoadGeneration(std::string& torn) {
    return GenerationOf(SaveLoadManager::LoadModelData(EmptyDefinitions()), torn);
}

// The files under a folder, as relative paths.
inline std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) out.insert(fs::relative(it->path(), folder).string());
    return out;
}

// The real file system, with a counter over every changing step: after `cutAfter` steps the
// "process is gone" (every later change fails); the step numbered `failAt` fails on its own.
class FaultyFileOperations : public PosixFileOperations {
public:
    int cutAfter = -1;
    int failAt = -1;
    int steps = 0;
    std::vector<std::string> trace;

    bool WriteFile(const fs::path& p, std::string_view c) override {
        return go("write " + p.string()) && PosixFileOperations::WriteFile(p, c);
    }
    bool SyncFile(const fs::path& p) override { return go("sync " + p.string()) && PosixFileOperations::SyncFile(p); }
    bool SyncFolder(const fs::path& p) override {
        return go("sync " + p.string()) && PosixFileOperations::SyncFolder(p);
    }
    bool Rename(const fs::path& a, const fs::path& b) override {
        return go("rename " + a.string()) && PosixFileOperations::Rename(a, b);
    }
    bool CreateFolder(const fs::path& p) override {
        return go("mkdir " + p.string()) && PosixFileOperations::CreateFolder(p);
    }
    bool RemoveAll(const fs::path& p) override {
        return go("remove " + p.string()) && PosixFileOperations::RemoveAll(p);
    }
    bool Link(const fs::path& a, const fs::path& b) override {
        return go("link " + b.string()) && PosixFileOperations::Link(a, b);
    }
    // One sync at a time, each a step.
    bool SyncAll(const std::vector<fs::path>& files, const std::vector<fs::path>& folders, fs::path& failed) override {
        return IFileOperations::SyncAll(files, folders, failed);
    }

private:
    bool go(std::string what) {
        if (cutAfter >= 0 && steps >= cutAfter) return false;
        ++steps;
        trace.push_back(std::move(what));
        return steps != failAt;
    }
};

// Holds every file write until released, so a test can act while a write is under way.
class GatedFileOperations : public PosixFileOperations {
public:
    bool WriteFile(const fs::path& p, std::string_view c) override {
        {
            std::unique_lock lock(mutex);
            ++writesWaiting;
            changed.notify_all();
            changed.wait(lock, [this] { return open; });
        }
        return PosixFileOperations::WriteFile(p, c);
    }
    void WaitForWriter() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return writesWaiting > 0; });
    }
    void Release() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    int writesWaiting = 0;
    bool open = false;
};

}  // namespace SaveTest
