// Events, the log, resources, preferences and device facts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/AppData.h"
#include "engine/Device.h"
#include "engine/Event.h"
#include "engine/Files.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/TextEscape.h"
#include "tests/engine/EngineFixture.h"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;

// A scratch folder per test, removed afterwards.
class TempFolder {
public:
    // The path depends on the seed and the test's name alone, so two of these alive in one test
    // would share a folder. Whatever an aborted run left there is removed first.
    TempFolder() {
        path = std::filesystem::temp_directory_path() /
               ("strata-engine-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// Pins both halves of the rule: a listener added during a raise has to wait for the next one, and
// a listener removed during a raise is still called by the raise in progress.
TEST(EventTest, ARaiseReachesExactlyTheListenersPresentWhenItBegan) {
    Engine::Event<int> event;
    std::vector<std::string> calls;
    Engine::EventToken late = 0, second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        late = event.Add([&](int) { calls.push_back("added during raise"); });
        // Captured by reference because the token exists only once the second Add below has
        // returned. By the time of the raise it holds the real value.
        event.Remove(second);
    });
    second = event.Add([&](int) { calls.push_back("removed during raise"); });
    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("first 1", "removed during raise"));

    calls.clear();
    // Also drops the listener that was added during the raise, which would otherwise be called by
    // Raise(2).
    event.Clear();
    auto twice = [&](int) { calls.push_back("twice"); };
    event.Add(twice);
    // Adding the same callable again makes a second registration, so one raise calls it twice.
    event.Add(twice);
    event.Remove(12345);  // absent: ignored
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("twice", "twice"));
}

TEST(EventTest, RaisesNestAndOwnersRemoveTheirListeners) {
    Engine::Event<int> event;
    std::vector<int> seen;
    int owner = 0;
    // The owner is only an address used as a key for RemoveOwner; its value is not read.
    event.Add(&owner, [&](int v) {
        seen.push_back(v);
        // Raises the event again from inside its own listener. The values go 2, 1, 0, and at 0 the
        // recursion ends.
        if (v > 0) event.Raise(v - 1);
    });
    event.Raise(2);
    EXPECT_THAT(seen, ElementsAre(2, 1, 0));
    event.RemoveOwner(&owner);
    EXPECT_TRUE(event.Empty());
}

TEST(EventTest, GuardedRaiseGoesOnPastAThrowingListener) {
    // Keeps the expected exception out of the test output. The setting is global, so it is
    // switched on again at the end.
    Engine::Log::SetStderrEnabled(false);
    LogCapture exceptions;
    Engine::Event<> event;
    int after = 0;
    event.Add([] { throw std::runtime_error("listener fault"); });
    event.Add([&] { ++after; });
    event.RaiseGuarded("test event");
    // The second listener ran although the first one threw, and the exception did not leave
    // RaiseGuarded.
    EXPECT_EQ(after, 1);
    ASSERT_EQ(exceptions.lines.size(), 1u);
    // The two literals join to "listener fault |   at test event", with three spaces after the
    // bar. The text passed to RaiseGuarded says where the fault happened.
    EXPECT_THAT(exceptions.lines[0], ::testing::HasSubstr("listener fault | " "  at test event"));
    Engine::Log::SetStderrEnabled(true);
}

class ServicesTest : public EngineFixture {};

TEST_F(ServicesTest, ALineLoggedOnAnotherThreadReachesListenersOnTheMainThreadNextFrame) {
    std::vector<std::pair<std::string, std::thread::id>> received;
    auto token = Engine::Log::AddListener([&](const std::string& m, const std::string&, Engine::LogType) {
        received.emplace_back(m, std::this_thread::get_id());
    });
    std::thread worker([] { Engine::Log::Warning("from the worker"); });
    worker.join();
    // The worker has finished, so its line is already logged. The empty list shows that it is held
    // back until a frame runs, rather than delivered on the worker's thread.
    EXPECT_TRUE(received.empty());
    Frames(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, "from the worker");
    // Listeners may therefore touch main-thread state without a lock, even for lines logged
    // elsewhere.
    EXPECT_EQ(received[0].second, std::this_thread::get_id());
    Engine::Log::RemoveListener(token);
}

