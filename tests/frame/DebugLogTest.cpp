/*
 * Checks that DebugLog wraps its marker in a colour tag and that Log sends the coloured text out
 * as an info or an error line, read back through a log listener.
 */
#include <gtest/gtest.h>

#include "frame/DebugLog.h"

// The marker is "DEBUG" with the blank after it, and the blank ends up inside the tag. That is why
// "DEBUG" alone stays unchanged.
TEST(DebugLog, ColoursEveryOccurrence) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"DEBUG - SAVEGAME - x", "<color=#ff00ff>DEBUG </color>- SAVEGAME - x"},
        {"DEBUG a DEBUG b", "<color=#ff00ff>DEBUG </color>a <color=#ff00ff>DEBUG </color>b"},
        {"no marker", "no marker"},
        {"DEBUG", "DEBUG"},
    };
    for (const auto& c : cases) EXPECT_EQ(DebugLog::Colour(c.in), c.out) << c.in;
}

#include <string>
#include <vector>

#include "engine/Log.h"

TEST(DebugLog, WritesColouredLineOnTheChosenChannel) {
    struct Line {
        std::string text;
        Engine::LogType type;
    };
    std::vector<Line> lines;
    auto token = Engine::Log::AddListener(
        [&](const std::string& message, const std::string&, Engine::LogType type) { lines.push_back({message, type}); });
    Engine::Log::SetStderrEnabled(false);
    DebugLog::Log("DEBUG - SAVEGAME - DEBUG twice", false);
    DebugLog::Log("DEBUG - COMMAND - failed", true);
    Engine::Log::SetStderrEnabled(true);
    // The listener refers to the local list, so it is removed before the ASSERT, which would leave
    // the function early on failure.
    Engine::Log::RemoveListener(token);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "<color=#ff00ff>DEBUG </color>- SAVEGAME - <color=#ff00ff>DEBUG </color>twice");
    EXPECT_EQ(lines[0].type, Engine::LogType::Info);
    EXPECT_EQ(lines[1].text, "<color=#ff00ff>DEBUG </color>- COMMAND - failed");
    EXPECT_EQ(lines[1].type, Engine::LogType::Error);
}
