#include <gtest/gtest.h>

#include "frame/DebugLog.h"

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