TEST_F(ServicesTest, ColourMarkupBecomesAnsiColourOrIsDropped) {
    // The hex pairs become decimal: ff00ff gives 255;0;255. In the eight-digit form the last pair,
    // the alpha, is dropped, so 00FF0080 gives 0;255;0. A tag left open gets its reset at the end
    // of the text, so the colour cannot run on into later output. A closing tag without an opening
    // one is ordinary text.
    struct Case {
        const char* in;
        const char* ansi;
        const char* plain;
    } cases[] = {
        {"<color=#ff00ff>DEBUG </color>- APP", "\x1b[38;2;255;0;255mDEBUG \x1b[0m- APP", "DEBUG - APP"},
        {"a <color=#00FF0080>b</color> c <color=#010203>d</color>", "a \x1b[38;2;0;255;0mb\x1b[0m c \x1b[38;2;1;2;3md\x1b[0m",
         "a b c d"},
        {"no markup", "no markup", "no markup"},
        {"<color=#ff00ff>unclosed", "\x1b[38;2;255;0;255munclosed\x1b[0m", "unclosed"},
        // Not colour tags: left as written.
        {"<color=red>x</color> <color=#12345>y", "<color=red>x</color> <color=#12345>y", "<color=red>x</color> <color=#12345>y"},
        {"</color> alone", "</color> alone", "</color> alone"},
    };
    for (const auto& c : cases) {
        // Each input is rendered both ways, since whether colour is wanted depends on the output
        // and not on the message.
        EXPECT_EQ(Engine::Log::RenderMarkup(c.in, true), c.ansi) << c.in;
        EXPECT_EQ(Engine::Log::RenderMarkup(c.in, false), c.plain) << c.in;
    }
}

TEST_F(ServicesTest, ListenersGetTheMarkupAndTheLogFilePlainText) {
    TempFolder temp;
    std::vector<std::string> received;
    auto token = Engine::Log::AddListener(
        [&](const std::string& m, const std::string&, Engine::LogType) { received.push_back(m); });
    Engine::Log::SetFile((temp.path / "log.txt").string());
    // One message, two forms: the listener has to see the tags as written, while the file gets the
    // text without them and without ANSI codes.
    Engine::Log::Info("<color=#ff00ff>DEBUG </color>- SAVEGAME - saved");
    Engine::Log::SetFile("");
    Engine::Log::RemoveListener(token);
    EXPECT_THAT(received, ElementsAre("<color=#ff00ff>DEBUG </color>- SAVEGAME - saved"));
    std::ifstream file(temp.path / "log.txt");
    std::string line;
    std::getline(file, line);
    // No frame has run since the fixture's setup, hence frame 0 and time 0.
    EXPECT_EQ(line, "[f0 0.000s] [Info] DEBUG - SAVEGAME - saved");
}

