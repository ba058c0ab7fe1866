/*
 * Checks that IronSourceAdManager turns the events of a rewarded video service into at most one
 * callback for the request they belong to, and mutes the sound while a video shows. A fake service
 * notes the placements asked for, and the tests raise its opened, rewarded, failed and closed
 * events by hand, in the order a video would. Runtime, AppContext and DEVELOPER_MODE are static
 * state, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/services/ads/IronSourceAdManager.h"
#include "tests/support/LogRecorder.h"

namespace {

class FakeSdk : public Ads::IRewardedVideoSdk {
public:
    void SetUserId(const std::string&) override {}
    void Init(const std::string&) override {}
    void ValidateIntegration() override {}
    void SetAdaptersDebug(bool) override {}
    bool IsRewardedVideoAvailable() const override { return available; }
    // Showing raises no event, so a video stays pending until the test plays the rest of it.
    void ShowRewardedVideo(const std::string& placement) override { shown.push_back(placement); }
    void OnPause(bool) override {}
    bool available = true;
    std::vector<std::string> shown;
};

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        AppContext::ResetStatics();
        Constants::DEVELOPER_MODE = false;
    }
    void TearDown() override {
        Constants::DEVELOPER_MODE = false;
        Engine::Runtime::Reset();
        AppContext::ResetStatics();
    }
};

TEST_F(AdManagerTest, ALaterRequestNeverGetsTheRewardOfAnEarlierOneAndEachRewardRunsOnce) {
    auto sdk = std::make_unique<FakeSdk>();
    // Taken before the move: the manager takes over the pointer, but the object stays where it is,
    // so the reference remains good as long as the manager keeps it.
    FakeSdk& fake = *sdk;
    Ads::IronSourceAdManager manager(std::move(sdk));
    ::Test::LogRecorder log(true);
    manager.Init();
    int first = 0, second = 0;
    manager.ShowRewardedVideo("chest", [&] { ++first; }, [](const std::string&) {});
    fake.videoOpened.Raise();
    fake.videoClosed.Raise();  // closed without a reward
    manager.ShowRewardedVideo("energy", [&] { ++second; }, [](const std::string&) {});
    fake.videoOpened.Raise();
    fake.videoRewarded.Raise(std::string("energy"));
    // The service may repeat an event. The callback was used up by the first one, so the count and
    // the log line both stay at one.
    fake.videoRewarded.Raise(std::string("energy"));
    fake.videoClosed.Raise();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(fake.shown, (std::vector<std::string>{"chest", "energy"}));
    EXPECT_EQ(log.Count("Video reward succeeded: energy", false), 1);
    EXPECT_TRUE(log.Has("Iron source initialized"));
}

TEST_F(AdManagerTest, AFailedShowReportsOnceAndAVideoMutesTheGameWhileItShows) {
    auto* object = Engine::GameObject::Create("SoundManager");
    auto* sounds = object->AddComponent<Sounds::SoundManager>();
    auto sdk = std::make_unique<FakeSdk>();
    FakeSdk& fake = *sdk;
    Ads::IronSourceAdManager manager(std::move(sdk));
    manager.Init();
    ::Test::LogRecorder log(true);
    std::vector<std::string> failures;
    manager.ShowRewardedVideo("chest", [] {}, [&](const std::string& d) { failures.push_back(d); });
    fake.videoOpened.Raise();
    EXPECT_TRUE(sounds->IsMuted());
    // Failure comes twice and the close after it, yet one report is expected. The sound is looked
    // at only after the close, so the test does not fix which of the events lifts the mute.
    fake.videoShowFailed.Raise(std::string("no fill"));
    fake.videoShowFailed.Raise(std::string("no fill"));
    fake.videoClosed.Raise();
    EXPECT_FALSE(sounds->IsMuted());
    EXPECT_EQ(failures, std::vector<std::string>{"no fill"});
    EXPECT_EQ(log.Count("Video reward failed: no fill", false), 1);
}

TEST_F(AdManagerTest, WithoutAServiceNoVideoIsAvailableUnlessInDeveloperMode) {
    Ads::IronSourceAdManager manager;  // the desktop: no mediation service
    ::Test::LogRecorder log(true);
    manager.Init();
    EXPECT_FALSE(manager.IsRewardedVideoAvailable());
    int rewarded = 0;
    std::vector<std::string> failures;
    // The failure callback runs within the call itself, with no event to wait for.
    manager.ShowRewardedVideo("chest", [&] { ++rewarded; }, [&](const std::string& d) { failures.push_back(d); });
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(failures, std::vector<std::string>{"no video available"});  // a waiting button is released

    Constants::DEVELOPER_MODE = true;  // behaves as the engine's editor
    EXPECT_TRUE(manager.IsRewardedVideoAvailable());
    // In developer mode the reward is given at once without a service. The failure count of 1
    // below is still the one from the earlier call.
    manager.ShowRewardedVideo("chest", [&] { ++rewarded; }, [&](const std::string& d) { failures.push_back(d); });
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(failures.size(), 1u);
}

}  // namespace
