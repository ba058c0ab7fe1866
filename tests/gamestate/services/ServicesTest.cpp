// The services driven frame by frame: each works only on its own frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/AppData.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/commands/GameUi.h"
#include "gamestate/models/SaveParts.h"
#include "gamestate/services/GameNotificationManager.h"
#include "gamestate/services/Services.h"
#include "gamestate/services/TriggerManagers.h"
#include "tests/gamestate/models/camp/CampTestSupport.h"

using namespace CampTest;

namespace {

// Drives the game's services and trigger components through chosen frames and clock times and
// checks what they change, log or open. Tests fill `sessions` before Start() and work on the
// models after it. Service tests mostly go through Frames(), which sets frame number, delta and
// clock before Services::Update(); trigger tests let Engine::Runtime::Step() run components on
// game objects. Popups end up in one recording UI, whose fields also tell the code whether
// something blocks it. Clock, data folder, save lock and autosave countdown are shared between
// tests, so the fixture resets what the next test would notice.
class RecordingUi : public Commands::IGameUi {
public:
    int OpenPopups = 0;
    bool Tutorial = false;
    bool Loading = false;
    // Calls in the order they came, as short texts, so one comparison checks what opened, how
    // often and in which order.
    std::vector<std::string> Opened;

    void OpenWarningPopup(const std::string&, const std::string&) override {}
    void ShowLootMarkers(const Engine::Vector3&, const std::vector<Definition::MaterialPair>&) override {}
    void OpenDailyPuzzleChallangeCompletePopup(const std::string&) override {}
    int GetOpenedPopupsCount() const override { return OpenPopups; }
    bool IsAnyTutorialActive() const override { return Tutorial; }
    bool IsLoadingScreenOpened() const override { return Loading; }
    void OpenRateBoxPopup() override { Opened.push_back("rate box"); }
    void OpenSpecialOfferPopup(Model::Shop::ShopOfferModel& offer) override {
        Opened.push_back("special offer " + std::to_string(offer.Definition->Id));
    }
    void OpenFamePopup() override { Opened.push_back("fame"); }
    void StartCampTutorial() override { Opened.push_back("camp tutorial"); }
};

class ServicesTest : public GameStateFixture {
protected:
    // Declared before installedUi, which gets its address: members are destroyed in reverse order,
    // so the installation ends before the object it points to.
    RecordingUi ui;
    ScopedService<Commands::IGameUi> installedUi{&ui};
    std::filesystem::path folder;
    std::filesystem::path previousFolder;