// The file and standard error lead each line with the frame and game time it was logged in
// (a worker's line with the frame running when it logged); listeners get the message alone.
TEST_F(ServicesTest, TheLogFileLeadsEachLineWithTheFrameAndTheGameTime) {
    TempFolder temp;
    std::vector<std::string> received;
    auto token = Engine::Log::AddListener(
        [&](const std::string& m, const std::string&, Engine::LogType) { received.push_back(m); });
    // A fixed step makes the times exact: 3 frames of 0.25 s give 0.750 s, and 10 frames give
    // 2.500 s.
    Engine::Runtime::SetFixedDelta(0.25f);
    ASSERT_TRUE(Engine::Log::SetFile((temp.path / "log.txt").string()));
    Engine::Log::Info("before the first frame");
    Frames(3);
    Engine::Log::Warning("in frame 3");
    // The prefix is written once per message, so the second line of this one stands in the file
    // without it.
    std::thread worker([] { Engine::Log::Error("from a worker\n  second line"); });
    worker.join();
    // These frames also deliver the worker's line to the listener, which puts it before the last
    // message in the list below.
    Frames(7);
    // The message must reach the file unchanged behind the real prefix, not be mistaken for a line
    // that already has one.
    Engine::Log::Info("[f9 9.999s] a message that looks like a prefix");
    Engine::Log::SetFile("");
    Engine::Log::RemoveListener(token);
    EXPECT_EQ(Engine::Files::ReadText(temp.path / "log.txt"),
              "[f0 0.000s] [Info] before the first frame\n"
              "[f3 0.750s] [Warning] in frame 3\n"
              "[f3 0.750s] [Error] from a worker\n  second line\n"
              "[f10 2.500s] [Info] [f9 9.999s] a message that looks like a prefix\n");
    EXPECT_THAT(received, ElementsAre("before the first frame", "in frame 3", "from a worker\n  second line",
                                      "[f9 9.999s] a message that looks like a prefix"));
    EXPECT_EQ(Engine::Log::ClockPrefix(123, 4.1), "[f123 4.100s] ");
    // The time is rounded to three decimals, and the carry has to go through all digits:
    // 3599.99951 becomes 3600.000.
    EXPECT_EQ(Engine::Log::ClockPrefix(7, 3599.99951), "[f7 3600.000s] ");
}

TEST_F(ServicesTest, ResourceKeysThatCouldLeaveTheDataRootAreRefused) {
    TempFolder temp;
    std::filesystem::create_directories(temp.path / "Resources" / "Docs");
    std::ofstream(temp.path / "Resources" / "Docs" / "readme.txt") << "hello";
    // A real file just outside Resources. Without it, "../secret" would fail merely for being
    // absent, and the test would prove nothing about the refusal.
    std::ofstream(temp.path / "secret.txt") << "outside";
    auto previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(temp.path);

    LogCapture errors(Engine::LogType::Error);
    // The key has neither the Resources folder nor the extension; the loader adds both and finds
    // Resources/Docs/readme.txt.
    EXPECT_EQ(Engine::Resources::LoadText("Docs/readme"), "hello");
    // "Docs/../../secret" begins in a folder that exists and only then climbs out, so looking at
    // the start of a key is not enough.
    const char* refused[] = {"../secret", "/abs", "a//b", "a\\b", "", "./x", "Docs/../../secret", "Docs/"};
    for (const char* key : refused) {
        EXPECT_FALSE(Engine::Resources::IsSafeKey(key)) << key;
        EXPECT_FALSE(Engine::Resources::LoadText(key)) << key;
    }
    // Each key went through both calls above, yet there is one error per key: eight keys, eight
    // errors.
    EXPECT_EQ(errors.lines.size(), std::size(refused)) << "each refusal is logged";
    EXPECT_FALSE(Engine::Resources::FindScene("../secret"));
    // The root is shared by the whole process, so later tests would otherwise load from a deleted
    // folder.
    Engine::Resources::SetRoot(previous);
}

TEST_F(ServicesTest, PreferencesSurviveARestartAndStayPerFolder) {
    TempFolder temp;
    auto previous = Engine::AppData::Folder();
    Engine::AppData::SetFolder(temp.path / "one");
    // The values are held in memory, so changing the folder takes effect only with a reload.
    Engine::Preferences::Reload();
    Engine::Preferences::SetInt("level", 7);
    Engine::Preferences::SetFloat("volume", 0.25f);
    Engine::Preferences::SetString("name", "Ada");
    Engine::Preferences::Reload();  // as after a restart
    EXPECT_EQ(Engine::Preferences::GetInt("level"), 7);
    // 0.25 has an exact binary form, so exact equality is fair after the trip through the file.
    EXPECT_EQ(Engine::Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Engine::Preferences::GetString("name"), "Ada");
    EXPECT_EQ(Engine::Preferences::GetInt("missing", -1), -1);

    Engine::AppData::SetFolder(temp.path / "two");
    Engine::Preferences::Reload();
    // "level" was stored under the first folder and must not show up in this one.
    EXPECT_FALSE(Engine::Preferences::HasKey("level"));
    Engine::AppData::SetFolder(previous);
    Engine::Preferences::Reload();
}

