/*
 * Covers the helpers for Unix time stamps, DateTime truncation, SHA-1 checksums, paths in the data
 * folder and list shuffling. The date tests work in ticks of 100 ns, which is also the unit of the
 * fraction and resolution arguments. There is no fixture, so a test that uses engine-wide state,
 * such as the data folder, the stderr switch or the random seed, sets it itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/AppData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "frame/Utils/FileUtils.h"
#include "frame/Utils/ListExtensions.h"
#include "frame/Utils/TimeUtils.h"

namespace {


// Dereferences the result of FromParts, so the parts must form a real date. The kind is Utc unless
// a test asks for another.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, std::int64_t fraction = 0,
            DateTimeKind kind = DateTimeKind::Utc) {
    return *DateTime::FromParts(y, mo, d, h, mi, s, fraction, kind);
}

TEST(TimeUtils, UnixStampsOnTheGamesDateTypeKeepTheKindAndTheWholeRange) {
    using Utils::TimeUtils;
    auto t = TimeUtils::UnixTimeStampToDateTime(1'600'000'000.5, DateTimeKind::Utc);
    // The half second of the stamp becomes 5'000'000 ticks. It survives the way back below because
    // .5 is exact in a double.
    EXPECT_EQ(t, At(2020, 9, 13, 12, 26, 40, 5'000'000));
    EXPECT_EQ(t.Kind, DateTimeKind::Utc);
    EXPECT_DOUBLE_EQ(TimeUtils::DateTimeToUnixTimeStamp(t, DateTimeKind::Utc), 1'600'000'000.5);
    EXPECT_EQ(TimeUtils::UnixTimeStampToDateTime(0, DateTimeKind::Local).Kind, DateTimeKind::Local);
    EXPECT_EQ(TimeUtils::UnixTimeStampToDateTime(0, DateTimeKind::Unspecified).Ticks, DateTime::UnixEpochTicks);
    // The kinds are not converted: only the ticks count.
    EXPECT_DOUBLE_EQ(TimeUtils::DateTimeToUnixTimeStamp(At(1970, 1, 2, 0, 0, 0, 0, DateTimeKind::Local), DateTimeKind::Utc), 86400.0);
    // The ends of the range, far outside what the system clock holds.
    EXPECT_DOUBLE_EQ(TimeUtils::DateTimeToUnixTimeStamp(DateTime::MinValue(), DateTimeKind::Utc), -62'135'596'800.0);
    EXPECT_EQ(TimeUtils::UnixTimeStampToDateTime(-62'135'596'800.0, DateTimeKind::Utc), DateTime::MinValue());
    // This is the last whole second of the year 9999; one second more is refused below.
    EXPECT_EQ(TimeUtils::UnixTimeStampToDateTime(253'402'300'799.0, DateTimeKind::Utc), At(9999, 12, 31, 23, 59, 59));
    // The year 2286 lies past 2262, where a signed 64-bit count of nanoseconds since 1970 runs
    // out.
    EXPECT_EQ(TimeUtils::UnixTimeStampToDateTime(10'000'000'000.0, DateTimeKind::Utc), At(2286, 11, 20, 17, 46, 40));
    // The first two values are one second outside either end of the range. NaN needs care in a
    // range check: it compares false with every bound, so a test for "too small or too large"
    // alone would let it through.
    for (double outside : {-62'135'596'801.0, 253'402'300'800.0, 1e300, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(TimeUtils::UnixTimeStampToDateTime(outside, DateTimeKind::Utc), std::out_of_range) << outside;
}

// The resolution is in ticks: 10'000'000 is a second, 10'000 a millisecond and 36'000'000'000 an
// hour. What lies below it is cut off, so 12'345 ticks become 10'000 and 07:38:09 becomes 07:00.
// The 1969 case shows that a time before 1970 is also cut towards the earlier moment, to 23:59:59.
TEST(DateTimeExtensions, TruncatesToTheResolutionAndKeepsTheKind) {
    auto whole = At(2022, 5, 6, 7, 8, 9);
    struct Case {
        DateTime in;
        std::int64_t resolution;
        DateTime out;
    } cases[] = {
        {At(2022, 5, 6, 7, 8, 9, 9'990'000), 10'000'000, whole},
        {whole, 10'000'000, whole},
        {At(2022, 5, 6, 7, 8, 10, 2'340'000), 10'000, At(2022, 5, 6, 7, 8, 10, 2'340'000)},
        {At(2022, 5, 6, 7, 8, 9, 12'345), 10'000, At(2022, 5, 6, 7, 8, 9, 10'000)},
        {At(2022, 5, 6, 7, 38, 9), 36'000'000'000LL, At(2022, 5, 6, 7)},
        {At(1, 1, 1, 0, 0, 0, 5'000'000, DateTimeKind::Local), 10'000'000, At(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Local)},
        {At(1969, 12, 31, 23, 59, 59, 5'000'000), 10'000'000, At(1969, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        auto out = Utils::DateTimeExtensions::Truncate(c.in, c.resolution);
        EXPECT_EQ(out, c.out) << c.in.ToIsoString();
        EXPECT_EQ(out.Kind, c.in.Kind) << c.in.ToIsoString();
    }
    // The fraction of 100'000 ticks, 10 ms, gives TruncateToSeconds something to cut.
    auto local = At(2022, 5, 6, 7, 8, 9, 100'000, DateTimeKind::Local);
    EXPECT_EQ(Utils::DateTimeExtensions::TruncateToSeconds(local).Kind, DateTimeKind::Local);
    EXPECT_EQ(Utils::DateTimeExtensions::TruncateToSeconds(local).Ticks % DateTime::TicksPerSecond, 0);
}

// The lengths matter as SHA-1 works on blocks of 64 bytes. The 56-byte text leaves no room for the
// padding and needs a second block, and a million bytes fill 15,625 blocks exactly, so the padding
// takes a block of its own.
TEST(FileUtils, Sha1OfKnownTexts) {
    struct Case {
        std::string in;
        const char* out;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1'000'000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    // Prints the length on failure instead of the text, which may be a million characters long.
    for (const auto& c : cases) EXPECT_EQ(Utils::FileUtils::SHA1Hex(c.in), c.out) << c.in.size();
}

// A missing file gives no value instead of the digest of empty input, so callers can tell a
// missing file from an empty one.
TEST(FileUtils, ChecksumOfAFileOrNoneWhenMissing) {
    auto dir = std::filesystem::temp_directory_path() / "strata_sha1_test";
    std::filesystem::create_directories(dir);
    auto file = dir / "f.bin";
    { std::ofstream(file, std::ios::binary) << "abc"; }
    EXPECT_EQ(Utils::FileUtils::SHA1Checksum(file), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Utils::FileUtils::SHA1Checksum(dir / "missing"), std::nullopt);
    std::filesystem::remove_all(dir);
}

TEST(FileUtils, PersistentPathStaysInsideTheDataFolder) {
    auto folder = std::filesystem::temp_directory_path() / "strata_persistent_test";
    Engine::AppData::SetFolder(folder);
    EXPECT_EQ(Utils::FileUtils::GetPersistentPath("savegame/data_player"), folder / "savegame" / "data_player");
    Engine::Log::SetStderrEnabled(false);
    // Refused names give an empty path, which callers have to check for. "savegame/../../x" starts
    // inside the folder but climbs out of it: the first step up returns to the folder, the second
    // leaves it.
    for (const char* bad : {"../escape", "/etc/passwd", "savegame/../../x", "a\\b", ""})
        EXPECT_TRUE(Utils::FileUtils::GetPersistentPath(bad).empty()) << bad;
    Engine::Log::SetStderrEnabled(true);
    std::filesystem::remove_all(folder);
}

// Equal lists shuffled from the same seed must end in the same order, so a seeded run can be
// repeated.
TEST(ListExtensions, ShuffleKeepsElementsAndRepeatsWithTheSeed) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    Engine::Random::Seed(11);
    Utils::ListExtensions::Shuffle(a);
    Engine::Random::Seed(11);
    Utils::ListExtensions::Shuffle(b);
    EXPECT_EQ(a, b);
    // Sorting a copy shows that the shuffle only moved elements and neither lost nor doubled one.
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// An extra draw would shift every later number of a seeded run. The value drawn after the shuffle
// must therefore equal the first one after the same seed, which shows that the shuffle took none.
TEST(ListExtensions, ShuffleOfOneOrNoElementDrawsNothing) {
    for (std::vector<int> list : {std::vector<int>{}, std::vector<int>{42}}) {
        auto before = list;
        Engine::Random::Seed(5);
        Utils::ListExtensions::Shuffle(list);
        float next = Engine::Random::Value();
        Engine::Random::Seed(5);
        EXPECT_EQ(next, Engine::Random::Value());
        EXPECT_EQ(list, before);
    }
}

}  // namespace
