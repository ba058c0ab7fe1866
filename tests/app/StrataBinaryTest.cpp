// The strata executable, run as a player would run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include "tests/support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

using RunResult = ::Test::CommandRun;

// The arguments are pasted onto the command line as one string, so a path in them has to be quoted
// by the caller, which the tests of the fixture do with Quoted.
RunResult RunStrata(const std::string& arguments) { return ::Test::RunCommand(std::string(STRATA_BINARY) + " " + arguments); }

// Gives each test its own folder, `root`, for the app data, scripts, logs and changed copies of
// the packaged data. Nothing in it outlives the test, so a save or a lock of one test cannot
// change the start of another.
class StrataBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name of the running test is part of the path, so different tests of this fixture can
        // run at the same time in separate processes.
        root = fs::temp_directory_path() /
               ("strata-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off before TearDown may have left its folder behind. Old saves in
        // it would change how strata starts; a folder that does not exist is no error here.
        fs::remove_all(root);
        fs::create_directories(root / "appdata");
    }
    void TearDown() override { fs::remove_all(root); }
    // The quotes keep the shell from splitting a path at spaces. They work for paths that hold no
    // single quote themselves.
    std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }
    // A copy of the packaged data, changed by `edit`, as the resources of a run.
    fs::path DataWith(const std::string& name, const std::function<void(const fs::path&)>& edit) {
        fs::path data = root / name;
        // Without the recursive option only the files at the top level would be copied. The copy
        // does not overwrite, so `name` must be new within the test.
        fs::copy(STRATA_DATA_DIR, data, fs::copy_options::recursive);
        edit(data);
        return data;
    }
    // A file that does not exist or cannot be opened gives an empty string, not an error. The
    // loops that wait for a log line rely on this while strata has not yet created the file.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // run starts. Zero bytes in `text` are written too, as the string carries its own length.
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    // Changes the first occurrence only. The assertion stops the edit when the packaged data no
    // longer holds `from`; without it the run would use unchanged data and fail for a misleading
    // reason.
    static void Replace(const fs::path& p, const std::string& from, const std::string& to) {
        std::string text = Read(p);
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        Write(p, text.replace(at, from.size(), to));
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        // The search goes on one character after the last hit, so overlapping hits count: "aa" is
        // found twice in "aaa".
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    // Newlines at the end are dropped first, so "a\nb\n\n" gives "b". For a single line rfind
    // returns npos, and npos + 1 wraps to 0, which takes the whole text.
    static std::string LastLine(const std::string& text) {
        std::string trimmed = text;
        while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
        return trimmed.substr(trimmed.rfind('\n') + 1);
    }
    fs::path root;
};