    void SetUp() override {
        // The countdown belongs to the AutosaveService class, not to one Services object, so time
        // used up by an earlier test would otherwise shift the save frames.
        AutosaveService::ResetCountdown();
        previousFolder = Engine::AppData::Folder();
        folder = std::filesystem::temp_directory_path() /
                 ("strata-services-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::remove_all(folder);
        Engine::AppData::SetFolder(folder);
    }
    void TearDown() override {
        // Saving is stopped before the folder is switched and deleted, so a background save does
        // not write into a folder that is being removed.
        SaveLoadManager::StopAsyncSaving();
        SaveLoadManager::UnlockSaving(true);
        Engine::Runtime::Reset();
        Engine::AppData::SetFolder(previousFolder);
        std::filesystem::remove_all(folder);
        GameStateFixture::TearDown();
    }
    // Runs frames `from`…`to` the way the application object ticks: clock first, then services.
    void Frames(Services& services, std::int64_t from, std::int64_t to, float delta, const std::function<void(std::int64_t)>& after = {}) {
        for (std::int64_t f = from; f <= to; ++f) {
            Engine::Time::frameCount = f;
            Engine::Time::deltaTime = delta;
            // Multiplying before dividing keeps the rounding under one tick: frame 300 is At(10)
            // plus 10 s. The clock follows the frame number, not `delta`, so the autosave test can
            // count 1 s a frame while the clock moves 1/30 s.
            SetNow(DateTime(At(10).Ticks + f * kSecond / 30, DateTimeKind::Utc));
            services.Update();
            if (after) after(f);
        }
    }
};

TEST_F(ServicesTest, EachServiceWorksOnlyOnItsFrames) {
    // 1000 s behind at 100 s a charge: the museum is due from the start, so only the service's
    // choice of frames holds it back.
    sessions.CampSession->Museum.ChargeTimestamp = DateTime(At(10).Ticks - 1000 * kSecond, DateTimeKind::Utc);
    Start();
    Services services;
    std::vector<std::int64_t> charges, energy, shop;
    // The listener empties the museum after each charge, so the next tick has a change to report
    // again and its frame can be recorded.
    Camp().Events.OnMuseumChargeChanged.Add([&] {
        charges.push_back(Engine::Time::frameCount);
        // Due again at the next tick.
        Camp().Museum->ChargeCount = 0;
        Camp().Museum->ChargeTimestamp = DateTime(At(10).Ticks - 1000 * kSecond, DateTimeKind::Utc);
    });
    // A grant raises the energy event twice (the new total, then the change): count frames.
    Player().Events.OnEnergyChanged.Add([&](const auto&) {
        if (energy.empty() || energy.back() != Engine::Time::frameCount) energy.push_back(Engine::Time::frameCount);
    });
    int shopLines = 0;
    Frames(services, 1, 1800, 1.0f / 30, [&](std::int64_t f) {
        // The shop's runs are read from its log line: a total that differs from the one after the
        // previous frame means it ran in this one.
        int now = log.Count("******************* Updating shop offers..", false);
        if (now != shopLines) shop.push_back(f);
        shopLines = now;
    });
    EXPECT_EQ(charges, (std::vector<std::int64_t>{300, 600, 900, 1200, 1500, 1800}));
    EXPECT_EQ(energy, (std::vector<std::int64_t>{300, 600, 900, 1200, 1500, 1800}));
    EXPECT_EQ(shop, (std::vector<std::int64_t>{1, 870, 1740})) << "the first tick, then every 870th frame";
    // The listener has the last word: it set the count back to 0 after the charge at frame 1800.
    EXPECT_EQ(Camp().Museum->ChargeCount, 0);
}

TEST_F(ServicesTest, ABuildingLongDueReachesItsMaximumAtTheFirstTick) {
    sessions.CampSession->Museum.ChargeTimestamp = DateTime(At(10).Ticks - 1000 * kSecond, DateTimeKind::Utc);
    Start();
    Services services;
    Frames(services, 1, 299, 1.0f / 30);
    EXPECT_EQ(Camp().Museum->ChargeCount, 0) << "nothing before frame 300";
    Frames(services, 300, 300, 1.0f / 30);
    // One tick pays out the whole backlog instead of a single charge. By frame 300 the clock has
    // moved 10 s, so 1010 s make 10 whole periods, cut to 3.
    EXPECT_EQ(Camp().Museum->ChargeCount, 3) << "1000 s at 100 s a charge, capped at 3";
}

TEST_F(ServicesTest, ChargesComeOnlyOnceTheirWholePeriodsHavePassed) {
    sessions.CampSession->Trailers[0].Level = 1;
    sessions.CampSession->Trailers[0].ChargeCount = 1;
    sessions.CampSession->Trailers[0].ChargeTimestamp = At(10);
    sessions.CampSession->Sign.ChargeTimestamp = DateTime(At(10).Ticks - 100000 * kSecond, DateTimeKind::Utc);
    Start();
    Services services;
    // Calls the one service directly with the frame held at 300, on which it works, so only the
    // clock differs from tick to tick.
    auto tickAt = [&](int seconds) {
        Engine::Time::frameCount = 300;
        SetNow(DateTime(At(10).Ticks + seconds * kSecond, DateTimeKind::Utc));
        services.CampCharges->Update();
    };
    tickAt(150);
    EXPECT_EQ(Camp().Trailers[0]->ChargeCount, 1) << "floor(1.5) is not above 1";
    tickAt(199);
    EXPECT_EQ(Camp().Trailers[0]->ChargeCount, 1);
    // 200 s / 100 s gives 2, the first whole number above the stored 1. The count comes from the
    // time since the timestamp, so the two earlier ticks use up none of it.
    tickAt(200);
    EXPECT_EQ(Camp().Trailers[0]->ChargeCount, 2);
    EXPECT_EQ(Camp().Sign->ChargeCount, 0) << "a charge time of 0 builds up nothing";
    EXPECT_EQ(log.Count("DEBUG - CAMP - sign level 1 has charge time 0 in the game data; it builds up no charges", true), 1)
        << "reported once, not every tick";
}

TEST_F(ServicesTest, FullEnergyDropsTheGainAndRestartsTheTimestamp) {
    sessions.CampSession->EnergySpiritChargeTimestamp = At(8);
    sessions.PlayerSession->InventoryMaterials.emplace_back(ENERGY, 10.0f);
    Start();
    Services services;
    Engine::Time::frameCount = 300;
    SetNow(At(10));
    services.CampSpiritsCharge->Update();
    EXPECT_EQ(Amount(ENERGY), 10.0);
    // Moving the timestamp on means time spent at full energy is not saved up: energy used later
    // starts a new wait from here instead of bringing two hours' worth at once.
    EXPECT_EQ(Camp().EnergySpiritChargeTimestamp, At(10));
}

TEST_F(ServicesTest, ShopKeepsOneOfferPerAvailableDefinitionAndSkipsRewardTypesWithoutRecords) {
    Start();
    Services services;
    Frames(services, 1, 1, 1.0f / 30);
    auto& shop = *M().ShopModel;
    ASSERT_EQ(shop.Offers.size(), 2u) << "offer 3 has no rewards, offer 4 is not available yet";
    EXPECT_EQ(shop.Offers[0]->Definition->Id, 1);
    EXPECT_EQ(shop.Offers[1]->Session->ExpireAt, DateTime::MaxValue()) << "no duration: never expires";
    EXPECT_EQ(*shop.Offers[1]->Session->Reward, (std::vector<Definition::MaterialPair>{{ENERGY, 20}}));
    EXPECT_EQ(log.Count("DEBUG - SHOP - offer reward type 'no_such_rewards' has no offer rewards in the game data; "
                        "its offers are not generated",
                        true),
              1);
    // Offer 1 expires after an hour of device time; a repeating definition gets a fresh one.
    auto* first = shop.Offers[0].get();
    // One tick before the offer's own creation, so it counts as expired. The clock alone would not
    // do it: by frame 870 it has moved only 29 s of the hour.
    first->Session->ExpireAt = DateTime(first->Session->GeneratedAt.Ticks - 1, DateTimeKind::Utc);
    int removed = 0;
    shop.Events.OnOfferRemoved.Add([&](const auto&) { ++removed; });
    Frames(services, 870, 870, 1.0f / 30);
    EXPECT_EQ(removed, 1);
    ASSERT_EQ(shop.Offers.size(), 2u);
    // The surviving offer moves up to index 0 and the fresh one is added behind it, so index 1
    // belongs to definition 1 now.
    EXPECT_EQ(shop.Offers[1]->Definition->Id, 1);
    EXPECT_FALSE(shop.Offers[1]->IsExpired(DateTime::FromUtc(Engine::Clock::UtcNow())));
    EXPECT_EQ(log.Count("DEBUG - SHOP - offer reward type 'no_such_rewards' has no offer rewards in the game data; "
                        "its offers are not generated",
                        true),
              1)
        << "reported once";
}

TEST_F(ServicesTest, AutosaveWritesEvery120SecondsAndRetriesEvery10WhileLocked) {
    Start();
    ModelsSaveSources models([] { return AppContext::Models.get(); });
    ScopedService<ISaveSourceProvider> installed(&models);
    Services services;
    auto saves = [&] {
        // The save is asynchronous and its log lines can wait in a queue. Both are settled before
        // counting, otherwise the result would depend on thread timing.
        SaveLoadManager::StopAsyncSaving();
        Engine::Log::DeliverQueued();
        int n = 0;
        for (const auto& line : log.Infos())
            if (line.find("DEBUG - SAVEGAME - All savegame data saved !!! Async: True") == 0) ++n;
        return n;
    };
    // One second a frame: 120 s have run out after the 121st frame.
    Frames(services, 1, 120, 1.0f);
    // 120 frames of 1 s bring the countdown just to 0, which does not save yet; the frame after it
    // does.
    EXPECT_EQ(saves(), 0);
    Frames(services, 121, 121, 1.0f);
    EXPECT_EQ(saves(), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "savegame" / "data_camp"));
    SaveLoadManager::LockSaving();
    // Again 121 frames of 1 s: the next attempt falls on frame 242, meets the lock and sets the
    // short wait of 10 s.
    Frames(services, 122, 242, 1.0f);
    EXPECT_EQ(saves(), 1) << "never while locked";
    EXPECT_EQ(AutosaveService::TimeToSavegameLeft(), 10.0f);
    SaveLoadManager::UnlockSaving(false);
    // Ten frames use up the 10 s and the eleventh, frame 253, saves, the same extra frame as with
    // 120 s.
    Frames(services, 243, 252, 1.0f);
    EXPECT_EQ(saves(), 1);
    Frames(services, 253, 253, 1.0f);
    EXPECT_EQ(saves(), 2) << "the retry once 10 s have run out after the locked attempt";
    EXPECT_EQ(AutosaveService::TimeToSavegameLeft(), 120.0f);
}

// ---------------------------------------------------------------------------------------
// The camp notification badge, first rule that holds.

struct BadgeCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores and wants no duplicates.
    const char* name;
    bool outOfEnergy;
    std::vector<std::pair<int, int>> materials;
    int summoned;
    GameNotificationType expected;
};