TEST_F(ServicesTest, ADamagedPreferencesFileIsSetAsideUnderAFreeNameOrKeptAndReported) {
    TempFolder temp;
    auto previous = Engine::AppData::Folder();
    Engine::AppData::SetFolder(temp.path);
    std::vector<std::string> errors;
    auto token = Engine::Log::AddListener([&](const std::string& m, const std::string&, Engine::LogType type) {
        if (type == Engine::LogType::Error) errors.push_back(m);
    });
    Engine::Log::SetStderrEnabled(false);
    const auto file = temp.path / "preferences.json";
    // Writes a damaged file and reads one value, which gives the default -1. The errors are
    // cleared after Reload, so those counted later come from GetInt: the file is parsed at the
    // first read, not in Reload.
    auto damage = [&](const std::string& text) {
        std::ofstream(file) << text;
        Engine::Preferences::Reload();
        errors.clear();
        return Engine::Preferences::GetInt("level", -1);
    };
    // The issue's case: a folder of the first name is in the way.
    std::filesystem::create_directories(temp.path / "preferences.json.damaged" / "full");
    EXPECT_EQ(damage("{oops"), -1);
    // The first name is taken by a folder that is not empty, so the next free one, with "-2", is
    // used.
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.path / "preferences.json.damaged-2"));
    // Frees both names, so the next damaged file goes to the name without a number again.
    std::filesystem::remove_all(temp.path / "preferences.json.damaged");
    std::filesystem::remove_all(temp.path / "preferences.json.damaged-2");
    // Deep nesting would overflow the stack inside the parser; it is damage like any other.
    EXPECT_EQ(damage("{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + ",\"b\":1}"), -1);
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.path / "preferences.json.damaged"));
    EXPECT_EQ(damage("{broken"), -1);
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.path / "preferences.json.damaged-2")) << "the first one is kept";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("set aside as " + (temp.path / "preferences.json.damaged-2").string()));

    // A set-aside that fails is reported, and the damaged file is not overwritten by a save.
    std::filesystem::remove_all(temp.path);
    std::filesystem::create_directories(temp.path);
    Engine::AppData::SetFolder(temp.path);
    std::filesystem::create_directories(temp.path / "preferences.json.damaged" / "full");
    // Together with the folder made above, this blocks the plain name and the numbers 2 to 1000,
    // so that no name is left to try.
    for (int n = 2; n <= 1000; ++n)
        std::filesystem::create_directories(temp.path / ("preferences.json.damaged-" + std::to_string(n)) / "full");
    EXPECT_EQ(damage("[1, 2"), -1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("could not be set aside"));
    // The damaged file is still in place and is the only copy of the user's data. Saving now would
    // destroy it, so the write has to be withheld.
    Engine::Preferences::SetInt("level", 3);
    EXPECT_EQ(Engine::Files::ReadText(file), "[1, 2");

    Engine::Log::SetStderrEnabled(true);
    Engine::Log::RemoveListener(token);
    Engine::AppData::SetFolder(previous);
    // Drops the state held for the damaged file, so that later tests read the previous folder.
    Engine::Preferences::Reload();
}

