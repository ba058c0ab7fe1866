// The strata executable, run as a player would run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

RunResult RunStrata(const std::string& arguments) {
    RunResult run;
    std::string command = std::string(STRATA_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class StrataBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("strata-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "appdata");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }
    fs::path root;
};

TEST_F(StrataBinaryTest, RunsNinetyHeadlessFramesAndExitsCleanly) {
    RunResult run = RunStrata("--headless --frames 90 --data-dir " + Quoted(root / "appdata"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(StrataBinaryTest, QuitsWhenItsInputScriptSaysSo) {
    std::ofstream(root / "input.txt") << "3 press 10 10\n4 release 10 10\n5 quit\n";
    RunResult run = RunStrata("--fast --input " + Quoted(root / "input.txt") + " --data-dir " + Quoted(root / "appdata") +
                        " --log-file " + Quoted(root / "log.txt"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(StrataBinaryTest, StartUpFailuresExitNonZeroWithAOneLineReason) {
    fs::create_directories(root / "bad" / "Scenes");
    std::ofstream(root / "bad" / "Scenes" / "MainScene.json") << "{ \"objects\": [ {\"id\": 1,";
    fs::create_directories(root / "empty");
    std::ofstream(root / "script.txt") << "1 fly\n";
    struct Case {
        std::string arguments;
        std::string reason;
    } cases[] = {
        {"--frames 1 --resources " + Quoted(root / "bad"), "MainScene.json"},
        {"--frames 1 --resources " + Quoted(root / "empty"), "missing scene file"},
        {"--frames 1 --input " + Quoted(root / "script.txt"), "line 1: unknown command 'fly'"},
        {"--frames many", "--frames needs a whole number"},
        {"--bogus", "unknown option '--bogus'"},
    };
    for (auto& c : cases) {
        RunResult run = RunStrata(c.arguments + " --data-dir " + Quoted(root / "appdata"));
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        EXPECT_THAT(run.output, ::testing::HasSubstr("strata: ")) << c.arguments;
        EXPECT_THAT(run.output, ::testing::HasSubstr(c.reason)) << run.output;
    }
}

TEST_F(StrataBinaryTest, HelpSaysThereIsNoWindowYet) {
    RunResult run = RunStrata("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, ::testing::HasSubstr("no window backend yet"));
}

}  // namespace