TEST_F(StrataBinaryTest, RunsNinetyHeadlessFramesAndExitsCleanly) {
    RunResult run = RunStrata("--headless --frames 90 --data-dir " + Quoted(root / "appdata"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(StrataBinaryTest, QuitsWhenItsInputScriptSaysSo) {
    // A script line is a frame number, a command and its arguments. There is no --frames here, so
    // it is the quit at frame 5 that has to end the run.
    std::ofstream(root / "input.txt") << "3 press 10 10\n4 release 10 10\n5 quit\n";
    RunResult run = RunStrata("--fast --input " + Quoted(root / "input.txt") + " --data-dir " + Quoted(root / "appdata") +
                        " --log-file " + Quoted(root / "log.txt"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Covers scene data, script and argument errors with loose checks: the status only has to differ
// from 0 and the reason may stand anywhere in the output. The next table of failures pins the
// status to 1 and the reason to the last line.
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

TEST_F(StrataBinaryTest, HelpSaysWhenAWindowOpensAndWhereTheDataFolderIs) {
    RunResult run = RunStrata("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, ::testing::HasSubstr("a display is used when present"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("--window WxH"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("$XDG_DATA_HOME/strata, else ~/.local/share/strata"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("./strata-data in the working folder when HOME is not set"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("/Input/tour.txt"));
}

// Every failure of start-up ends the run at once: exit status 1 and one last line on standard
// error naming the file and the fault, said once; the frame limit does not hide it.
TEST_F(StrataBinaryTest, AFailedStartUpEndsTheRunWithOneLineNamingFileAndFault) {
    const std::string defs = "Resources/Definitions/kq7_definitions.xml";
    struct Case {
        // `edit` breaks one thing in a fresh copy of the packaged data; `file` and `fault` are the
        // texts the last line of the run must then hold.
        std::string name;
        std::function<void(const fs::path&)> edit;
        std::string file, fault;
    } cases[] = {
        {"garbage", [&](const fs::path& d) { Write(d / defs, "garbage"); }, "kq7_definitions.xml", "not well-formed XML"},
        {"empty", [&](const fs::path& d) { Write(d / defs, ""); }, "kq7_definitions.xml", "0 root elements"},
        {"missing", [&](const fs::path& d) { fs::remove(d / defs); }, "kq7_definitions.xml (missing)", "is missing"},
        {"comment", [&](const fs::path& d) { Replace(d / defs, "<entry id=\"energy_min_capacity\"", "<!-- x --><entry id=\"energy_min_capacity\""); },
         "kq7_definitions.xml", "table 'config'"},
        {"duplicate", [&](const fs::path& d) { Replace(d / defs, "<entry id=\"energy_min_capacity\"", "<entry id=\"energy_on_startup\" value=\"1\"/><entry id=\"energy_min_capacity\""); },
         "kq7_definitions.xml", "energy_on_startup"},
        {"energy", [&](const fs::path& d) { Replace(d / defs, "id=\"energy_on_startup\" value=\"60\"", "id=\"energy_on_startup\" value=\"sixty\""); },
         "kq7_definitions.xml", "setting 'energy_on_startup' in table 'config' is not an integer: 'sixty'"},
        {"ui", [&](const fs::path& d) { Write(d / "Scenes/UIScene.json", "{\"objects\": ["); }, "Scenes/UIScene.json", "malformed JSON"},
        {"main", [&](const fs::path& d) { Write(d / "Scenes/MainScene.json", "{\"objects\": [1e999]}"); }, "Scenes/MainScene.json", "malformed JSON"},
    };
    for (auto& c : cases) {
        // The data copy and the app data folder are both named after the case, so the damage or
        // the saves of one case do not reach the next. Case names must therefore differ.
        fs::path data = DataWith(c.name, c.edit);
        RunResult run = RunStrata("--frames 200 --resources " + Quoted(data) + " --data-dir " + Quoted(root / ("appdata-" + c.name)));
        EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.output;
        std::string last = LastLine(run.output);
        EXPECT_THAT(last, ::testing::StartsWith("strata: ")) << c.name << "\n" << run.output;
        EXPECT_THAT(last, ::testing::HasSubstr(c.file)) << c.name;
        EXPECT_THAT(last, ::testing::HasSubstr(c.fault)) << c.name;
        // Said once: not also as a logged error or exception.
        EXPECT_EQ(Count(run.output, c.fault), 1) << c.name << "\n" << run.output;
        EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("[Exception]"))) << c.name;
        // An ordinary end of a run logs this text, as EveryWayOfEndingARunSavesTheGame checks. Its
        // absence shows that a failed start-up did not go on to save a game that was never loaded.
        EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("All savegame data saved"))) << c.name;
    }
}

TEST_F(StrataBinaryTest, LogFileAndInputScriptArgumentsAreChecked) {
    fs::create_directories(root / "scripts");
    // The length 9 is given because the last two bytes are zero; without it the string would end
    // after 7. The literal is split after \x7f because the E would otherwise be read as a further
    // hex digit.
    Write(root / "binary.txt", std::string("\x7f" "ELF\x02\x01\x01\0\0", 9));
    struct Case {
        std::string arguments, reason;
    } cases[] = {
        {"--log-file " + Quoted(root / "no" / "such" / "log.txt"), "the folder " + (root / "no" / "such").string() + " does not exist"},
        {"--log-file " + Quoted(root / "scripts"), "it is a folder"},
        {"--input " + Quoted(root / "scripts"), "is a folder, not an input script"},
        {"--input " + Quoted(root / "binary.txt"), "got '\\x7fELF\\x02\\x01\\x01\\x00\\x00'"},
    };
    for (auto& c : cases) {
        RunResult run = RunStrata("--frames 1 " + c.arguments + " --data-dir " + Quoted(root / "appdata"));
        EXPECT_EQ(run.exitCode, 1) << c.arguments;
        EXPECT_THAT(run.output, ::testing::HasSubstr("strata: ")) << c.arguments;
        EXPECT_THAT(run.output, ::testing::HasSubstr(c.reason)) << run.output;
    }
    // The file starts with the UTF-8 byte order mark, followed by a comment line. Exit status 0
    // shows that neither is taken for a command.
    Write(root / "bom.txt", "\xEF\xBB\xBF# saved by an editor\n3 quit\n");
    RunResult run = RunStrata("--fast --input " + Quoted(root / "bom.txt") + " --data-dir " + Quoted(root / "appdata"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(StrataBinaryTest, ASecondGameOnTheSameDataFolderIsRefusedAtOnce) {
    std::string command = std::string(STRATA_BINARY) + " --data-dir " + Quoted(root / "appdata") + " >/dev/null 2>&1";
    pid_t first = fork();
    if (first == 0) {
        // With "exec" the shell is replaced by strata, so `first` is the process id of the game
        // itself and the SIGTERM below reaches it, not a shell around it.
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the child without running the exit handlers or
        // flushing the output buffers it inherited from the test program.
        _exit(127);
    }
    // The first game holds the folder once it has made its save folder.
    for (int i = 0; i < 200 && !fs::exists(root / "appdata" / "strata.lock"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The loop above gives up after 200 x 20 ms = 4 s. This extra pause gives the first game time
    // to get past the mere creation of the lock file.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    RunResult second = RunStrata("--frames 5 --data-dir " + Quoted(root / "appdata"));
    // The first game has neither a frame limit nor a script to end it. It is stopped and waited
    // for before the checks, so it is gone whatever they find.
    kill(first, SIGTERM);
    int status = -1;
    waitpid(first, &status, 0);
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_THAT(second.output, ::testing::HasSubstr("strata: the app data folder " + (root / "appdata").string() +
                                                    " is in use by another running strata"));
    EXPECT_EQ(Count(second.output, "\n"), 1) << "nothing else ran: " << second.output;
    // A process killed by the signal would not count as exited, so this also requires that the
    // game handles SIGTERM and ends normally.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// However a run ends, the application pauses first and the game saves.
TEST_F(StrataBinaryTest, EveryWayOfEndingARunSavesTheGame) {
    Write(root / "quit.txt", "5 quit\n");
    // A `signal` of 0 marks a run that ends by itself and goes through RunStrata. The others are
    // forked here, because sending a signal needs the process id of the running game.
    struct Case {
        std::string name, arguments;
        int signal;
    } cases[] = {
        {"frames", "--frames 20", 0},
        {"script", "--fast --input " + Quoted(root / "quit.txt"), 0},
        {"hangup", "", SIGHUP},
        {"terminate", "", SIGTERM},
    };
    for (auto& c : cases) {
        // Each case starts on an empty folder, so the data_player file found at the end was
        // written by that case.
        fs::path folder = root / ("appdata-" + c.name);
        std::string arguments = c.arguments + " --data-dir " + Quoted(folder) + " --log-file " + Quoted(root / (c.name + ".log"));
        int exitCode = -1;
        if (c.signal == 0) {
            exitCode = RunStrata(arguments).exitCode;
        } else {
            pid_t child = fork();
            if (child == 0) {
                std::string command = "exec " + std::string(STRATA_BINARY) + " " + arguments + " >/dev/null 2>&1";
                execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            // Waits up to 300 x 20 ms = 6 s for the last start-up step, so that the signal meets a
            // game that is fully started. The log file is polled because the child's standard
            // output is discarded.
            for (int i = 0; i < 300 && Read(root / (c.name + ".log")).find("start-up 7/7") == std::string::npos; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            kill(child, c.signal);
            int status = -1;
            waitpid(child, &status, 0);
            // A child killed by the signal gives -1 and so fails the check for 0 below.
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::string log = Read(root / (c.name + ".log"));
        EXPECT_EQ(exitCode, 0) << c.name << "\n" << log;
        EXPECT_THAT(log, ::testing::HasSubstr("Application ending after ")) << c.name;
        EXPECT_THAT(log, ::testing::HasSubstr("All savegame data saved !!!")) << c.name;
        EXPECT_TRUE(fs::is_regular_file(folder / "savegame" / "data_player")) << c.name;
    }
}

TEST_F(StrataBinaryTest, AHeadlessRunWithoutInputSaysOnceWhatItWaitsFor) {
    pid_t child = fork();
    if (child == 0) {
        // The output goes to a file, which the test can read again and again while the game is
        // still running.
        std::string command = "exec " + std::string(STRATA_BINARY) + " --data-dir " + Quoted(root / "appdata") + " >" +
                              Quoted(root / "out.txt") + " 2>&1";
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string note = "Headless run without an input script";
    for (int i = 0; i < 300 && Read(root / "out.txt").find(note) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Once the note has appeared, the game runs on for a while, so that a note repeated in later
    // frames would be counted below.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, SIGINT);
    // After this wait the output file is complete and the data folder is free again; the last run
    // of this test uses the same folder and would be refused while the first game holds it.
    waitpid(child, nullptr, 0);
    std::string out = Read(root / "out.txt");
    EXPECT_EQ(Count(out, note), 1) << out;
    EXPECT_THAT(out, ::testing::HasSubstr("the intro waits for a tap"));
    EXPECT_THAT(out, ::testing::HasSubstr("--input FILE, e.g. --input "));
    // Scripted and frame-limited runs end by themselves and are not told.
    EXPECT_THAT(RunStrata("--frames 60 --data-dir " + Quoted(root / "appdata")).output, ::testing::Not(::testing::HasSubstr(note)));
}

}  // namespace