TEST_F(ServicesTest, APreferenceNumberOutOfItsTypesRangeIsADamagedEntry) {
    TempFolder temp;
    auto previous = Engine::AppData::Folder();
    Engine::AppData::SetFolder(temp.path);
    LogCapture capture(Engine::LogType::Error);
    auto& errors = capture.lines;
    Engine::Log::SetStderrEnabled(false);
    // A fraction is cut toward zero before the range counts: 2147483647.5 gives 2147483647 and is
    // accepted, and -7.9 gives -7. 2147483648 is one above the largest int and is refused, while
    // -2147483648 is the smallest int and fits. As floats, 1e300 and -1e39 lie beyond the largest
    // finite value of about 3.4e38, but 18446744073709551615 is only rounded.
    struct Case {
        const char* stored;
        bool asInt;  // else read as a float
        // For a damaged entry this is the default of -1 that is passed to the getter.
        double expected;
        bool damaged;
    } cases[] = {
        {"1e300", true, -1, true},
        {"-1e30", true, -1, true},
        {"2147483648", true, -1, true},
        {"18446744073709551615", true, -1, true},
        {"-2147483648", true, -2147483648.0, false},
        {"2147483647.5", true, 2147483647, false},
        {"-7.9", true, -7, false},
        {"1e300", false, -1, true},
        {"-1e39", false, -1, true},
        {"18446744073709551615", false, 18446744073709551615.0, false},
        {"0.25", false, 0.25, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.asInt ? " as int" : " as float"));
        std::ofstream(temp.path / "preferences.json") << "{\"n\":" << c.stored << ",\"kept\":3}";
        Engine::Preferences::Reload();
        // Only errors raised by the read below are to count.
        errors.clear();
        if (c.asInt)
            EXPECT_EQ(Engine::Preferences::GetInt("n", -1), c.expected);
        else
            EXPECT_EQ(Engine::Preferences::GetFloat("n", -1.0f), static_cast<float>(c.expected));
        EXPECT_EQ(errors.size(), c.damaged ? 1u : 0u);
        // HasKey is asked after the read, which is what drops the entry. An entry that was merely
        // rounded or truncated stays.
        EXPECT_EQ(Engine::Preferences::HasKey("n"), !c.damaged) << "a damaged entry is dropped, once";
        EXPECT_EQ(Engine::Preferences::GetInt("kept"), 3) << "the other entries stay";
    }
    Engine::Log::SetStderrEnabled(true);
    Engine::AppData::SetFolder(previous);
    Engine::Preferences::Reload();
}

TEST_F(ServicesTest, WritesAndTheLockNeverFollowALinkPlantedInTheDataFolder) {
    TempFolder temp;
    auto previous = Engine::AppData::Folder();
    const auto data = temp.path / "data";
    const auto outside = temp.path / "outside";
    // Each case names a link to plant and an action that would write through it. The replacing
    // write succeeds, because it can discard the link and make its own temporary file. The plain
    // write and the lock have to fail, since the link sits at the very path they need.
    struct Case {
        const char* what;
        const char* link;  // planted in the data folder, to `outside`
        bool (*act)(const std::filesystem::path& data);
        bool succeeds;
    } cases[] = {
        {"the temporary file of a replacing write", "preferences.json.tmp",
         [](const std::filesystem::path& d) {
             bool written = Engine::Files::WriteAtomic(d / "preferences.json", "new");
             EXPECT_EQ(Engine::Files::ReadText(d / "preferences.json"), "new");
             // symlink_status looks at the link itself. A plain exists() follows it, and would
             // report a dangling link as absent although it is still there.
             EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(d / "preferences.json.tmp")));
             return written;
         },
         true},
        {"a plain write", "data_player",
         [](const std::filesystem::path& d) { return Engine::Files::WriteAll(d / "data_player", "new"); }, false},
        {"the lock file", Engine::AppData::LockFileName,
         [](const std::filesystem::path&) {
             std::string error;
             bool locked = Engine::AppData::Lock(error);
             EXPECT_THAT(error, ::testing::HasSubstr("is a link"));
             return locked;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The two states catch different mistakes. Following a dangling link would create the
        // outside file, while following a link to an existing file would overwrite it.
        for (bool dangling : {true, false}) {
            // remove_all deletes a link and not its target, so `outside` needs its own removal.
            std::filesystem::remove_all(data);
            std::filesystem::remove_all(outside);
            std::filesystem::create_directories(data);
            Engine::AppData::SetFolder(data);
            if (!dangling) std::ofstream(outside) << "kept";
            std::filesystem::create_symlink(outside, data / c.link);
            EXPECT_EQ(c.act(data), c.succeeds);
            // ReadText gives nullopt for a file that does not exist, which is the expected result
            // when the link dangles.
            EXPECT_EQ(Engine::Files::ReadText(outside), dangling ? std::nullopt : std::optional<std::string>("kept"))
                << "nothing written outside the data folder";
        }
    }
    Engine::AppData::SetFolder(previous);
}

