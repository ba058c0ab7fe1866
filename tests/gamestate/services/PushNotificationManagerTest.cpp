/*
 * Checks when the energy and daily puzzle notifications are due, how they repeat, and that the
 * schedule outlives a run through its file in the app data folder. The tests call
 * PushNotificationManager and then look at the entries it leaves in LocalNotifications, where id 1
 * is the energy one and id 2 the puzzle one. LocalNotifications::Reset plays the part of a
 * restart: the entries in memory go, and the next use reads the file again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/AppData.h"
#include "engine/Files.h"
#include "frame/services/notifications/LocalNotifications.h"
#include "gamestate/services/PushNotificationManager.h"
#include "tests/gamestate/models/camp/CampTestSupport.h"

namespace {

using namespace CampTest;

class PushNotificationManagerTest : public GameStateFixture {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("strata_notifications_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A schedule file left by an interrupted run would otherwise be loaded as this test's own.
        std::filesystem::remove_all(folder);
        Engine::AppData::SetFolder(folder);
        // Comes after the folder is set, so the next use of the schedule loads from this folder
        // and not from one used by an earlier test.
        LocalNotifications::Reset();
    }
    void TearDown() override {
        GameStateFixture::TearDown();
        LocalNotifications::Reset();
        std::filesystem::remove_all(folder);
    }
    // The seconds from now of the entry with this id; -1 when none.
    static double SecondsUntil(int id) {
        // The clock is read a moment after the entry was made, so results come out slightly short;
        // the checks allow 2 s for that.
        const auto now = DateTime::FromUtc(Engine::Clock::UtcNow());
        for (const auto& e : LocalNotifications::Scheduled())
            if (e.id == id) return static_cast<double>(e.fireTime.Ticks - now.Ticks) / DateTime::TicksPerSecond;
        return -1;
    }
    static const LocalNotifications::Entry* Entry(int id) {
        // The pointer leads into the live schedule, so use it before the next call that changes
        // the entries.
        for (const auto& e : LocalNotifications::Scheduled())
            if (e.id == id) return &e;
        return nullptr;
    }
    std::filesystem::path folder;
};

TEST_F(PushNotificationManagerTest, TheEnergyNotificationFollowsTheTimeToFullEnergyButNeverComesBeforeEightHours) {
    // The delay is the missing energy divided by the hourly rate, but at least 8 hours (28800 s).
    // With 4 of 10 and 6 per hour it is full in one hour, so 28800 applies; with 0 of 10 and 1 per
    // hour it takes ten hours, 36000 s. Energy above the capacity must not give an earlier time.
    struct Case {
        const char* what;
        const char* minRegeneration;  // energy per hour; capacity 10
        int energy;
        double seconds;
    };
    const Case cases[] = {
        {"already full", "6", 10, 28800},
        {"above capacity", "6", 25, 28800},
        {"one hour to full", "6", 4, 28800},
        {"ten hours to full", "1", 0, 36000},
    };
    for (const auto& c : cases) {
        Start({{"energy_min_regeneration", c.minRegeneration}});
        Give(ENERGY, c.energy);
        PushNotificationManager::SetSheduledNotifications();
        const auto* entry = Entry(NotificationId::NOTIFICATION_ENERGY_REGENERATION_FULL_ID);
        ASSERT_NE(entry, nullptr) << c.what;
        EXPECT_NEAR(SecondsUntil(1), c.seconds, 2.0) << c.what;
        EXPECT_EQ(entry->repeatSeconds, 28800) << c.what;
        EXPECT_EQ(entry->title, "Marrowvale");
        EXPECT_EQ(entry->text, "Your energy is full - get adventuring!");
        // Without a current daily puzzle there is no puzzle notification.
        EXPECT_EQ(Entry(NotificationId::NOTIFICATION_DAILY_PUZZLE_CHALLANGE_IS_READY_ID), nullptr);
    }
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 1u) << "rescheduling replaces, never adds";
}

TEST_F(PushNotificationManagerTest, EnergyThatNeverFillsUpSchedulesNothingAndSaysSo) {
    // The first round schedules an entry with the normal rate, so the second can show that it is
    // removed and not merely left unscheduled.
    Start();
    PushNotificationManager::SetSheduledNotifications();
    ASSERT_NE(Entry(1), nullptr);
    // At a rate of zero there is no time at which the energy is full.
    Start({{"energy_min_regeneration", "0"}});
    log.Clear();
    PushNotificationManager::SetSheduledNotifications();
    EXPECT_EQ(Entry(1), nullptr) << "the earlier one is cancelled";
    EXPECT_TRUE(log.Has("DEBUG - NOTIFICATIONS - the energy does not fill up: no energy notification"));
}

TEST_F(PushNotificationManagerTest, TheScheduleIsKeptInTheAppDataFolderForTheNextRun) {
    PushNotificationManager::SendNotification(7200, "Marrowvale", "A new daily puzzle is ready for you!", 2);
    // The first delay, 30000 s, and the interval, 28800 s, are separate numbers; only the interval
    // is kept as repeatSeconds. A single notification has 0 there.
    PushNotificationManager::SendNotificationRepeat(30000, 28800, "Marrowvale", "Your energy is full - get adventuring!", 1);
    LocalNotifications::Reset();  // a later run
    PushNotificationManager::RegisterChannel();
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 2u);
    EXPECT_NEAR(SecondsUntil(2), 7200, 2.0);
    EXPECT_EQ(Entry(2)->repeatSeconds, 0);
    EXPECT_EQ(Entry(1)->repeatSeconds, 28800);
    PushNotificationManager::CancelNotification(2);
    // The cancelled entry must be gone from the file too, or this reload would bring it back.
    LocalNotifications::Reset();
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 1u);

    Engine::Files::WriteAll(folder / LocalNotifications::FILE_NAME, "{broken");
    LocalNotifications::Reset();
    log.Clear();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(log.ErrorMentions("is damaged; the schedule starts empty"));
}

TEST_F(PushNotificationManagerTest, ADamagedScheduleIsSetAsideAndTheScheduleStartsEmpty) {
    // A good fire time shared by the entries, so each damaged one has a single thing wrong with
    // it.
    const std::string fire = R"("fire_time":"2026-01-01T00:00:00Z")";
    // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and pass for the energy
    // notification. The last case puts the id and the interval at the ends of the 32-bit range,
    // which must still load.
    struct Case {
        const char* what;
        std::string entry;
        bool damaged;
    } cases[] = {
        {"a title that is a number", R"({"id":1,)" + fire + R"(,"title":5})", true},
        {"a text that is a list", R"({"id":1,)" + fire + R"(,"text":[]})", true},
        {"an interval that is text", R"({"id":1,)" + fire + R"(,"repeat_seconds":"8h"})", true},
        {"an interval beyond any integer", R"({"id":1,)" + fire + R"(,"repeat_seconds":1e300})", true},
        {"an id beyond 32 bits", R"({"id":4294967297,)" + fire + "}", true},
        {"an id one past the largest", R"({"id":2147483648,)" + fire + "}", true},
        {"a fire time that is a number", R"({"id":1,"fire_time":5})", true},
        {"the smallest id", R"({"id":-2147483648,)" + fire + R"(,"repeat_seconds":2147483647})", false},
    };
    const auto file = folder / LocalNotifications::FILE_NAME;
    const auto aside = folder / (std::string(LocalNotifications::FILE_NAME) + ".damaged");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file set aside in the previous round must not be there to answer for this one.
        std::filesystem::remove(aside);
        const std::string text = R"({"notifications":[)" + c.entry + "]}";
        Engine::Files::WriteAll(file, text);
        // Comes after the file is written, so that Initialize reads the new text and not the
        // entries of the last round.
        LocalNotifications::Reset();
        log.Clear();
        EXPECT_NO_THROW(LocalNotifications::Initialize());
        EXPECT_EQ(LocalNotifications::Scheduled().size(), c.damaged ? 0u : 1u);
        EXPECT_EQ(log.ErrorMentions("is damaged; the schedule starts empty"), c.damaged);
        if (!c.damaged) {
            EXPECT_EQ(LocalNotifications::Scheduled()[0].id, -2147483648);
            continue;
        }
        // The damaged text is kept byte for byte under the second name.
        EXPECT_EQ(Engine::Files::ReadText(aside), text) << "kept for inspection";
        // Sending writes the schedule again. It must go to a new file under the normal name and
        // leave the one set aside unchanged.
        PushNotificationManager::SendNotification(7200, "Marrowvale", "A new daily puzzle is ready for you!", 2);
        EXPECT_EQ(Engine::Files::ReadText(aside), text) << "the next schedule is written beside it";
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
    }
}

TEST_F(PushNotificationManagerTest, TheDailyPuzzleNotificationComesWhenTheCurrentChallengeOpensButNotBeforeTwoHours) {
    // Challenge 1 opens 3600 s after it was made, challenge 2 600 s; both in location 1.
    struct Case {
        const char* what;
        int challenge;  // 0: none started
        DateTime created;
        DateTime now;
        bool visitLocation;
        double seconds;  // -1: none scheduled
    };
    // The delay runs from now to creation plus opening time, but is at least 7200 s. Made at 10
    // and opening 3600 s later, challenge 1 is three hours away at 8, so 10800. Challenge 2 is 600
    // s away at 10, so 7200 applies, as it does when the opening time has passed.
    const Case cases[] = {
        {"opens in three hours", 1, At(10), At(8), false, 10800},
        {"opens in ten minutes", 2, At(10), At(10), false, 7200},
        {"already open", 2, At(8), At(10), false, 7200},
        {"no current challenge", 0, At(10), At(10), false, -1},
        {"a level of its location visited", 1, At(10), At(8), true, -1},
    };
    for (const auto& c : cases) {
        // Both challenges get the same creation time; which of them counts depends on the one
        // started below.
        sessions.DailyPuzzleChallangesSession->Challanges = {{1, false, c.created}, {2, false, c.created}};
        Start();
        SetNow(c.now);
        if (c.challenge != 0) M().PuzzleChallangeModels->StartPuzzleChallange(c.challenge);
        if (c.visitLocation) M().LevelsModel->GetLevel("lvl_b", true);
        // An earlier one is always replaced.
        PushNotificationManager::SendNotification(99999, "old", "old", 2);

        PushNotificationManager::SetSheduledNotifications();

        const auto* entry = Entry(NotificationId::NOTIFICATION_DAILY_PUZZLE_CHALLANGE_IS_READY_ID);
        // For these cases the old entry with id 2 sent above must have been cancelled, not just
        // left without a successor.
        if (c.seconds < 0) {
            EXPECT_EQ(entry, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(entry, nullptr) << c.what;
        // A leftover of the old entry would show here as 99999 s.
        EXPECT_NEAR(SecondsUntil(2), c.seconds, 2.0) << c.what;
        EXPECT_EQ(entry->repeatSeconds, 0) << c.what << ": once";
        EXPECT_EQ(entry->title, "Marrowvale");
        EXPECT_EQ(entry->text, "A new daily puzzle is ready for you!");
    }
}

}  // namespace
