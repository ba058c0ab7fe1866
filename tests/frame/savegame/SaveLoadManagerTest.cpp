/*
 * Exercises saving, loading and resetting through SaveLoadManager against real files in a scratch
 * folder. Numbered generations are saved, and a load reports which generation it found and which
 * part does not belong to it, so mixtures show up. Between save and load the tests damage, move or
 * link files, or install file operations that record, fail, cut or hold steps. The manager is
 * reached through static calls, so locks, hooks and file operations outlast a call and have to be
 * put back. Log lines are part of the expected behaviour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <fstream>
#include <thread>

#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/models/SaveParts.h"
#include "tests/frame/savegame/SaveTestSupport.h"

namespace {

using namespace SaveTest;

class SaveGame : public ::testing::Test {
protected:
    // The lock counter and the enabled flag are global, so a test that ends early would otherwise
    // leave saving blocked for the tests after it.
    void TearDown() override {
        while (SaveLoadManager::IsLockedSaving()) SaveLoadManager::UnlockSaving(true);
        Constants::SAVEGAME_ENABLED = true;
    }
    // Gives an empty string when the file cannot be opened.
    std::string Read(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Writes past the save code, replacing what the file held, to plant damaged or foreign
    // contents; missing parent folders are created first.
    void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    ScratchFolder folder;
    LogRecorder log;
};

// Locks nest: two locks need two unlocks. An unlock at 0 stays at 0 but still logs its line, and a
// forced unlock drops the counter from 5 to 0 in one call.
TEST_F(SaveGame, LockCounterAndItsLogLines) {
    SaveLoadManager::LockSaving();
    SaveLoadManager::LockSaving();
    SaveLoadManager::UnlockSaving(false);
    EXPECT_TRUE(SaveLoadManager::IsLockedSaving());
    SaveLoadManager::UnlockSaving(false);
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
    SaveLoadManager::UnlockSaving(false);
    for (int i = 0; i < 5; ++i) SaveLoadManager::LockSaving();
    SaveLoadManager::UnlockSaving(true);
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
    std::vector<std::string> expected = {
        "DEBUG - SAVEGAME - Lock saving (counter: 1)",
        "DEBUG - SAVEGAME - Lock saving (counter: 2)",
        "DEBUG - SAVEGAME - Unlock saving (counter:1, isForced:False)",
        "DEBUG - SAVEGAME - Unlock saving (counter:0, isForced:False)",
        "DEBUG - SAVEGAME - Unlock saving (counter:0, isForced:False)",
        "DEBUG - SAVEGAME - Lock saving (counter: 1)",
        "DEBUG - SAVEGAME - Lock saving (counter: 2)",
        "DEBUG - SAVEGAME - Lock saving (counter: 3)",
        "DEBUG - SAVEGAME - Lock saving (counter: 4)",
        "DEBUG - SAVEGAME - Lock saving (counter: 5)",
        "DEBUG - SAVEGAME - Unlock saving (counter:0, isForced:True)",
    };
    EXPECT_EQ(log.Infos(), expected);
}

TEST_F(SaveGame, LockedOrDisabledSavesWriteNothing) {
    SessionsSaveSource models(MakeGeneration(1));
    SaveLoadManager::LockSaving();
    log.Clear();
    SaveLoadManager::SaveModelDataAsyncInThread(models, SaveGameConfig(), false);
    SaveLoadManager::SaveModelDataInstant(models, SaveGameConfig());
    // Waits for a worker, so that a save started despite the lock would have shown itself before
    // the log is compared.
    SaveLoadManager::StopAsyncSaving();
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"DEBUG - SAVEGAME - Game saving is locked !!!"})
        << "the instant save's refusal is silent";
    // The lock has to go first, or the next saves would be refused for the lock and not for the
    // disabled flag.
    SaveLoadManager::UnlockSaving(true);

    Constants::SAVEGAME_ENABLED = false;
    log.Clear();
    SaveLoadManager::SaveModelDataAsyncInThread(models, SaveGameConfig(), false);
    SaveLoadManager::SaveModelDataInstant(models, SaveGameConfig());
    const std::string disabled = "DEBUG - Saving is DISABLED (Constants.SAVEGAME_ENABLED = false)";
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{disabled, disabled}));
    // Covers the refused saves of both halves, the locked ones and the disabled ones.
    EXPECT_FALSE(fs::exists(folder.save()));

    // The debug screen's forced save still writes.
    SaveLoadManager::SaveModelDataAsyncInThread(models, SaveGameConfig(), true);
    // The forced save runs on the worker; its files and its log line can be relied on only after
    // this wait.
    SaveLoadManager::StopAsyncSaving();
    EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - All savegame data saved !!! Async: True, SaveAllLevels: True"));
    EXPECT_TRUE(fs::exists(folder.save() / "data_player"));
}

TEST_F(SaveGame, LayoutIsExactlyTheListedFiles) {
    Sessions game = MakeGeneration(6);  // levels level_1, level_2
    SaveLoadManager::SaveModelDataInstant(SessionsSaveSource(game), SaveGameConfig());
    EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - All savegame data saved !!! Async: False, SaveAllLevels: True"));
    std::set<std::string> expected = {"data_camp", "data_player", "data_quests", "data_daily_puzzle_challange",
                                      "data_shop", "data_levels", "levels/level_1", "levels/level_2"};
    EXPECT_EQ(FilesUnder(folder.save()), expected);
    std::string levels = Read(folder.save() / "data_levels");
    // "Levels" is empty here because the levels are stored one per file under "levels"; the rest
    // of this part still belongs to the generation, as "g6" shows.
    EXPECT_EQ(levels.rfind(R"({"Levels":[],"LevelLocationPairs":[],"LastLevelId":"g6",)", 0), 0u) << levels;
    for (const auto& name : expected) {
        std::string text = Read(folder.save() / name);
        // The records are stored as compact JSON on a single line.
        EXPECT_EQ(text.find('\n'), std::string::npos) << name << " is indented";
        EXPECT_EQ(text.front(), '{') << name;
    }
    std::string torn;
    Sessions loaded = SaveLoadManager::LoadModelData(EmptyDefinitions());
    EXPECT_EQ(GenerationOf(loaded, torn), 6);
    EXPECT_EQ(torn, "");
    EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - All savegame data loaded !!!"));
    // Nothing but the save folder and at most its predecessor beside it.
    for (const auto& entry : fs::directory_iterator(folder.root))
        EXPECT_TRUE(entry.path().filename() == "savegame" || entry.path().filename() == "savegame.previous")
            << entry.path();
}

TEST_F(SaveGame, AllLevelsSaveDropsGoneLevelsOtherwiseOnlyListedAreRewritten) {
    Save(3);  // level_0, level_1, level_3
    Sessions next = MakeGeneration(4);  // level_0, level_2
    // A partial save: only level_2 is written from the new state. level_0 is in the new state too
    // but not listed, so its file keeps width 3, and level_1 and level_3 stay although the new
    // state lacks them.
    SaveLoadManager::SaveModelDataInstant(SessionsSaveSource(next), SaveGameConfig(false, {"level_2"}));
    EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - All savegame data saved !!! Async: False, SaveAllLevels: False"));
    EXPECT_EQ(FilesUnder(folder.save() / "levels"),
              (std::set<std::string>{"level_0", "level_1", "level_2", "level_3"}));
    EXPECT_NE(Read(folder.save() / "levels/level_0").find(R"("LevelWidth":3)"), std::string::npos)
        << "a level not listed keeps its stored file";
    EXPECT_NE(Read(folder.save() / "levels/level_2").find(R"("LevelWidth":4)"), std::string::npos);

    // A save of all levels takes the new state as the complete set, so level_1 and level_3
    // disappear.
    SaveLoadManager::SaveModelDataInstant(SessionsSaveSource(next), SaveGameConfig());
    EXPECT_EQ(FilesUnder(folder.save() / "levels"), (std::set<std::string>{"level_0", "level_2"}));
}

TEST_F(SaveGame, NoSaveOrNoPlayerFileIsANewGame) {
    Sessions fresh = SaveLoadManager::LoadModelData(EmptyDefinitions());
    // Four inventory materials mark a new session in these tests.
    EXPECT_EQ(fresh.PlayerSession->InventoryMaterials.size(), 4u);
    EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - No saved game found, new session data !!!"));
    EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - All savegame data removed !!!"));

    // A folder that holds files but no "data_player" is gone from its place, and a new game begins;
    // its files are kept aside rather than deleted.
    Write(folder.save() / "data_camp", "{}");
    log.Clear();
    fresh = SaveLoadManager::LoadModelData(EmptyDefinitions());
    EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - No saved game found, new session data !!!"));
    EXPECT_TRUE(log.ErrorMentions("'savegame/data_player' is missing"));
    EXPECT_FALSE(fs::exists(folder.save()));
    // The name of the folder set aside is not fixed here, so the search looks for the file in each
    // entry of the data folder.
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(folder.root))
        keptAside = keptAside || fs::exists(entry.path() / "data_camp");
    EXPECT_TRUE(keptAside);
}

// One bad file is enough to reject the whole current generation when the previous one is sound:
// the load returns generation 1 complete, not generation 2 with a gap. The cases are cut-off JSON,
// valid JSON that is not an object, and a missing file.
TEST_F(SaveGame, DamagedFileFallsBackToThePreviousGeneration) {
    Save(1);
    Save(2);
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {{"data_quests", "{\"Chapter\":"}, {"levels/level_1", "[]"}, {"data_shop", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The load in the preceding case used up the fallback, so both generations are made again
        // for each case.
        Save(1);
        Save(2);
        if (c.text) Write(folder.save() / c.file, c.text);
        else fs::remove(folder.save() / c.file);
        log.Clear();
        std::string torn;
        EXPECT_EQ(LoadGeneration(torn), 1);
        EXPECT_EQ(torn, "");
        EXPECT_TRUE(log.ErrorMentions(std::string("'savegame/") + c.file + "'")) << "the error names the file";
        EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - All savegame data loaded !!!"));
        EXPECT_FALSE(log.Has("DEBUG - SAVEGAME - No saved game found, new session data !!!"));
        EXPECT_TRUE(fs::exists(folder.save() / "data_player")) << "the fallback is the save folder again";
    }
    // The data folder is not emptied between cases, so the three rejected generations must stand
    // side by side under different names.
    int damagedKept = 0;
    for (const auto& entry : fs::directory_iterator(folder.root))
        damagedKept += entry.path().filename().string().rfind("savegame.damaged-", 0) == 0;
    EXPECT_EQ(damagedKept, 3);
}

TEST_F(SaveGame, DamagedWithoutFallbackStartsANewGameButKeepsTheFiles) {
    Save(1);
    // Without a previous generation there is nothing to fall back to, and a broken player file
    // leaves no game to continue.
    fs::remove_all(folder.root / "savegame.previous");
    Write(folder.save() / "data_player", "not json");
    Sessions fresh = SaveLoadManager::LoadModelData(EmptyDefinitions());
    EXPECT_EQ(fresh.PlayerSession->InventoryMaterials.size(), 4u);
    EXPECT_TRUE(log.ErrorMentions("'savegame/data_player'"));
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(folder.root))
        kept = kept || (entry.path().filename().string().rfind("savegame.damaged-", 0) == 0 &&
                        Read(entry.path() / "data_player") == "not json");
    EXPECT_TRUE(kept);
}

// When no complete generation exists, the load keeps what can be read of the current one and
// starts just the damaged part anew. This depends on the player file being sound, since without it
// a new game begins.
TEST_F(SaveGame, WithNoWholeGenerationOnlyTheDamagedPartStartsAnewAndTheRestIsKept) {
    struct Case {
        const char* file;      // in the current generation
        const char* text;      // its damaged contents; null: removed
        const char* torn;      // what of generation 2 the load lacks
        bool previousToo;      // a previous generation whose player file is damaged
    } cases[] = {
        {"data_shop", R"({"NextSpecialOfferPopupAt":"20)", "data_shop", false},
        {"data_quests", "{\"Chapter\":", "data_quests", false},
        {"data_camp", nullptr, "data_camp", false},
        {"data_levels", "[]", "data_levels", false},
        {"levels/level_2", "{\"LevelName\":", "the set of level files", false},
        {"levels", "a file where the folder belongs", "the set of level files", false},
        {"data_daily_puzzle_challange", "{", "data_daily_puzzle_challange", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(folder.root);
        fs::create_directories(folder.root);
        Save(1);
        Save(2);  // levels level_1, level_2
        // A previous generation with a broken player file is no usable fallback, so the outcome
        // must be the same as with none at all.
        if (c.previousToo) Write(folder.root / "savegame.previous/data_player", "{");
        else fs::remove_all(folder.root / "savegame.previous");
        // Removing comes first because in one case "levels" is a folder and has to make way for a
        // plain file of that name.
        fs::remove_all(folder.save() / c.file);
        if (c.text) Write(folder.save() / c.file, c.text);
        log.Clear();

        std::string torn;
        EXPECT_EQ(LoadGeneration(torn), 2) << "the player file and the other parts are kept";
        // The text from the generation check must name this part and nothing else, which proves
        // that the other parts came through.
        EXPECT_EQ(torn, std::string(c.torn) + " does not belong to generation 2");
        int lines = 0;
        // Counts only lines that both name the file and say that it starts anew, so other errors
        // about the same file do not disturb the count.
        for (const auto& e : log.Errors())
            lines += e.find("'savegame/" + std::string(c.file) + "'") != std::string::npos &&
                     e.find("it starts as in a new game") != std::string::npos;
        EXPECT_EQ(lines, 1) << "one line names the damaged part";
        EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - All savegame data loaded !!!"));
        EXPECT_TRUE(fs::exists(folder.save() / "data_player")) << "the generation stays the save";
        bool copied = false;
        for (const auto& entry : fs::directory_iterator(folder.root))
            copied = copied || (entry.path().filename().string().rfind("savegame.damaged-", 0) == 0 &&
                                fs::is_regular_file(entry.path() / c.file) && Read(entry.path() / c.file) == c.text);
        // For a removed file the text is null and there is nothing to copy, so no copy may be
        // found.
        EXPECT_EQ(copied, c.text != nullptr) << "a copy of the damaged file is kept";

        // The next save writes all parts again, after which the generation is whole.
        Save(3);
        std::string tornAfter;
        EXPECT_EQ(LoadGeneration(tornAfter), 3);
        EXPECT_EQ(tornAfter, "");
    }
}

TEST_F(SaveGame, SaveFolderThatIsNotAFolderIsSetAsideNotDeleted) {
    // Lies beside the scratch folder, not in it, so emptying that folder between cases leaves the
    // link's target alone. It has to be removed separately at the end.
    const fs::path outsideFile = folder.root.string() + "-outside-file";
    struct Case {
        const char* name;
        void (*make)(const fs::path& save, const fs::path& outside);
    } cases[] = {
        {"a file", [](const fs::path& save, const fs::path&) { std::ofstream(save) << "kept"; }},
        {"a link to a file",
         [](const fs::path& save, const fs::path& outside) {
             std::ofstream(outside) << "kept";
             fs::create_symlink(outside, save);
         }},
        {"a dangling link", [](const fs::path& save, const fs::path&) { fs::create_symlink("nowhere", save); }},
    };
    for (const auto& c : cases)
        for (bool withPrevious : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (withPrevious ? ", a previous generation beside it" : ""));
            fs::remove_all(folder.root);
            fs::create_directories(folder.root);
            if (withPrevious) {
                Save(1);
                Save(2);
                // Takes only the current generation away; generation 1 stays behind as the
                // previous one, and the case then puts its file or link in the free place.
                fs::remove_all(folder.save());
            }
            c.make(folder.save(), outsideFile);
            log.Clear();
            std::string torn;
            Sessions loaded = SaveLoadManager::LoadModelData(EmptyDefinitions());
            if (withPrevious) {
                EXPECT_EQ(GenerationOf(loaded, torn), 1) << "the previous generation stands in";
                EXPECT_EQ(torn, "");
                EXPECT_TRUE(fs::exists(folder.save() / "data_player")) << "and is the save folder again";
            } else {
                EXPECT_EQ(loaded.PlayerSession->InventoryMaterials.size(), 4u) << "a new game";
                // Looks at the entry itself without following it, because a dangling link would
                // count as absent with a plain exists.
                EXPECT_FALSE(fs::exists(fs::symlink_status(folder.save())));
            }
            EXPECT_TRUE(log.ErrorMentions("The savegame 'savegame' is not a folder"));
            int aside = 0;
            for (const auto& entry : fs::directory_iterator(folder.root))
                aside += entry.path().filename().string().rfind("savegame.damaged-", 0) == 0;
            // The misplaced file or link is moved aside once, whether or not a previous generation
            // took its place.
            EXPECT_EQ(aside, 1);
            Save(3);
            EXPECT_EQ(LoadGeneration(torn), 3);
        }
    // The link was moved and not followed, so the file it points to still has its contents.
    EXPECT_EQ(Read(outsideFile), "kept");
    fs::remove(outsideFile);
}

// A save folder reached through a link is replaced by a real copy on loading. From then on saves
// swap folders inside the data folder, and the link's target keeps the state it had.
TEST_F(SaveGame, SaveFolderLinkedOutsideIsCopiedInAndTheTargetLeftAlone) {
    const fs::path outside = folder.root.string() + "-outside";
    struct Case {
        const char* name;
        bool newerWaiting;  // saves through the link left "savegame.complete" behind
        int expected;
    } cases[] = {{"a link", false, 4}, {"a link and a newer generation waiting", true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.root);
        fs::remove_all(outside);
        fs::create_directories(folder.root);
        Save(4);
        fs::remove_all(folder.root / "savegame.previous");
        // Moves the saved folder outside and leaves a link in its place, so the link leads to a
        // complete generation 4.
        fs::rename(folder.save(), outside);
        fs::create_symlink(outside, folder.save());
        if (c.newerWaiting) Save(5);  // cannot be swapped in over the link
        // Taken after the extra save, so the comparison at the end covers the load and the save
        // that follow it.
        const auto before = FilesUnder(outside);

        log.Clear();
        std::string torn;
        EXPECT_EQ(LoadGeneration(torn), c.expected);
        EXPECT_EQ(torn, "");
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - The savegame link was replaced by a copy of the folder it points to"));
        EXPECT_FALSE(fs::is_symlink(folder.save()));
        if (c.newerWaiting) {
            // The waiting generation 5 becomes the save, and the copy made from the link moves to
            // the previous place.
            EXPECT_TRUE(fs::exists(folder.root / "savegame.previous/data_player")) << "the copy is kept";
        }

        log.Clear();
        Save(6);
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        EXPECT_EQ(LoadGeneration(torn), 6);
        EXPECT_EQ(FilesUnder(outside), before) << "nothing written outside the data folder";
        // The file list compares names only; this checks that the contents outside are still those
        // of generation 4.
        EXPECT_NE(Read(outside / "data_camp").find(R"("Level":4)"), std::string::npos);
    }
    fs::remove_all(outside);
}

// A missing or empty save folder means that the player has no save, and the previous generation
// must not revive it. It stands in only when a complete generation waiting to be swapped in shows
// that a swap was interrupted.
TEST_F(SaveGame, PreviousGenerationStandsInOnlyForADamagedSaveOrACutSwap) {
    // Refuses to swap the complete generation in, as a cut or failing disk would.
    struct RefuseSwapIn : PosixFileOperations {
        // Refuses only renames that start from "savegame.complete"; the others go through, so the
        // load can still move the previous generation back.
        bool Rename(const fs::path& from, const fs::path& to) override {
            return from.filename() != "savegame.complete" && PosixFileOperations::Rename(from, to);
        }
    };
    struct Case {
        const char* name;
        void (*make)(const fs::path& root);
        bool cutSwap;
        int expected;  // 0: a new game
    } cases[] = {
        {"the player deleted the save", [](const fs::path& root) { fs::remove_all(root / "savegame"); }, false, 0},
        {"the save is an empty folder",
         [](const fs::path& root) {
             fs::remove_all(root / "savegame");
             fs::create_directories(root / "savegame/levels");
         },
         false, 0},
        {"a swap cut after the current one moved",
         [](const fs::path& root) {
             fs::remove_all(root / "savegame.previous");
             fs::rename(root / "savegame", root / "savegame.previous");
             fs::copy(root / "savegame.previous", root / "savegame.complete", fs::copy_options::recursive);
         },
         true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.root);
        fs::create_directories(folder.root);
        Save(1);
        Save(2);
        c.make(folder.root);
        // Installed after the saves, which need the refused rename themselves, and taken out again
        // right after the load.
        if (c.cutSwap) SaveLoadManager::SetFileOperations(std::make_shared<RefuseSwapIn>());
        log.Clear();
        Sessions loaded = SaveLoadManager::LoadModelData(EmptyDefinitions());
        SaveLoadManager::SetFileOperations(nullptr);
        if (c.expected == 0) {
            EXPECT_EQ(loaded.PlayerSession->InventoryMaterials.size(), 4u) << "a new game";
            EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - No saved game found, new session data !!!"));
            // Were it left in place, a later load could bring back a game that had been deleted.
            EXPECT_FALSE(fs::exists(folder.root / "savegame.previous")) << "never brought back later either";
        } else {
            std::string torn;
            EXPECT_EQ(GenerationOf(loaded, torn), c.expected);
            EXPECT_EQ(torn, "");
        }
    }
}

TEST_F(SaveGame, LevelResetDoesNotSurviveInThePreviousGeneration) {
    Save(3);  // level_0, level_1, level_3
    // The second save puts level_0 into the previous generation as well, which is the copy the
    // reset has to reach.
    Save(3);
    SaveLoadManager::ResetCurrentLevelData("level_0");
    EXPECT_FALSE(fs::exists(folder.root / "savegame.previous/levels/level_0"));
    EXPECT_TRUE(fs::exists(folder.root / "savegame.previous/levels/level_1"));
    // Damages the current generation so that the load has to use the previous one; only then would
    // a level left there come back.
    Write(folder.save() / "data_quests", "{\"Chapter\":");
    Sessions loaded = SaveLoadManager::LoadModelData(EmptyDefinitions());
    EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - Loaded the previous savegame 'savegame.previous'"));
    std::set<std::string> names;
    for (const auto& level : loaded.LevelsSession->Levels) names.insert(level->LevelName.value_or("?"));
    EXPECT_EQ(names, (std::set<std::string>{"level_1", "level_3"}));
}

// Level names become file names, so one that is empty, contains a separator or a control
// character, or is "." or ".." is refused. The same rule holds when saving, loading and resetting.
TEST_F(SaveGame, LevelNamesThatLeaveTheLevelsFolderAreRefused) {
    // Control characters make names no terminal or file dialog shows as they are.
    const char* names[] = {"../escape", "..", ".", "", "a/b", "/tmp/abs", "back\\slash",
                           "line\nbreak", "bell\a", "tab\t", "escape\x1b[2J", "delete\x7f"};
    Sessions game = MakeGeneration(1);
    for (const char* name : names) {
        auto level = std::make_shared<LevelSession>();
        level->LevelName = name;
        game.LevelsSession->Levels.push_back(level);
    }
    auto unnamed = std::make_shared<LevelSession>();
    game.LevelsSession->Levels.push_back(unnamed);  // no name at all
    // The refused levels are left out one by one; the save itself goes through with the two good
    // levels.
    SaveLoadManager::SaveModelDataInstant(SessionsSaveSource(game), SaveGameConfig());
    EXPECT_EQ(FilesUnder(folder.save() / "levels"), (std::set<std::string>{"level_0", "level_1"}));
    // One error for each listed name, plus one for the level without a name.
    EXPECT_EQ(log.Errors().size(), std::size(names) + 1);
    EXPECT_FALSE(fs::exists(folder.root / "escape"));
    EXPECT_FALSE(fs::exists(folder.save() / "a"));

    // A stored level whose record names a path is dropped on reading.
    Write(folder.save() / "levels/odd", R"({"LevelName":"../../outside","LevelWidth":1})");
    log.Clear();
    Sessions loaded = SaveLoadManager::LoadModelData(EmptyDefinitions());
    EXPECT_EQ(loaded.LevelsSession->Levels.size(), 2u);
    EXPECT_TRUE(log.ErrorMentions("'../../outside'"));

    // So is one the levels part lists itself, which a save could not write back.
    Write(folder.save() / "data_levels", R"({"Levels":[{"LevelName":"de/mo_01"},{"LevelName":"level_9"}]})");
    log.Clear();
    loaded = SaveLoadManager::LoadModelData(EmptyDefinitions());
    std::set<std::string> kept;
    for (const auto& level : loaded.LevelsSession->Levels) kept.insert(level->LevelName.value_or("?"));
    // level_9 comes from the levels part and the other two from their own files, so loading merges
    // both sources and drops only the bad names.
    EXPECT_EQ(kept, (std::set<std::string>{"level_0", "level_1", "level_9"}));
    EXPECT_TRUE(log.ErrorMentions("'de/mo_01'"));

    log.Clear();
    // Taken as a path from the levels folder, this name would reach the player file.
    SaveLoadManager::ResetCurrentLevelData("../data_player");
    EXPECT_TRUE(fs::exists(folder.save() / "data_player"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(SaveGame, ResetsRemoveOnlyWhatTheyName) {
    Save(3);  // level_0, level_1, level_3
    SaveLoadManager::ResetCurrentLevelData("level_0");
    EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - Level 'level_0' savegame data removed !!!"));
    // Six data files and three levels make nine; the reset takes one away.
    EXPECT_EQ(FilesUnder(folder.save()).size(), 8u);
    EXPECT_FALSE(fs::exists(folder.save() / "levels/level_0"));
    EXPECT_TRUE(fs::exists(folder.save() / "levels/level_1"));

    SaveLoadManager::ResetModelData();
    EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - All savegame data removed !!!"));
    EXPECT_FALSE(fs::exists(folder.save()));
    // A full reset has to remove the previous generation too, or a later load might find it.
    EXPECT_FALSE(fs::exists(folder.root / "savegame.previous"));
}

// A removal is made durable by syncing the folder that held the entry. With nothing removed there
// is nothing to sync, so a first run is spared the cost.
TEST_F(SaveGame, RemovingTheSaveSyncsTheDataFolderOnlyWhenSomethingWasThere) {
    const std::string syncRoot = "sync " + folder.root.string();
    auto traced = std::make_shared<FaultyFileOperations>();
    SaveLoadManager::SetFileOperations(traced);
    SaveLoadManager::ResetModelData();  // a first run: nothing to remove
    EXPECT_EQ(std::count(traced->trace.begin(), traced->trace.end(), syncRoot), 0);

    // Back to the normal operations, so that the preparing save does not appear in the trace.
    SaveLoadManager::SetFileOperations(nullptr);
    Save(1);
    auto previous = folder.root / "savegame.previous";
    fs::create_directories(previous);
    traced = std::make_shared<FaultyFileOperations>();
    SaveLoadManager::SetFileOperations(traced);
    SaveLoadManager::ResetModelData();
    SaveLoadManager::SetFileOperations(nullptr);
    // One sync covers the removal of both generations.
    EXPECT_EQ(std::count(traced->trace.begin(), traced->trace.end(), syncRoot), 1);
    EXPECT_FALSE(fs::exists(folder.save()));
    EXPECT_FALSE(fs::exists(previous));
}

// A rename is sure to survive a power cut only after its folder is synced. If the old generation
// were deleted before that, the disk could end up with neither the old nor the new one in place.
TEST_F(SaveGame, TheSwapIsSyncedBeforeTheGenerationItReplacedIsRemoved) {
    Save(1);
    Save(2);  // from now on every swap puts a generation aside
    auto traced = std::make_shared<FaultyFileOperations>();
    SaveLoadManager::SetFileOperations(traced);
    Save(3);
    SaveLoadManager::SetFileOperations(nullptr);
    const auto& trace = traced->trace;
    // Gives the index of the last matching step, or -1 if there is none. In a trace of 5 steps
    // with the match at the end, rend() - it is 5, so the index is 4.
    auto last = [&](const std::string& what) {
        auto it = std::find(trace.rbegin(), trace.rend(), what);
        return it == trace.rend() ? -1 : static_cast<int>(trace.rend() - it) - 1;
    };
    const int swappedIn = last("rename " + (folder.root / "savegame.complete").string());
    const int synced = last("sync " + folder.root.string());
    const int removed = last("remove " + (folder.root / "savegame.discard").string());
    // Needed on its own, because a missing rename gives -1 and would pass the comparison below it.
    EXPECT_GE(swappedIn, 0);
    EXPECT_LT(swappedIn, synced);
    EXPECT_LT(synced, removed);
    std::string torn;
    EXPECT_EQ(LoadGeneration(torn), 3);
}

// The removal of the replaced generation is held until the instant save that put it aside has
// returned (or, should the save wait for it, a few seconds have passed).
TEST_F(SaveGame, AnInstantSaveReturnsBeforeTheGenerationItReplacedIsRemoved) {
    class GatedRemoval : public PosixFileOperations {
    public:
        explicit GatedRemoval(fs::path discard) : _discard(std::move(discard)) {}
        // Holds back just the removal of the discarded generation, and only when that folder
        // exists, so clearing an absent one does not wait.
        bool RemoveAll(const fs::path& p) override {
            if (p == _discard && fs::exists(p)) {
                std::unique_lock lock(mutex);
                // The flag is tested before waiting, so a release that came earlier is not missed.
                // The limit turns a save that waits for the removal into a failed check at the
                // exists test instead of a hang.
                changed.wait_for(lock, std::chrono::seconds(5), [this] { return saveReturned; });
            }
            return PosixFileOperations::RemoveAll(p);
        }
        std::mutex mutex;
        std::condition_variable changed;
        bool saveReturned = false;

    private:
        fs::path _discard;
    };
    Save(1);
    Save(2);
    auto gate = std::make_shared<GatedRemoval>(folder.root / "savegame.discard");
    SaveLoadManager::SetFileOperations(gate);
    Save(3);
    EXPECT_TRUE(fs::exists(folder.root / "savegame.discard")) << "the save waited for the removal";
    {
        // The flag is changed under the mutex that the waiting thread uses, so the change cannot
        // slip in between its test and its sleep.
        std::lock_guard lock(gate->mutex);
        gate->saveReturned = true;
        gate->changed.notify_all();
    }
    // Waits for the background removal, after which the discarded folder must be gone.
    SaveLoadManager::StopAsyncSaving();
    EXPECT_FALSE(fs::exists(folder.root / "savegame.discard"));
    SaveLoadManager::SetFileOperations(nullptr);
    std::string torn;
    EXPECT_EQ(LoadGeneration(torn), 3) << torn;
    EXPECT_TRUE(fs::exists(folder.root / "savegame.previous"));
}

// Moves the failing step on by one in each round. The loop ends with the first round that logs no
// error, which means that the save has fewer steps than the number chosen.
TEST_F(SaveGame, FailedWriteKeepsThePreviousSaveAndTheNextSaveWorks) {
    Save(1);
    // Fail each step of a save once, in turn: the old save stays, the next save goes through.
    for (int failAt = 1;; ++failAt) {
        SCOPED_TRACE(failAt);
        auto faulty = std::make_shared<FaultyFileOperations>();
        faulty->failAt = failAt;
        SaveLoadManager::SetFileOperations(faulty);
        log.Clear();
        Save(2);
        bool failed = !log.Errors().empty();
        // The load has to run on working file operations, as it would at the next start.
        SaveLoadManager::SetFileOperations(nullptr);
        std::string torn;
        int loaded = LoadGeneration(torn);
        EXPECT_EQ(torn, "");
        if (!failed) {
            EXPECT_EQ(loaded, 2);
            break;
        }
        EXPECT_TRUE(log.ErrorMentions("Saving failed, the previous savegame stays"));
        EXPECT_FALSE(log.Has("DEBUG - SAVEGAME - All savegame data saved !!! Async: False, SaveAllLevels: True"));
        // A step can fail after the new generation is already complete on disk, so generation 2 is
        // accepted as well; what matters is that the load is not torn.
        EXPECT_TRUE(loaded == 1 || loaded == 2) << loaded;
        Save(3);
        EXPECT_EQ(LoadGeneration(torn), 3);
        // Puts generation 1 back as the stored game, so the next round starts from the same state.
        Save(1);
        ASSERT_LT(failAt, 200);
    }
}

TEST_F(SaveGame, CutAtEveryStepLeavesTheOldOrTheNewGame) {
    bool sawOld = false, sawNew = false;
    for (int cutAfter = 0;; ++cutAfter) {
        SCOPED_TRACE(cutAfter);
        fs::remove_all(folder.root);
        fs::create_directories(folder.root);
        // Two saves give the cut one both a current and a previous generation to handle, so the
        // steps that put the older one aside are covered too.
        Save(5);
        Save(6);
        auto faulty = std::make_shared<FaultyFileOperations>();
        faulty->cutAfter = cutAfter;
        SaveLoadManager::SetFileOperations(faulty);
        Save(7);
        // If the save took fewer steps than the limit, it was not cut, and this is the last round.
        bool complete = faulty->steps < cutAfter;
        SaveLoadManager::SetFileOperations(nullptr);

        log.Clear();
        std::string torn;
        int loaded = LoadGeneration(torn);
        ASSERT_EQ(torn, "") << "cut after " << (faulty->trace.empty() ? "nothing" : faulty->trace.back());
        ASSERT_TRUE(loaded == 6 || loaded == 7) << loaded;
        // An interrupted save is not damage: the load has to recover without reporting an error.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        // Six data files plus the levels of the generation that was loaded, so no files of the
        // other generation are mixed in.
        EXPECT_EQ(FilesUnder(folder.save()).size(), 6 + LevelNamesOf(loaded).size());
        (loaded == 6 ? sawOld : sawNew) = true;
        Save(8);  // an interrupted save never blocks the next one
        EXPECT_EQ(LoadGeneration(torn), 8);
        if (complete) break;
        ASSERT_LT(cutAfter, 500);
    }
    // Both outcomes must have occurred; otherwise the cuts all fell on one side of the swap and
    // prove little about it.
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

// Threaded paths; these also run under ThreadSanitizer.
class SaveThreads : public SaveGame {};

TEST_F(SaveThreads, InstantSaveWaitsForARunningAsynchronousWrite) {
    auto gate = std::make_shared<GatedFileOperations>();
    SaveLoadManager::SetFileOperations(gate);
    SessionsSaveSource slow(MakeGeneration(1));
    SaveLoadManager::SaveModelDataAsyncInThread(slow, SaveGameConfig(), false);
    gate->WaitForWriter();  // the worker is inside its first file write

    // A second asynchronous request while the write runs is skipped.
    SaveLoadManager::SaveModelDataAsyncInThread(SessionsSaveSource(MakeGeneration(9)), SaveGameConfig(), false);
    bool waited = false;
    // The worker is held by the gate and the instant save waits for the worker, so releasing the
    // gate from this hook is what lets both go on. It also proves that the instant save really did
    // wait.
    SaveLoadManager::SetWaitingForWriteHook([&] {
        waited = true;
        gate->Release();
    });
    SaveLoadManager::SaveModelDataInstant(SessionsSaveSource(MakeGeneration(2)), SaveGameConfig());
    EXPECT_TRUE(waited);
    // The worker's line reaches the log listeners with the next frame, so only presence counts.
    EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - All savegame data saved !!! Async: True, SaveAllLevels: True"));
    EXPECT_TRUE(log.Has("DEBUG - SAVEGAME - All savegame data saved !!! Async: False, SaveAllLevels: True"));
    std::string torn;
    // Generation 1 was written first and then replaced by 2; the request for generation 9 was
    // dropped, not queued.
    EXPECT_EQ(LoadGeneration(torn), 2) << "the instant save's state wins";
    EXPECT_EQ(torn, "");
}

// A reset that ran beside a write could see its files come back when the write finishes. It
// therefore waits, as the instant save does, and the hook opens the gate at that moment.
TEST_F(SaveThreads, ResetsWaitForARunningWrite) {
    struct Case {
        const char* name;
        void (*reset)();
        bool saveRemains;
    } cases[] = {
        {"all data", [] { SaveLoadManager::ResetModelData(); }, false},
        {"one level", [] { SaveLoadManager::ResetCurrentLevelData("level_1"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto gate = std::make_shared<GatedFileOperations>();
        SaveLoadManager::SetFileOperations(gate);
        SaveLoadManager::SaveModelDataAsyncInThread(SessionsSaveSource(MakeGeneration(3)), SaveGameConfig(), false);
        gate->WaitForWriter();
        bool waited = false;
        SaveLoadManager::SetWaitingForWriteHook([&] {
            waited = true;
            gate->Release();
        });
        c.reset();
        // The hook refers to this round's local variables, so it must be gone before they are.
        SaveLoadManager::SetWaitingForWriteHook(nullptr);
        EXPECT_TRUE(waited);
        // The write finished first, then the reset removed what it names from it.
        EXPECT_EQ(fs::exists(folder.save() / "data_player"), c.saveRemains);
        // Holds for both resets, since level_1 is either removed by name or goes with the whole
        // save.
        EXPECT_FALSE(fs::exists(folder.save() / "levels/level_1"));
        if (c.saveRemains) {
            EXPECT_TRUE(fs::exists(folder.save() / "levels/level_0"));
        }
        SaveLoadManager::SetFileOperations(nullptr);
    }
}

// The asynchronous save must take what it needs before the call returns, because the game goes on
// changing its records while the worker writes.
TEST_F(SaveThreads, SnapshotIsTakenBeforeTheWorkerRuns) {
    auto gate = std::make_shared<GatedFileOperations>();
    SaveLoadManager::SetFileOperations(gate);
    Sessions game = MakeGeneration(4);
    SessionsSaveSource models(game);
    SaveLoadManager::SaveModelDataAsyncInThread(models, SaveGameConfig(), false);
    gate->WaitForWriter();
    // The main thread keeps playing while the worker writes.
    for (int i = 0; i < 100; ++i) {
        game.PlayerSession->StatisticsDigTileCounter = 100 + i;
        // Changes a record inside a level and then the list of levels itself, so a snapshot that
        // still shared either would give a torn generation or a data race.
        game.LevelsSession->Levels.front()->ContentTiles.front()->IsRemoved = i % 2;
        game.LevelsSession->Levels.push_back(std::make_shared<LevelSession>());
    }
    gate->Release();
    SaveLoadManager::StopAsyncSaving();
    std::string torn;
    EXPECT_EQ(LoadGeneration(torn), 4);
    EXPECT_EQ(torn, "");
}

// Asynchronous requests that meet a running write are skipped, so which of them get stored depends
// on timing. The instant save at each tenth generation is certain, which makes 30 the one result
// that can be expected.
TEST_F(SaveThreads, RepeatedAsynchronousSavesNeverOverlap) {
    int last = 0;
    for (int g = 1; g <= 30; ++g) {
        SaveLoadManager::SaveModelDataAsyncInThread(SessionsSaveSource(MakeGeneration(g)), SaveGameConfig(), false);
        if (g % 10 == 0) {
            SaveLoadManager::SaveModelDataInstant(SessionsSaveSource(MakeGeneration(g)), SaveGameConfig());
            last = g;
        }
    }
    // A last worker may still be running; loading before it ends would make the result uncertain.
    SaveLoadManager::StopAsyncSaving();
    std::string torn;
    EXPECT_EQ(LoadGeneration(torn), last);
    EXPECT_EQ(torn, "");
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
