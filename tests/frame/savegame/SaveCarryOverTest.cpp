// Level files unchanged since the current generation enter the next one by hard link; every
// guarantee of the generation swap holds for them as for written files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/models/SaveParts.h"
#include "gamestate/records/SessionJson.h"
#include "tests/frame/savegame/SaveTestSupport.h"

namespace {

using namespace SaveTest;

// Three levels whose widths say which version of each is stored; a level keeps its stamp
// until it is changed, as the models do.
class TrackedGame : public ISaveSource {
public:
    TrackedGame() {
        for (const char* name : {"a", "b", "c"}) Change(name);
    }
    // Stamps come from one counter shared by the levels, so a changed level gets a number that no
    // level had before.
    void Change(const std::string& name) {
        version[name] += 1;
        stamp[name] = ++lastStamp;
    }
    // Compares each level's stamp with the stored one. A match yields an entry with no text
    // producer, which tells the save to carry the stored file over; otherwise the entry brings a
    // function that makes the text.
    SaveSnapshot TakeSnapshot(const SaveGameConfig& config, const StoredLevelStamps& stored) const override {
        Sessions sessions;
        // Gives each snapshot a different player level, so the player part changes even when no
        // game level does.
        sessions.PlayerSession->Level = ++taken;
        SaveSnapshot snapshot = SnapshotOf(sessions, config);
        for (const auto& [name, v] : version) {
            const std::uint64_t s = stamp.at(name);
            auto it = stored.find(name);
            if (it != stored.end() && it->second == s) {
                snapshot.Levels.push_back({name, nullptr, s});
                continue;
            }
            LevelSession level;
            level.LevelName = name;
            level.LevelWidth = v;
            // The level is captured by value, because the function can run after this loop's
            // variable is gone.
            snapshot.Levels.push_back({name, [level] { return RecordJson::ToText(level); }, s});
        }
        return snapshot;
    }
    std::map<std::string, int> version;

private:
    std::map<std::string, std::uint64_t> stamp;
    std::uint64_t lastStamp = 0;
    // Mutable because taking a snapshot is const for the caller but still has to count.
    mutable int taken = 0;
};

// Level name → stored width, or the load's failure.
std::map<std::string, int> LoadedWidths() {
    std::map<std::string, int> widths;
    // This is a real load, which itself makes the next save write its levels afresh; call it where
    // that does no harm to the check.
    const Sessions loaded = SaveLoadManager::LoadModelData(EmptyDefinitions());
    for (const auto& level : loaded.LevelsSession->Levels)
        widths[level->LevelName.value_or("?")] = level->LevelWidth;
    return widths;
}

// Two paths with the same inode are one file under two names, which is how a hard link is told
// from a copy with equal contents. A failed stat gives 0.
ino_t InodeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

class SaveCarryOver : public ::testing::Test {
public:
    void Save() { SaveLoadManager::SaveModelDataInstant(game, SaveGameConfig()); }
    fs::path level(const char* generation, const char* name) { return folder.root / generation / "levels" / name; }

    ScratchFolder folder;
    LogRecorder log;
    TrackedGame game;
};

TEST_F(SaveCarryOver, UnchangedLevelsAreLinkedChangedOnesWritten) {
    Save();
    // Only "b" gets a new stamp, so "a" and "c" should share their files with the previous
    // generation.
    game.Change("b");
    Save();
    EXPECT_EQ(InodeOf(level("savegame", "a")), InodeOf(level("savegame.previous", "a")));
    EXPECT_EQ(InodeOf(level("savegame", "c")), InodeOf(level("savegame.previous", "c")));
    EXPECT_NE(InodeOf(level("savegame", "b")), InodeOf(level("savegame.previous", "b")));
    EXPECT_EQ(LoadedWidths(), game.version);
    EXPECT_TRUE(log.Errors().empty());
}

// Stored stamps count only while the folder is as the last save left it. After a load, a reset or
// a failed save no level may be linked; after a single file is lost, that one must be written.
TEST_F(SaveCarryOver, LevelsAreWrittenAgainWhenTheFolderChangedOtherThanBySaving) {
    struct Case {
        const char* what;
        std::string written;  // the levels that must be written, not linked
        std::function<void(SaveCarryOver&)> change;
    } cases[] = {
        {"a level file removed", "a", [](SaveCarryOver& t) { fs::remove(t.level("savegame", "a")); }},
        {"the game loaded", "abc", [](SaveCarryOver&) { LoadedWidths(); }},
        {"a level reset", "abc", [](SaveCarryOver&) { SaveLoadManager::ResetCurrentLevelData("c"); }},
        {"a save failed", "abc", [](SaveCarryOver& t) {
             auto faulty = std::make_shared<FaultyFileOperations>();
             // The third file operation of the save fails, which leaves the save incomplete.
             faulty->failAt = 3;
             SaveLoadManager::SetFileOperations(faulty);
             t.Save();
             SaveLoadManager::SetFileOperations(nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Save();
        c.change(*this);
        // No fault is set here; the object only records the steps of the save under test.
        auto faulty = std::make_shared<FaultyFileOperations>();
        SaveLoadManager::SetFileOperations(faulty);
        Save();
        SaveLoadManager::SetFileOperations(nullptr);
        for (const auto& step : faulty->trace)
            if (step.rfind("link ", 0) == 0 && step.find("/levels/") != std::string::npos) {
                // Level names are single letters, so the last character of the step is the level's
                // name. The check goes one way: a level outside the list may be linked or written.
                EXPECT_EQ(c.written.find(step.back()), std::string::npos) << step;
            }
        EXPECT_EQ(LoadedWidths(), game.version);
    }
}

// Repeats the same save with the cut one step later each time, until the save finishes before the
// cut is reached.
TEST_F(SaveCarryOver, CutAtEveryStepLeavesTheOldOrTheNewGame) {
    bool sawOld = false, sawNew = false;
    for (int cutAfter = 0;; ++cutAfter) {
        SCOPED_TRACE(cutAfter);
        fs::remove_all(folder.root);
        fs::create_directories(folder.root);
        TrackedGame fresh;
        SaveLoadManager::SaveModelDataInstant(fresh, SaveGameConfig());
        // Copied before the change, so the old and the new game differ in the width of "a".
        const auto before = fresh.version;
        fresh.Change("a");
        auto faulty = std::make_shared<FaultyFileOperations>();
        faulty->cutAfter = cutAfter;
        SaveLoadManager::SetFileOperations(faulty);
        SaveLoadManager::SaveModelDataInstant(fresh, SaveGameConfig());
        // Fewer steps than the limit means that the cut was not reached and the save ran to its
        // end.
        const bool complete = faulty->steps < cutAfter;
        bool linked = false;
        for (const auto& step : faulty->trace) linked = linked || step.rfind("link ", 0) == 0;
        SaveLoadManager::SetFileOperations(nullptr);

        auto loaded = LoadedWidths();
        ASSERT_TRUE(loaded == before || loaded == fresh.version)
            << "cut after " << (faulty->trace.empty() ? "nothing" : faulty->trace.back());
        (loaded == before ? sawOld : sawNew) = true;
        if (complete) {
            // Shows that the full run did link levels, without which the cuts would have tested
            // written files alone.
            EXPECT_TRUE(linked);
            break;
        }
        // Ends the test should the save never complete.
        ASSERT_LT(cutAfter, 500);
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

}  // namespace