class Badge : public ServicesTest, public testing::WithParamInterface<BadgeCase> {};

TEST_P(Badge, Priority) {
    const auto& c = GetParam();
    sessions.CampSession->InventorySpirits = {1};  // a free slot and an unplaced spirit
    sessions.PlayerSession->Chests = {11};
    if (c.outOfEnergy) sessions.PlayerSession->HappenedIds.push_back(HappenedEventId::OUT_OF_ENERGY);
    sessions.PlayerSession->StatisticsSummonSpiritCounter = c.summoned;
    for (auto [id, amount] : c.materials) sessions.PlayerSession->InventoryMaterials.emplace_back(id, float(amount));
    Start();
    // Built after Start() with no model event since, so the type has to come from the state it
    // finds, not from a change.
    GameNotificationManager badge;
    EXPECT_EQ(badge.GetActiveGameNotificationType(), c.expected);
}

// The first two rows differ only in the out-of-energy event. After that, rows take away what the
// winning rule needs, so the next one shows: without the key the chest drops out, with 4 summons
// counted 900 coins no longer give SPIRIT_SUMMON, and without fame the slot cannot be unlocked,
// which leaves placing the spirit.
INSTANTIATE_TEST_SUITE_P(
    Table, Badge,
    testing::Values(BadgeCase{"NothingBeforeOutOfEnergy", false, {{KEY, 1}, {COINS, 900}, {FAME, 50}}, 0,
                              GameNotificationType::NONE},
                    BadgeCase{"ChestFirst", true, {{KEY, 1}, {COINS, 900}, {FAME, 50}}, 0,
                              GameNotificationType::CHEST_OPEN},
                    BadgeCase{"SummonNext", true, {{COINS, 900}, {FAME, 50}}, 0, GameNotificationType::SPIRIT_SUMMON},
                    BadgeCase{"UnlockSlot", true, {{COINS, 900}, {FAME, 50}}, 4,
                              GameNotificationType::SPIRIT_UNLOCK_SLOT},
                    BadgeCase{"SlotNeedsFame", true, {{COINS, 900}}, 4, GameNotificationType::SPIRIT_PLACEMENT},
                    BadgeCase{"Placement", true, {}, 0, GameNotificationType::SPIRIT_PLACEMENT}),
    [](const auto& info) { return info.param.name; });