TEST_F(ServicesTest, TheAppDataFolderIsHeldByOneProcessAtATime) {
    TempFolder temp;
    auto previous = Engine::AppData::Folder();
    Engine::AppData::SetFolder(temp.path);
    std::string error;
    // This process has to hold the lock before the fork, or the child could take it.
    ASSERT_TRUE(Engine::AppData::Lock(error)) << error;
    EXPECT_TRUE(std::filesystem::exists(temp.path / Engine::AppData::LockFileName));
    // Another process: a child tries the same folder.
    pid_t child = fork();
    if (child == 0) {
        std::string childError;
        bool locked = Engine::AppData::Lock(childError);
        // The child reports through its exit code: 0 if it was refused with the expected message,
        // 1 otherwise. _exit leaves at once, so the child neither goes on with the remaining tests
        // nor flushes output buffers copied from the parent.
        _exit(!locked && childError.find("is in use by another running strata") != std::string::npos ? 0 : 1);
    }
    int status = -1;
    // Waiting for the child keeps the folder and the lock in place while it tries.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a second process must be refused";
    Engine::AppData::SetFolder(previous);
}

TEST(TextEscapeTest, ControlCharactersAndBrokenUtf8AreEscapedAndTheRestKept) {
    // Well-formed sequences of two, three and four bytes pass unchanged. In the last case ff can
    // never occur in UTF-8, c3 lacks its second byte, e2 82 lacks its third, c0 80 is an overlong
    // form and ed a0 80 encodes a surrogate. Each bad byte is escaped by itself, and the "(" after
    // c3 is kept, not swallowed as part of the broken sequence.
    struct Case {
        std::string_view in;
        const char* out;
    } cases[] = {
        {"demo_01", "demo_01"},
        {std::string_view("a\0b", 3), "a\\x00b"},
        {"line\nbreak\r\t\x1b[31m\x7f", "line\\x0abreak\\x0d\\x09\\x1b[31m\\x7f"},
        {"caf\xc3\xa9 \xe2\x96\x92 \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe2\x96\x92 \xf0\x9f\x99\x82"},
        {"\xff\xc3(\xe2\x82\xc0\x80\xed\xa0\x80", "\\xff\\xc3(\\xe2\\x82\\xc0\\x80\\xed\\xa0\\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(Engine::EscapeControlCharacters(c.in), c.out) << c.out;
    // The second argument lists control characters to leave alone. The length of 6 takes in the
    // final zero byte, which is not listed and is therefore escaped.
    EXPECT_EQ(Engine::EscapeControlCharacters(std::string_view("a\nb\tc\0", 6), "\n\t"), "a\nb\tc\\x00");
}

TEST(JsonLimitsTest, NestingIsCountedOutsideStringsAndTheScanStopsPastTheLimit) {
    // The deepest path is object, array, object, array, which makes 4. The empty object under "c"
    // reaches only 2.
    EXPECT_EQ(Engine::JsonNestingDepth(R"({"a": [1, {"b": []}], "c": {}})"), 4u);
    // The escaped quote does not end the string, so the brackets after it do not count either.
    EXPECT_EQ(Engine::JsonNestingDepth(R"({"a": "[[[[{{{\"[[["})"), 1u);
    EXPECT_EQ(Engine::JsonNestingDepth("12"), 0u);
    // With a limit of 4 the scan stops at the fifth bracket and returns 5. A result above the
    // limit means "too deep", not the true depth.
    EXPECT_EQ(Engine::JsonNestingDepth(std::string(10, '['), 4), 5u);
    EXPECT_TRUE(Engine::JsonNestingWithinLimit(std::string(256, '[') + std::string(256, ']')));
    // 256 levels are the last that pass; one more is refused, even though these brackets are never
    // closed.
    EXPECT_FALSE(Engine::JsonNestingWithinLimit(std::string(257, '[')));
}

TEST_F(ServicesTest, LoggedValuesReachEveryOutputWithTheirControlCharactersEscaped) {
    TempFolder temp;
    std::vector<std::string> seen;
    auto token = Engine::Log::AddListener([&](const std::string& m, const std::string&, Engine::LogType) { seen.push_back(m); });
    Engine::Log::SetStderrEnabled(false);
    ASSERT_TRUE(Engine::Log::SetFile((temp.path / "log.txt").string()));
    // The length of 22 is needed because the text holds a zero byte, where a plain C string would
    // end after "level '".
    Engine::Log::Error(std::string_view("level '\0a\x1b[2J' refused", 22));
    // Line breaks are kept, so a message may still print a grid over several lines.
    Engine::Log::Info("grid\n##\n..");
    Engine::Log::SetFile("");
    Engine::Log::SetStderrEnabled(true);
    Engine::Log::RemoveListener(token);
    EXPECT_THAT(seen, ElementsAre("level '\\x00a\\x1b[2J' refused", "grid\n##\n.."));
    EXPECT_EQ(Engine::Files::ReadText(temp.path / "log.txt"),
              "[f0 0.000s] [Error] level '\\x00a\\x1b[2J' refused\n[f0 0.000s] [Info] grid\n##\n..\n");
    // A missing parent folder is not created; the call reports failure.
    EXPECT_FALSE(Engine::Log::SetFile((temp.path / "no" / "such" / "log.txt").string()));
}

TEST_F(ServicesTest, DeviceIdIsMadeOnceAndKeptInTheAppDataFolder) {
    TempFolder temp;
    auto previous = Engine::AppData::Folder();
    Engine::AppData::SetFolder(temp.path);
    std::string id = Engine::Device::UniqueId();
    EXPECT_EQ(id.size(), 32u);
    // The second call has to return the same id, not make a new one.
    EXPECT_EQ(Engine::Device::UniqueId(), id);
    EXPECT_TRUE(std::filesystem::exists(temp.path / "device_id"));
    Engine::AppData::SetFolder(previous);

    EXPECT_GT(Engine::Device::ScreenWidth(), 0);
    EXPECT_FALSE(Engine::Device::OperatingSystem().empty());
}

TEST_F(ServicesTest, LanguageComesFromLang) {
    const char* old = std::getenv("LANG");
    // Copied, because the setenv calls below may invalidate the pointer from getenv.
    std::string saved = old ? old : "";
    struct Case {
        const char* lang;
        const char* language;
    } cases[] = {{"de_DE.UTF-8", "de"}, {"fr", "fr"}, {"C", "en"}, {"POSIX", "en"}, {"", "en"}};
    // The language is the part before the underscore, so "de_DE.UTF-8" gives "de". "C" and "POSIX"
    // name no language and fall back to "en".
    for (auto c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Engine::Device::Language(), c.language) << c.lang;
    }
    // A variable that was unset has to be unset again, which is not the same as setting it to an
    // empty text.
    if (old) setenv("LANG", saved.c_str(), 1);
    else unsetenv("LANG");
}

}  // namespace
}  // namespace EngineTest
