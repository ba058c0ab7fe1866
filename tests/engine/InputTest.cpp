/*
 * Checks the text format of input scripts and what replaying one does to the engine's input and
 * application state. The parser tests look only at the resulting commands or at the exact error
 * text. The replay tests wrap a parsed script in a ScriptInputBackend, install it with
 * Input::SetBackend, and then compare the state after each frame; a command written for frame 2
 * shows after the second frame of the run. Other tests end a run in different ways through
 * Runtime::Run and record the order of the pause and quitting events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Runtime.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "tests/engine/EngineFixture.h"

namespace EngineTest {
namespace {

using Engine::InputCommand;
using Engine::InputScript;

// The release on frame 5 is written first but comes out sixth, while press and move, both on frame
// 2, keep the order of their lines. Key down, blank lines, trailing comments and a carriage return
// before the line end are covered on the way.
TEST(InputScriptTest, ParsesEveryCommandAndSortsByFrameKeepingFileOrder) {
    std::string error;
    auto script = InputScript::Parse(
        "# a comment\n"
        "\n"
        "5 release 1.5 2\n"
        "2 press 10 20   # trailing comment\r\n"
        "2 move 11 21\n"
        "3 key down Space\n"
        "4 key up space\n"
        "4 wheel -1.5\n"
        "6 pause\n"
        "7 resume\n"
        "8 quit\n",
        &error);
    ASSERT_TRUE(script) << error;
    std::vector<std::pair<std::int64_t, InputCommand::Kind>> got;
    for (auto& c : script->commands) got.emplace_back(c.frame, c.kind);
    using K = InputCommand::Kind;
    EXPECT_THAT(got, ::testing::ElementsAre(std::pair{2, K::Press}, std::pair{2, K::Move}, std::pair{3, K::KeyDown},
                                            std::pair{4, K::KeyUp}, std::pair{4, K::Wheel}, std::pair{5, K::Release},
                                            std::pair{6, K::Pause}, std::pair{7, K::Resume}, std::pair{8, K::Quit}));
    // The indices count in the sorted list, not in the text: 0 is the press of frame 2, 2 the key
    // down of frame 3 and 4 the wheel of frame 4.
    EXPECT_EQ(script->commands[0].position, (Engine::Vector2{10, 20}));
    EXPECT_EQ(script->commands[4].amount, -1.5f);
    EXPECT_EQ(script->commands[2].key, "Space");
}

TEST(InputScriptTest, AUtf8ByteOrderMarkAtTheStartIsSkipped) {
    std::string error;
    // The mark is followed directly by a comment, so the comment is only recognised if the three
    // bytes are gone before the first line is looked at.
    auto script = InputScript::Parse("\xEF\xBB\xBF# made by an editor\n3 press 1 2\n4 quit\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[0].frame, 3);
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the 5 would become part of \xBF.
    script = InputScript::Parse("\xEF\xBB\xBF" "5 quit", &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->commands.at(0).frame, 5);
}

TEST(InputScriptTest, AFolderIsRefusedAsAScript) {
    std::string error;
    // The system's temporary folder serves as a path that exists and is a folder without any
    // set-up.
    EXPECT_FALSE(InputScript::Load(std::filesystem::temp_directory_path().string(), &error));
    EXPECT_THAT(error, ::testing::HasSubstr("is a folder, not an input script"));
}

TEST(InputScriptTest, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        // A string_view with an explicit length because one text holds a zero byte: \x7f, \0 and
        // ELF are 5 bytes, and a plain C string would stop after the first.
        std::string_view text;
        const char* error;
    } cases[] = {
        {"1 jump", "line 1: unknown command 'jump'"},
        {"\nx press 1 2", "line 2: expected a frame number (1 or more), got 'x'"},
        {"0 quit", "line 1: expected a frame number (1 or more), got '0'"},
        {"1 press 1", "line 1: 'press' needs finite numbers x and y"},
        {"1 move 1,5 2", "line 1: 'move' needs finite numbers x and y"},
        {"1 press nan 2", "line 1: 'press' needs finite numbers x and y"},
        {"1 press 1 2\n2 release inf 2", "line 2: 'release' needs finite numbers x and y"},
        {"3 move -inf 2", "line 1: 'move' needs finite numbers x and y"},
        {"1 key sideways a", "line 1: 'key' needs down or up and a key name"},
        {"1 wheel", "line 1: 'wheel' needs a finite amount"},
        {"1 wheel NaN", "line 1: 'wheel' needs a finite amount"},
        {"1 quit now", "line 1: 'quit' takes no arguments"},
        {"7", "line 1: missing command"},
        {"1 touch 1 tap 2 3", "line 1: 'touch' needs a finger id, begin, move, end or cancel, and finite numbers x and y"},
        {"1 touch -1 begin 2 3", "line 1: 'touch' needs a finger id, begin, move, end or cancel, and finite numbers x and y"},
        {"1 touch 1 begin 2", "line 1: 'touch' needs a finger id, begin, move, end or cancel, and finite numbers x and y"},
        {"1 touch 1 begin 2 inf", "line 1: 'touch' needs a finger id, begin, move, end or cancel, and finite numbers x and y"},
        // Bytes of a binary file are shown escaped, never raw.
        {"1 \x01\x1b[2J\xff", "line 1: unknown command '\\x01\\x1b[2J\\xff'"},
        {std::string_view("\x7f\0ELF", 5), "line 1: expected a frame number (1 or more), got '\\x7f\\x00ELF'"},
        // A byte-order mark is skipped only at the start of the file.
        {"1 quit\n\xEF\xBB\xBF" "2 quit", "line 2: expected a frame number (1 or more), got '\xEF\xBB\xBF" "2'"},
        // The screen line: once, before the commands, two whole positive sizes.
        {"screen 1920 1080\nscreen 1280 720", "line 2: 'screen' is given twice"},
        {"1 quit\nscreen 1920 1080", "line 2: 'screen' must come before the first command"},
        {"screen 1920", "line 1: 'screen' needs a width and a height in pixels (1 to 100000)"},
        {"screen 0 1080", "line 1: 'screen' needs a width and a height in pixels (1 to 100000)"},
        {"screen 1920.5 1080", "line 1: 'screen' needs a width and a height in pixels (1 to 100000)"},
        {"screen 1920 1080 2", "line 1: 'screen' needs a width and a height in pixels (1 to 100000)"},
        // The seed line: once, before the commands, one whole number.
        {"seed 1\nseed 2", "line 2: 'seed' is given twice"},
        {"1 quit\nseed 7", "line 2: 'seed' must come before the first command"},
        {"seed -1", "line 1: 'seed' needs a whole number of 0 or more"},
        {"seed", "line 1: 'seed' needs a whole number of 0 or more"},
        {"seed 1.5", "line 1: 'seed' needs a whole number of 0 or more"},
    };
    for (auto c : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy the comparison.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

class InputReplayTest : public EngineFixture {};

// Two replays of a seeded script meet the same random draws, whatever came before them.
TEST_F(InputReplayTest, ASeededScriptRestartsTheRandomSource) {
    auto script = InputScript::Parse("screen 1920 1080\nseed 42\n1 quit\n");
    ASSERT_TRUE(script);
    ASSERT_TRUE(script->seed);
    EXPECT_EQ(*script->seed, 42u);
    auto drawsAfterStart = [&] {
        // Constructing the backend is what restarts the random source: it is neither installed nor
        // stepped before the draws. The braced list evaluates its three draws from left to right,
        // so their order is fixed.
        Engine::ScriptInputBackend backend(*script);
        return std::vector<int>{Engine::Random::Range(0, 1000), Engine::Random::Range(0, 1000), Engine::Random::Range(0, 1000)};
    };
    auto first = drawsAfterStart();
    (void)Engine::Random::Value();
    // The extra draw in between moves the source on by one, so the sequences can only match if the
    // second backend started the seed again.
    EXPECT_EQ(drawsAfterStart(), first);
}

TEST_F(InputReplayTest, AScriptDrivesPointerKeysWheelAndTheApplication) {
    auto script = InputScript::Parse(
        "2 press 10 20\n"
        "3 move 15 20\n"
        "4 release 15 25\n"
        "5 press 1 1\n"
        "5 release 2 2\n"
        "6 key down escape\n"
        "7 key up escape\n"
        "7 wheel 2\n"
        "8 pause\n"
        "9 resume\n"
        "10 quit\n");
    ASSERT_TRUE(script);
    Engine::Input::SetBackend(std::make_shared<Engine::ScriptInputBackend>(*script));
    std::vector<bool> pauses;
    Engine::Application::pauseChanged().Add([&](bool p) { pauses.push_back(p); });

    // One row for each of frames 1 to 5. The phase is compared only when a touch is expected, so
    // the Began in the first row is just a filler.
    struct Expect {
        bool down, held, up;
        Engine::Vector2 position;
        int touches;
        Engine::TouchPhase phase;
    } frames[] = {
        {false, false, false, {0, 0}, 0, Engine::TouchPhase::Began},
        {true, true, false, {10, 20}, 1, Engine::TouchPhase::Began},
        {false, true, false, {15, 20}, 1, Engine::TouchPhase::Moved},
        {false, false, true, {15, 25}, 1, Engine::TouchPhase::Ended},
        {true, false, true, {2, 2}, 1, Engine::TouchPhase::Began},
    };
    // Frame 5 presses and releases at once: down and up are both true, held is false, the position
    // is already that of the release, (2, 2), and the single touch still reports Began.
    for (auto& e : frames) {
        Frames(1);
        SCOPED_TRACE("frame " + std::to_string(Engine::Time::frameCount));
        EXPECT_EQ(Engine::Input::PointerDown(), e.down);
        EXPECT_EQ(Engine::Input::PointerHeld(), e.held);
        EXPECT_EQ(Engine::Input::PointerUp(), e.up);
        EXPECT_EQ(Engine::Input::PointerPosition(), e.position);
        ASSERT_EQ(Engine::Input::touchCount(), e.touches);
        if (e.touches) {
            EXPECT_EQ(Engine::Input::Touches()[0].phase, e.phase);
        }
    }
    Frames(1);  // 6
    // The script writes the key in lower case and the checks ask in both spellings, so key names
    // are matched without regard to case.
    EXPECT_TRUE(Engine::Input::GetKeyDown("escape"));
    EXPECT_TRUE(Engine::Input::GetKey("Escape"));
    Frames(1);  // 7
    EXPECT_FALSE(Engine::Input::GetKey("escape"));
    EXPECT_TRUE(Engine::Input::GetKeyUp("escape"));
    EXPECT_EQ(Engine::Input::WheelDelta(), 2.0f);
    Frames(1);  // 8
    // The wheel amount belongs to the frame of its command alone and reads 0 again one frame
    // later.
    EXPECT_EQ(Engine::Input::WheelDelta(), 0.0f);
    EXPECT_TRUE(Engine::Application::isPaused());
    // With -1 there is no frame limit, so only the script's quit ends this call. Frames go on
    // counting while the application is paused; otherwise the resume on 9 and the quit on 10 would
    // not be reached.
    Engine::Runtime::Run(-1, false);  // runs until the script quits
    EXPECT_EQ(Engine::Time::frameCount, 10);
    // The script's quit ends the run through the pause, as every end of a run does.
    EXPECT_THAT(pauses, ::testing::ElementsAre(true, false, true));
}

TEST_F(InputReplayTest, PositionsOfANamedScreenAreScaledToTheRunsScreen) {
    // A script made on a full HD screen, replayed in smaller, wider and equal windows.
    const std::string text = "screen 1920 1080\n2 press 960 540\n3 move 1920 0\n4 touch 1 begin 480 270\n";
    struct Case {
        int width, height;
        Engine::Vector2 press, move, touch;
    };
    // Each axis is scaled by its own ratio. At 1280x720 both are 2/3, so (960, 540) becomes (640,
    // 360); at 2560x1080 x grows by 4/3 to 1280 while y keeps its 540.
    for (const Case& c : {Case{1280, 720, {640, 360}, {1280, 0}, {320, 180}},
                          Case{2560, 1080, {1280, 540}, {2560, 0}, {640, 270}},
                          Case{1920, 1080, {960, 540}, {1920, 0}, {480, 270}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Script frames count from the start of the run, so every window size needs a reset for
        // frame 2 to come round again.
        Engine::Runtime::Reset();
        Engine::Device::SetScreen(c.width, c.height, 160.0f);
        auto script = InputScript::Parse(text);
        ASSERT_TRUE(script);
        ASSERT_TRUE(script->screen);
        Engine::Input::SetBackend(std::make_shared<Engine::ScriptInputBackend>(*script));
        Frames(2);
        EXPECT_EQ(Engine::Input::PointerPosition(), c.press);
        Frames(1);
        EXPECT_EQ(Engine::Input::PointerPosition(), c.move);
        Frames(1);
        // The press of frame 2 is never released, so the list may hold more than the scripted
        // finger. The check therefore asks for at least one touch and reads the last.
        ASSERT_GE(Engine::Input::touchCount(), 1);
        EXPECT_EQ(Engine::Input::Touches().back().position, c.touch);
    }
    // Without a screen line the positions are the run's own pixels.
    Engine::Runtime::Reset();
    Engine::Device::SetScreen(1280, 720, 160.0f);
    auto plain = InputScript::Parse("2 press 960 540\n");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->screen);
    Engine::Input::SetBackend(std::make_shared<Engine::ScriptInputBackend>(*plain));
    Frames(2);
    EXPECT_EQ(Engine::Input::PointerPosition(), (Engine::Vector2{960, 540}));
}

TEST_F(InputReplayTest, EveryEndOfARunPausesFirstUnlessTheRunFailed) {
    struct Case {
        const char* what;
        // Called before Run, so the run meets a request, signal or failure that is already
        // waiting. The frame limit case does nothing here and relies on its 3 frames.
        std::function<void()> end;
        std::int64_t frames;
        std::vector<std::string> order;
    } cases[] = {
        {"the frame limit", [] {}, 3, {"pause", "quitting"}},
        {"a quit request", [] { Engine::Application::Quit(0); }, -1, {"pause", "quitting"}},
        {"a hang-up", [] { Engine::Application::SimulateSignal(SIGHUP); }, 100, {"pause", "quitting"}},
        {"a signal while paused", [] {
             // Pausing beforehand already records the one expected "pause"; ending a run that is
             // paused must not announce it a second time.
             Engine::Application::SetPaused(true);
             Engine::Application::SimulateSignal(SIGINT);
         }, 100, {"pause", "quitting"}},
        {"a failure", [] { Engine::Application::Fail("Scenes/UIScene.json: broken"); }, -1, {"quitting"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The handlers added below capture a vector that lives for one pass of the loop, so those
        // of the previous pass must be gone before the next run raises its events.
        Engine::Runtime::Reset();
        std::vector<std::string> order;
        Engine::Application::pauseChanged().Add([&](bool p) { order.push_back(p ? "pause" : "resume"); });
        Engine::Application::quitting().Add([&] { order.push_back("quitting"); });
        c.end();
        Engine::Runtime::Run(c.frames, false);
        EXPECT_EQ(order, c.order);
    }
    // Reads what the last pass left behind, so the failure has to remain the last case in the
    // table.
    EXPECT_TRUE(Engine::Application::Failed());
    EXPECT_EQ(Engine::Application::ExitCode(), 1);
    EXPECT_EQ(Engine::Application::FailureReason(), "Scenes/UIScene.json: broken");
}

TEST_F(InputReplayTest, ATerminationSignalPausesThenQuits) {
    std::vector<std::string> order;
    Engine::Application::pauseChanged().Add([&](bool p) { order.push_back(p ? "pause" : "resume"); });
    Engine::Application::quitting().Add([&] { order.push_back("quitting"); });
    Frames(1);
    Engine::Application::SimulateSignal(SIGTERM);
    // The limit of 100 is a backstop: if the signal went unnoticed, the run would still end and
    // the frame count below would fail. Frames(1) makes one frame and the run adds one more, which
    // gives 2.
    Engine::Runtime::Run(100, false);
    EXPECT_EQ(Engine::Time::frameCount, 2) << "the frame that saw the signal is the last";
    EXPECT_TRUE(Engine::Application::QuitRequested());
    EXPECT_THAT(order, ::testing::ElementsAre("pause", "quitting"));
}

class TouchReplayTest : public EngineFixture {};

TEST_F(TouchReplayTest, RealTouchesKeepTheirFingersPhasesAndDeltas) {
    auto script = InputScript::Parse(
        "2 touch 3 begin 10 10\n"
        "3 touch 4 begin 50 50\n"
        "3 touch 3 move 12 10\n"
        "3 touch 3 move 15 10\n"
        "5 touch 3 end 15 11\n"
        "5 touch 4 cancel 50 50\n"
        "6 touch 9 move 1 1\n"
        "7 press 5 5\n");
    ASSERT_TRUE(script);
    Engine::Input::SetBackend(std::make_shared<Engine::ScriptInputBackend>(*script));
    using P = Engine::TouchPhase;
    // The delta covers the whole frame, not the last command. Finger 3 goes from x 10 to 12 and
    // then 15 within frame 3, which is one delta of 5, and its end at (15, 11) adds a last (0, 1).
    struct Seen {
        int finger;
        P phase;
        Engine::Vector2 delta;
    };
    // Touches are listed in the order the fingers began: in frame 3 the script names finger 4
    // first, yet finger 3 stays in front. A frame without commands still lists the fingers that
    // are down, as Stationary.
    struct Frame {
        const char* what;
        std::vector<Seen> touches;
    } frames[] = {
        {"nothing yet", {}},
        {"finger 3 begins", {{3, P::Began, {0, 0}}}},
        {"finger 3 moves twice, 4 begins", {{3, P::Moved, {5, 0}}, {4, P::Began, {0, 0}}}},
        {"both stand still", {{3, P::Stationary, {0, 0}}, {4, P::Stationary, {0, 0}}}},
        {"3 ends, 4 is cancelled", {{3, P::Ended, {0, 1}}, {4, P::Canceled, {0, 0}}}},
        {"a finger that never began is ignored", {}},
        {"the pointer is touch 0 again", {{0, P::Began, {0, 0}}}},
    };
    for (const auto& f : frames) {
        Frames(1);
        SCOPED_TRACE(f.what);
        const auto& touches = Engine::Input::Touches();
        // Stops here on a mismatch, because the loop indexes both lists with the same counter.
        ASSERT_EQ(touches.size(), f.touches.size());
        for (std::size_t i = 0; i < touches.size(); ++i) {
            EXPECT_EQ(touches[i].fingerId, f.touches[i].finger);
            EXPECT_EQ(touches[i].phase, f.touches[i].phase);
            EXPECT_EQ(touches[i].deltaPosition, f.touches[i].delta);
        }
    }
}

}  // namespace
}  // namespace EngineTest