TEST_F(ServicesTest, BadgeFollowsTheModelEvents) {
    sessions.PlayerSession->HappenedIds.push_back(HappenedEventId::OUT_OF_ENERGY);
    Start();
    auto badge = std::make_unique<GameNotificationManager>();
    int raised = 0;
    badge->OnGameNotificationChanged.Add([&] { ++raised; });
    EXPECT_EQ(badge->GetActiveGameNotificationType(), GameNotificationType::NONE);
    Player().AddMaterialToInventory(COINS, 200, true, true);
    EXPECT_EQ(badge->GetActiveGameNotificationType(), GameNotificationType::SPIRIT_SUMMON);
    EXPECT_EQ(raised, 1);
    // Destroying the manager must also take its listeners off the player's events; the next grant
    // would otherwise call into a destroyed object.
    badge.reset();
    Player().AddMaterialToInventory(COINS, 1, true, true);  // no listener left behind
}

// ---------------------------------------------------------------------------------------
// The trigger components, run by the engine's frame loop.

class Triggers : public ServicesTest {
protected:
    template <class T>
    T* Add() {
        return Engine::GameObject::Create("Triggers")->AddComponent<T>();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) Engine::Runtime::Step();
    }
};

TEST_F(Triggers, SpecialOfferOpensOnlyWhenEveryGateHolds) {
    Start();
    auto& shop = *M().ShopModel;
    auto offer = std::make_shared<Model::Shop::ShopOfferModel>(std::make_shared<ShopOfferSession>(),
                                                              AppContext::Definitions->GetOfferDefinition(1), shop.Events);
    // The test's time lies between At(9) and At(11), so At(9) has passed while At(11) and At(20)
    // are still to come.
    offer->Session->ExpireAt = At(20);
    shop.AddOffer(offer);
    shop.NextSpecialOfferPopupAt = At(9);
    Add<SpecialOfferManager>();
    // `close(true)` breaks one condition and `close(false)` restores it, so one gate at a time is
    // shut while the others hold.
    struct Gate {
        const char* name;
        std::function<void(bool)> close;
    } gates[] = {
        {"tutorial", [&](bool on) { ui.Tutorial = on; }},
        {"popup", [&](bool on) { ui.OpenPopups = on ? 1 : 0; }},
        {"loading screen", [&](bool on) { ui.Loading = on; }},
        {"not unlocked", [&](bool on) {
             if (on)
                 Player().RemoveHappenedEvent(HappenedEventId::SPECIAL_OFFER_POPUP_UNLOCKED);
             else
                 Player().AddHappenedEvent(HappenedEventId::SPECIAL_OFFER_POPUP_UNLOCKED);
         }},
        {"expired", [&](bool on) { offer->Session->ExpireAt = on ? At(9) : At(20); }},
        {"not yet time", [&](bool on) { shop.NextSpecialOfferPopupAt = on ? At(11) : At(9); }},
    };
    // Needed before the loop: the first three gates run before the "not unlocked" entry touches
    // this event, and without it they would pass for the wrong reason.
    Player().AddHappenedEvent(HappenedEventId::SPECIAL_OFFER_POPUP_UNLOCKED);
    for (auto& gate : gates) {
        gate.close(true);
        ui.Opened.clear();
        // 239 frames in a row hold exactly one checking frame, so each gate is tried once. Six
        // rounds make 1434 frames, a multiple of 239, so the 238 frames after the loop miss the
        // check and one more hits it.
        Run(239);
        EXPECT_TRUE(ui.Opened.empty()) << gate.name;
        gate.close(false);
    }
    ui.Opened.clear();
    Run(238);
    EXPECT_TRUE(ui.Opened.empty()) << "only every 239th frame";
    Run(1);
    EXPECT_EQ(ui.Opened, std::vector<std::string>({"special offer 1"}));
}

