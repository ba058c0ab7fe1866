/*
 * Pins down the text conversions of FormatUtils: durations to short strings, and strings to
 * floats, ints and the game's DateTime. Most tests are a table of inputs and expected results run
 * through one loop. The parsers report success by their return value and write the result to an
 * output argument. The float and date loops fill that argument with a marker value first, to show
 * that refused text leaves it alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "frame/Utils/FormatUtils.h"

namespace {

using namespace std::chrono;
using Utils::FormatUtils;

// Adds the parts up without checking their ranges; D(0, 23, 59, 59) is one second short of a day.
FormatUtils::Duration D(int d, int h, int m, int s) {
    return duration_cast<FormatUtils::Duration>(days(d) + hours(h) + minutes(m) + seconds(s));
}

// The output starts at the largest unit that is not zero and adds the next smaller one even when
// that is zero: 1 day and 5 minutes gives "1d 0h", and the minutes are lost. Below a minute only
// seconds are shown. Fractions are cut, not rounded, so 7.9 s gives "7s", and a negative duration
// gives "0s".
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

// Unlike FormatTime, this skips zero parts and can show three units, so a zero duration gives an
// empty string. Days are neither shown nor turned into hours: 3 days, 1 hour and 3 seconds gives
// "1h 3s".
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

// The decimal sign is a point whatever the locale, and a comma is refused both as decimal sign and
// as thousands separator. Blanks around the number are allowed. A number too large for a float
// still parses, as infinity, and the word "Infinity" is accepted while "inf" is not.
TEST(FormatUtils, ParsesNumbersWhateverTheLocale) {
    struct FloatCase {
        const char* text;
        bool ok;
        float value;
    } floats[] = {
        {"1.5", true, 1.5f}, {" -2.25 ", true, -2.25f}, {"+3", true, 3.0f}, {"1e2", true, 100.0f},
        {".5", true, 0.5f},  {"5.", true, 5.0f},         {"1E-2", true, 0.01f},
        // Beyond the float range: infinity, or zero when too small.
        {"1e40", true, std::numeric_limits<float>::infinity()}, {"-1e40", true, -std::numeric_limits<float>::infinity()},
        {"1e999", true, std::numeric_limits<float>::infinity()}, {"1e-60", true, 0.0f},
        {"Infinity", true, std::numeric_limits<float>::infinity()}, {"-infinity", true, -std::numeric_limits<float>::infinity()},
        {"1,5", false, 0},   {"", false, 0},             {"abc", false, 0}, {"1.5x", false, 0},
        {"+-1", false, 0},   {"inf", false, 0},          {"-inf", false, 0}, {"0x10", false, 0},
        {"1e", false, 0},    {".", false, 0},            {"1,000", false, 0},
    };
    for (const auto& c : floats) {
        float v = -99.0f;
        EXPECT_EQ(FormatUtils::TryParseFloat(c.text, v), c.ok) << c.text;
        // Infinity is compared exactly, because EXPECT_FLOAT_EQ tolerates a few representable
        // steps and would take the largest finite float for infinity.
        if (c.ok && std::isinf(c.value)) {
            EXPECT_EQ(v, c.value) << c.text;
        } else if (c.ok) {
            EXPECT_FLOAT_EQ(v, c.value) << c.text;
        } else {
            EXPECT_FLOAT_EQ(v, -99.0f) << "a failed parse leaves the value";
        }
    }
    // NaN is tested outside the table because it is not equal to itself, so the comparisons in the
    // loop would fail on it.
    float nan = 0.0f;
    EXPECT_TRUE(FormatUtils::TryParseFloat(" NaN ", nan));
    EXPECT_TRUE(std::isnan(nan));
    // Integers have no infinity to fall back on: 2147483647 is the largest int, and one more is
    // refused instead of wrapping round.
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

TEST(FormatUtils, ParsesDatesAsTheInvariantCultureDoesOnTheGamesDateType) {
    // Dereferences the result of FromParts, so it may only be given parts that form a real date.
    // The last argument counts steps of 100 ns: .25 s is 2'500'000.
    auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0, std::int64_t f = 0) {
        return *DateTime::FromParts(y, mo, d, h, mi, s, f, DateTimeKind::Unspecified);
    };
    // In the slash forms with the year last, the month comes first: "03/04/2021" is 4 March, and
    // "13/04/2021" is refused for want of a 13th month. "12:00 AM" is midnight, while hour 24 and
    // "13:00 PM" are refused. Text left over after a valid date also makes the parse fail.
    struct Case {
        const char* text;
        std::optional<DateTime> value;  // none: refused
    } cases[] = {
        {"2021-03-04 05:06:07", at(2021, 3, 4, 5, 6, 7)},
        {"2021-03-04T05:06:07", at(2021, 3, 4, 5, 6, 7)},
        {"2021-03-04", at(2021, 3, 4)},
        {"2021-3-4 5:06", at(2021, 3, 4, 5, 6)},
        {"2021/03/04 05:06:07.25", at(2021, 3, 4, 5, 6, 7, 2'500'000)},
        {"03/04/2021 05:06:07", at(2021, 3, 4, 5, 6, 7)},
        {"3/4/2021", at(2021, 3, 4)},
        {"3/4/2021 5:06:07 PM", at(2021, 3, 4, 17, 6, 7)},
        {"3/4/2021 12:00 AM", at(2021, 3, 4)},
        {"March 4, 2021", at(2021, 3, 4)},
        {"Thursday, 04 March 2021 05:06:07", at(2021, 3, 4, 5, 6, 7)},
        {"4 Mar 2021", at(2021, 3, 4)},
        // The whole range of the game's date type.
        {"0001-01-01 00:00:00", DateTime::MinValue()},
        {"9999-12-31 23:59:59.9999999", DateTime::MaxValue()},
        {"1600-02-29 00:00:00", at(1600, 2, 29)},
        {"2021-02-30 00:00:00", {}},
        {"2021-03-04 24:00:00", {}},
        {"13/04/2021", {}},
        {"3/4/2021 13:00 PM", {}},
        {"not a date", {}},
        {"", {}},
        {"2021-03-04 05:06 trailing", {}},
        {"0000-01-01", {}},
    };
    for (const auto& c : cases) {
        // A date that no case expects, so an untouched output can be told from a parsed one.
        DateTime v = at(1999, 9, 9);
        EXPECT_EQ(FormatUtils::TryParseDateTime(c.text, v), c.value.has_value()) << c.text;
        if (c.value) {
            EXPECT_EQ(v, *c.value) << c.text << " gave " << v.ToIsoString();
            EXPECT_EQ(v.Kind, DateTimeKind::Unspecified) << c.text;
        } else {
            EXPECT_EQ(v, at(1999, 9, 9)) << "a failed parse leaves the value: " << c.text;
        }
    }
    // A zone gives this device's local time; a time alone is on today's date.
    DateTime v;
    ASSERT_TRUE(FormatUtils::TryParseDateTime("2021-03-04T05:06:07Z", v));
    EXPECT_EQ(v.Kind, DateTimeKind::Local);
    // The expected value goes through LocalFromUtc as well, so the test holds in whatever time
    // zone the machine is set to.
    EXPECT_EQ(v, *DateTime::LocalFromUtc(at(2021, 3, 4, 5, 6, 7).Ticks));
    ASSERT_TRUE(FormatUtils::TryParseDateTime("2021-03-04 05:06:07 +02:00", v));
    // The offset is taken off to get UTC: 05:06:07 at +02:00 is 03:06:07 UTC.
    EXPECT_EQ(v, *DateTime::LocalFromUtc(at(2021, 3, 4, 3, 6, 7).Ticks));
    ASSERT_TRUE(FormatUtils::TryParseDateTime("13:45", v));
    // The date part depends on the day of the run, so only the ticks since midnight are compared:
    // 13:45 is 49,500 seconds.
    EXPECT_EQ(v.Ticks % DateTime::TicksPerDay, (13 * 3600LL + 45 * 60) * DateTime::TicksPerSecond);
}

}  // namespace
