/*
 * Checks the Constants settings kept in the preferences, the static run-time switches with their
 * change event, and the small lookups for version, theme word, frame time and key list. The
 * fixture points the data folder at a fresh place first and then reloads the preferences, so
 * stored values do not carry over between tests. The switches are static and are therefore reset
 * both before and after a test. Teardown also resets the engine's time, which one test sets by
 * hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/AppData.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "frame/Constants.h"

namespace {

class ConstantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("strata_constants_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        Engine::AppData::SetFolder(_folder);
        Engine::Preferences::Reload();
        Constants::ResetRuntimeState();
    }
    void TearDown() override {
        // Some tests add listeners that refer to their own local variables. The reset drops them
        // before a later SetDevMode could call into variables that no longer exist.
        Constants::ResetRuntimeState();
        Engine::Time::Reset();
        std::filesystem::remove_all(_folder);
    }
    std::filesystem::path _folder;
};

// A setting counts as on for 1, for the unset marker -1 and for a key that was never written, so a
// new player starts with it on. The other values tried, 0 and 2, count as off.
TEST_F(ConstantsTest, SettingsReadOnlyMinusOneAndOneAsOn) {
    struct Case {
        const char* what;
        bool write;
        int value;
        bool enabled;
    } cases[] = {
        {"never written", false, 0, true},
        {"off", true, 0, false},
        {"on", true, 1, true},
        {"explicit unset marker", true, -1, true},
        {"other value", true, 2, false},
    };
    for (const auto& c : cases) {
        // Removes the keys of the previous case, so a result does not depend on the order of the
        // table.
        Engine::Preferences::DeleteAll();
        if (c.write) {
            Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SETTING_GAME_AUDIO, c.value);
            Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SETTING_CAMERA_TILT, c.value);
        }
        EXPECT_EQ(Constants::IsSettingGameAudioEnabled(), c.enabled) << c.what;
        EXPECT_EQ(Constants::IsSettingCameraTiltEnabled(), c.enabled) << c.what;
    }
}

// The key is spelled out instead of taken from the constant. If the stored key were renamed,
// settings already saved under the old one would no longer be found, and this test would fail.
TEST_F(ConstantsTest, AudioSettingFollowsTheStoredValue) {
    EXPECT_TRUE(Constants::IsSettingGameAudioEnabled());
    Engine::Preferences::SetInt("setting_game_audio", 0);
    EXPECT_FALSE(Constants::IsSettingGameAudioEnabled());
    EXPECT_TRUE(Constants::IsSettingCameraTiltEnabled()) << "the two settings are separate keys";
    Engine::Preferences::SetInt("setting_game_audio", 1);
    EXPECT_TRUE(Constants::IsSettingGameAudioEnabled());
}

// The flag has to change before the event is raised, because listeners read DEVELOPER_MODE
// themselves. A raise in the opposite order would leave seenFlag false.
TEST_F(ConstantsTest, SetDevModeRaisesOnceAfterTheFlagChanged) {
    int calls = 0;
    bool seenFlag = false;
    Constants::OnDevModeChanged.Add([&] {
        ++calls;
        seenFlag = Constants::DEVELOPER_MODE;
    });
    Constants::SetDevMode(true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seenFlag);
}

TEST_F(ConstantsTest, ResetPutsSwitchesBackAndDropsListeners) {
    int calls = 0;
    Constants::OnDevModeChanged.Add([&] { ++calls; });
    Constants::SetDevMode(true);
    Constants::DEBUG_SHOW_ALL_HIDDEN_UI = true;
    Constants::CONFIG_SPEED_GAME = true;
    Constants::ResetRuntimeState();
    EXPECT_FALSE(Constants::DEVELOPER_MODE);
    EXPECT_FALSE(Constants::DEBUG_SHOW_ALL_HIDDEN_UI);
    EXPECT_FALSE(Constants::CONFIG_SPEED_GAME);
    Constants::SetDevMode(false);
    // The one call comes from SetDevMode(true) before the reset; the SetDevMode after it must not
    // reach the dropped listener.
    EXPECT_EQ(calls, 1);
}

// Of the values tried only 0 and 3 are valid. The numbers between and around them are refused, so
// validity is not a simple range check.
TEST_F(ConstantsTest, AppVersionValidity) {
    struct Case {
        int version;
        bool valid;
    } cases[] = {{0, true}, {3, true}, {1, false}, {2, false}, {4, false}, {-1, false}, {5, false}};
    for (const auto& c : cases) EXPECT_EQ(Constants::IsAppVersionValid(c.version), c.valid) << c.version;
}

TEST_F(ConstantsTest, ThemeWords) {
    EXPECT_EQ(Constants::GetAppVersionStringId(), "spooky");
    struct Case {
        AppVersion version;
        const char* word;
    } cases[] = {{AppVersion::EGYPT, "egypt"},
                 {AppVersion::AZTEC, "aztec"},
                 {AppVersion::SPOOKY, "spooky"},
                 {AppVersion::DETECTIVE, "detective"}};
    for (const auto& c : cases) EXPECT_EQ(Constants::GetAppVersionStringId(c.version), c.word);
    // Default and the cast value 7 have no theme word, and the lookup throws instead of returning
    // an empty string.
    EXPECT_THROW(Constants::GetAppVersionStringId(AppVersion::Default), std::out_of_range);
    EXPECT_THROW(Constants::GetAppVersionStringId(static_cast<AppVersion>(7)), std::out_of_range);
}

// The result is the frame time multiplied by 30, so 1.0 means one frame at 30 frames per second: a
// frame of 1/15 s gives 2.0.
TEST_F(ConstantsTest, DeltaTimeIsNormalisedToThirtyFramesPerSecond) {
    Engine::Time::BeginFrame(1.0f / 15.0f, 0.0);
    EXPECT_FLOAT_EQ(Constants::GetDeltaTime(), 2.0f);
    Engine::Time::BeginFrame(1.0f / 30.0f, 0.0);
    EXPECT_FLOAT_EQ(Constants::GetDeltaTime(), 1.0f);
}

TEST_F(ConstantsTest, PreferenceKeyListMatchesTheKeys) {
    const std::string expected[] = {Constants::PLAYER_PREFS_TRACKING_REGISTER, Constants::PLAYER_PREFS_SEEN_DISCLAIMER,
                                    Constants::PLAYER_PREFS_TRACKING_LOADING_TIME,
                                    Constants::PLAYER_PREFS_SETTING_GAME_AUDIO,
                                    Constants::PLAYER_PREFS_SETTING_CAMERA_TILT};
    // ASSERT stops the test on a wrong size, as the loop below would otherwise index past the end
    // of a shorter list. The order of the keys is checked too, so a new key has to be added at the
    // same place in both lists.
    ASSERT_EQ(Constants::PLAYER_PREFS_ALL.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Constants::PLAYER_PREFS_ALL[i], expected[i]);
}

}  // namespace
