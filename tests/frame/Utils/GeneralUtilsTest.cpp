#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/AppData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "frame/Utils/FileUtils.h"
#include "frame/Utils/ListExtensions.h"
#include "frame/Utils/TimeUtils.h"

namespace {

using namespace std::chrono;

TEST(TimeUtils, UnixStampsRoundTrip) {
    auto t = Utils::TimeUtils::UnixTimeStampToDateTime(1'600'000'000.5);
    EXPECT_EQ(t, sys_seconds(seconds(1'600'000'000)) + milliseconds(500));
    EXPECT_DOUBLE_EQ(Utils::TimeUtils::DateTimeToUnixTimeStamp(t), 1'600'000'000.5);
    EXPECT_EQ(Utils::TimeUtils::UnixTimeStampToDateTime(0), Engine::UtcTimePoint());
}

TEST(DateTimeExtensions, TruncatesToTheResolution) {
    auto whole = sys_days(2022y / 5 / 6) + 7h + 8min + 9s;
    struct Case {
        Engine::UtcTimePoint in;
        std::int64_t resolution;
        Engine::UtcTimePoint out;
    } cases[] = {
        {whole + milliseconds(999), 10'000'000, whole},
        {whole, 10'000'000, whole},
        {whole + milliseconds(1234), 10'000, whole + milliseconds(1234)},
        {whole + microseconds(1234), 10'000, whole + milliseconds(1)},
        {whole + 30min, 36'000'000'000LL, sys_days(2022y / 5 / 6) + 7h},
        {sys_days(1969y / 12 / 31) + 23h + 59min + 59s + milliseconds(500), 10'000'000,
         sys_days(1969y / 12 / 31) + 23h + 59min + 59s},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::DateTimeExtensions::Truncate(c.in, c.resolution), c.out);
    EXPECT_EQ(Utils::DateTimeExtensions::TruncateToSeconds(whole + milliseconds(10)), whole);
}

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
    for (const auto& c : cases) EXPECT_EQ(Utils::FileUtils::SHA1Hex(c.in), c.out) << c.in.size();
}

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
    for (const char* bad : {"../escape", "/etc/passwd", "savegame/../../x", "a\\b", ""})
        EXPECT_TRUE(Utils::FileUtils::GetPersistentPath(bad).empty()) << bad;
    Engine::Log::SetStderrEnabled(true);
    std::filesystem::remove_all(folder);
}

TEST(ListExtensions, ShuffleKeepsElementsAndRepeatsWithTheSeed) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    Engine::Random::Seed(11);
    Utils::ListExtensions::Shuffle(a);
    Engine::Random::Seed(11);
    Utils::ListExtensions::Shuffle(b);
    EXPECT_EQ(a, b);
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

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
