#include <gtest/gtest.h>

#include <chrono>

#include "frame/Utils/FormatUtils.h"

namespace {

using namespace std::chrono;
using Utils::FormatUtils;

FormatUtils::Duration D(int d, int h, int m, int s) {
    return duration_cast<FormatUtils::Duration>(days(d) + hours(h) + minutes(m) + seconds(s));
}

TEST(FormatUtils, FormatTimeShowsTheTwoLargestUnits) {
    struct Case {
        FormatUtils::Duration in;
        const char* out;
    } cases[] = {
        {D(2, 5, 0, 0), "2d 5h"},   {D(1, 0, 5, 0), "1d 0h"},  {D(0, 3, 4, 0), "3h 4m"},
        {D(0, 5, 0, 59), "5h 0m"},  {D(0, 0, 5, 6), "5m 6s"},  {D(0, 0, 0, 59), "59s"},
        {D(0, 0, 0, 0), "0s"},      {D(0, 23, 59, 59), "23h 59m"},
        {D(0, 0, 0, 7) + milliseconds(900), "7s"},
        {-D(0, 0, 0, 5), "0s"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatUtils::FormatTime(c.in), c.out);
}

TEST(FormatUtils, FormatTimeValidOnlyJoinsNonZeroParts) {
    struct Case {
        FormatUtils::Duration in;
        const char* out;
    } cases[] = {
        {D(0, 0, 5, 0), "5m"},        {D(0, 1, 0, 7), "1h 7s"}, {D(0, 1, 2, 3), "1h 2m 3s"},
        {D(3, 1, 0, 3), "1h 3s"},     {D(0, 0, 0, 0), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatUtils::FormatTimeValidOnly(c.in), c.out);
}

TEST(FormatUtils, ParsesNumbersWhateverTheLocale) {
    struct FloatCase {
        const char* text;
        bool ok;
        float value;
    } floats[] = {
        {"1.5", true, 1.5f}, {" -2.25 ", true, -2.25f}, {"+3", true, 3.0f}, {"1e2", true, 100.0f},
        {"1,5", false, 0},   {"", false, 0},             {"abc", false, 0}, {"1.5x", false, 0},
        {"+-1", false, 0},
    };
    for (const auto& c : floats) {
        float v = -99.0f;
        EXPECT_EQ(FormatUtils::TryParseFloat(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(v, c.value) << c.text;
        } else {
            EXPECT_FLOAT_EQ(v, -99.0f) << "a failed parse leaves the value";
        }
    }
    struct IntCase {
        const char* text;
        bool ok;
        int value;
    } ints[] = {
        {"42", true, 42}, {" -7", true, -7}, {"+5", true, 5}, {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"1.0", false, 0}, {"", false, 0}, {"0x10", false, 0},
    };
    for (const auto& c : ints) {
        int v = -99;
        EXPECT_EQ(FormatUtils::TryParseInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(FormatUtils, ParsesDatesOfTheGameDataForm) {
    struct Case {
        const char* text;
        bool ok;
        sys_seconds value;
    } cases[] = {
        {"2021-03-04 05:06:07", true, sys_days(2021y / 3 / 4) + 5h + 6min + 7s},
        {"2021-03-04T05:06:07", true, sys_days(2021y / 3 / 4) + 5h + 6min + 7s},
        {"2021-03-04", true, sys_days(2021y / 3 / 4)},
        {"03/04/2021 05:06:07", true, sys_days(2021y / 3 / 4) + 5h + 6min + 7s},
        {"2021-02-30 00:00:00", false, {}},
        {"2021-03-04 24:00:00", false, {}},
        {"not a date", false, {}},
        {"2021-03-04 05:06", false, {}},
    };
    for (const auto& c : cases) {
        Engine::UtcTimePoint v{};
        EXPECT_EQ(FormatUtils::TryParseDateTime(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