TEST_F(Triggers, RateBoxWaitsForItsTimeAndStopsForGoodAfterYes) {
    Start();
    auto* manager = Add<RateBoxManager>();
    Run(237);
    EXPECT_TRUE(ui.Opened.empty()) << "never scheduled";
    Player().NextRateBoxAt = At(9);
    ui.OpenPopups = 1;
    Run(237);
    EXPECT_TRUE(ui.Opened.empty()) << "a popup is open";
    ui.OpenPopups = 0;
    Run(237);
    EXPECT_EQ(ui.Opened, std::vector<std::string>({"rate box"}));
    // A time that never comes is what ends the asking: the next check turns the component off, and
    // a passed time set later no longer opens the box.
    Player().NextRateBoxAt = DateTime::MaxValue();
    Run(237);
    EXPECT_FALSE(manager->enabled());
    Player().NextRateBoxAt = At(9);
    Run(237);
    EXPECT_EQ(ui.Opened.size(), 1u);
}

TEST_F(Triggers, CampTutorialWaitsForPopupsAndRetriesAfterTheLevelWasLeft) {
    Start();
    auto* manager = Add<CampTutorialManager>();
    M().LevelsModel->StartLevel("lvl_a");
    ui.OpenPopups = 1;
    Player().AddHappenedEvent(HappenedEventId::SECOND_QUEST_COMPLETE);
    // The event triggers the manager at once, without a frame; the opening itself waits in later
    // frames for the popup to close.
    EXPECT_TRUE(manager->IsTriggered());
    Run(10);
    EXPECT_TRUE(ui.Opened.empty()) << "a popup is open";
    // The level is left before the popup closes, so the wait ends without a tutorial and the
    // manager drops its triggered state.
    M().LevelsModel->ClearCurrentLevel();
    ui.OpenPopups = 0;
    Run(2);
    EXPECT_TRUE(ui.Opened.empty());
    EXPECT_FALSE(manager->IsTriggered()) << "left the level: the next change tries again";
    M().LevelsModel->StartLevel("lvl_a");
    // A different event is enough here: SECOND_QUEST_COMPLETE has already happened, and the new
    // change makes the manager look again, now inside a level.
    Player().AddHappenedEvent(HappenedEventId::MAP_CLOSED);
    Run(10);
    EXPECT_EQ(ui.Opened, std::vector<std::string>({"camp tutorial"}));
}

TEST_F(Triggers, FameChangesOpenTheFamePopup) {
    Start();
    Add<FameManager>();
    // No Run() follows, because the popup opens within the call that changes the fame, not on a
    // later frame.
    Player().AddMaterialToInventory(FAME, 5, true, true);
    EXPECT_EQ(ui.Opened, std::vector<std::string>({"fame"}));
}

}  // namespace
