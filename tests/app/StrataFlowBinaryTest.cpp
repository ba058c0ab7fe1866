// The scene flow of the strata executable across two runs on one app data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include "tests/support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Returns the output and stores the exit status through `exitCode`, which must not be null.
std::string RunStrataWith(const std::string& arguments, int* exitCode) {
    auto run = ::Test::RunCommand(std::string(STRATA_BINARY) + " " + arguments);
    *exitCode = run.exitCode;
    return run.output;
}

// Both runs share one app data folder, and only the first gets an input script. In the second
// nothing taps the intro pages away, so a started level there shows that the saved game skipped
// the intro.
TEST(StrataFlow, FirstRunStartsAtTheIntroAndTheNextRunGoesStraightToTheLevel) {
    fs::path root = fs::temp_directory_path() / "strata-flow-binary";
    // The folder name is fixed, so saves left by an earlier run would turn the first run into a
    // second one.
    fs::remove_all(root);
    fs::create_directories(root / "appdata");
    // Frames 40 to 61: the intro's consent, warning and letter pages; frame 120: the app is
    // paused (it saves), then it quits.
    std::ofstream(root / "first.txt") << "40 press 10 10\n41 release 10 10\n50 press 10 10\n51 release 10 10\n"
                                         "60 press 10 10\n61 release 10 10\n120 pause\n121 quit\n";
    std::string data = " --data-dir '" + (root / "appdata").string() + "'";
    int exitCode = -1;

    std::string first = RunStrataWith("--headless --fast --input '" + (root / "first.txt").string() + "'" + data, &exitCode);
    EXPECT_EQ(exitCode, 0) << first;
    EXPECT_THAT(first, HasSubstr("StartGameLevel 'demo_01' "));
    EXPECT_THAT(first, HasSubstr("LEVEL - loaded scene Levels/demo_01"));
    EXPECT_THAT(first, HasSubstr("Application ending after "));
    std::set<std::string> saved;
    // The walk lists folders as well as files, which is why "levels" is expected beside
    // "levels/demo_01". The set makes the comparison independent of the order of the walk, and an
    // extra file fails it too.
    for (const auto& entry : fs::recursive_directory_iterator(root / "appdata" / "savegame"))
        saved.insert(fs::relative(entry.path(), root / "appdata" / "savegame").string());
    EXPECT_EQ(saved, (std::set<std::string>{"data_camp", "data_daily_puzzle_challange", "data_levels", "data_player",
                                            "data_quests", "data_shop", "levels", "levels/demo_01"}))
        << first;
    // If the start-up line is absent, find returns npos, the largest value, and the check fails as
    // it should.
    EXPECT_LT(first.find("start-up 7/7"), first.find("StartGameLevel")) << first;

    std::string second = RunStrataWith("--headless --frames 90" + data, &exitCode);
    EXPECT_EQ(exitCode, 0) << second;
    EXPECT_THAT(second, HasSubstr("SAVEGAME - All savegame data loaded !!!"));
    EXPECT_THAT(second, HasSubstr("StartGameLevel 'demo_01' "));
    EXPECT_THAT(second, HasSubstr("LEVEL - loaded scene Levels/demo_01"));
    EXPECT_THAT(second, Not(HasSubstr("[Error]")));
    fs::remove_all(root);
}

}  // namespace
