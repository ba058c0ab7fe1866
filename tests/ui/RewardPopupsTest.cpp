// The reward popups on a loaded level: the rewards popup's stages, its video doubling and the
// video answering late; the chest-found popup's open, bag and claim paths; the fame counter;
// and the game opening them where a dig finds a chest, the experience reaches a level and the
// fame changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiView.h"
#include "frame/services/ads/IAdManager.h"
#include "frame/services/ServiceTable.h"
#include "actors/ActorsUi.h"
#include "gamestate/commands/GameUi.h"
#include "gamestate/commands/level/ILevelCommandNeighbours.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Components/StateMachineComponent.h"
#include "ui/Popups/ChestFoundPopup/ChestFoundPopupBehaviour.h"
#include "ui/Popups/FamePopupBehaviour.h"
#include "ui/Popups/MaterialRewardWithGlowElementBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/RewardsPopup.h"
#include "ui/Popups/TreasureHouse/TreasureChestElementBehaviour.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace {

using namespace UI::Popups;
using Definition::MaterialPair;
using Cause = RewardsPopupConfig::RewardCause;

// A rewarded-video service whose answer the test chooses; a held answer waits for Answer().
class FakeAds : public IAdManager {
public:
    // None reports no video as available. Rewards and Fails answer from within ShowRewardedVideo,
    // and Holds only stores the two callbacks, which a test then calls itself.
    enum class Mode { None, Rewards, Fails, Holds };
    Mode mode = Mode::None;
    std::vector<std::string> placements;
    std::function<void()> heldRewarded;
    std::function<void(const std::string&)> heldFailed;

    void Init() override {}
    bool IsRewardedVideoAvailable() const override { return mode != Mode::None; }
    // The placement is noted before the mode is looked at, so a request that fails counts too. A
    // held request overwrites the callbacks of the one before it, so only the latest can be
    // answered.
    void ShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded,
                           std::function<void(const std::string&)> onFailed) override {
        placements.push_back(placement);
        // The answer runs inside the button's click, which lets the tests check its effects right
        // after Click without stepping the game.
        if (mode == Mode::Rewards) return onRewarded();
        if (mode == Mode::Fails) return onFailed("no fill");
        heldRewarded = std::move(onRewarded);
        heldFailed = std::move(onFailed);
    }
    void OnPauseChanged(bool) override {}
    void Dispose() override {}
};

class RewardPopupsTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PlayFirstLevel();
        // A fatal failure in PlayFirstLevel only leaves that helper, so it has to be checked here
        // before going on without a level.
        if (HasFatalFailure()) return;
        AppContext::AdManager = &ads;
    }
    void TearDown() override {
        // AdManager holds the address of a member of this test object, so it is cleared before the
        // object goes away, and before the base fixture takes the game down.
        AppContext::AdManager = nullptr;
        GameFlowTest::TearDown();
    }

    static Model::Player::PlayerModel& Player() { return *AppContext::Models->PlayerModel; }
    static double Count(int id) { return Player().GetMaterialCountInInventory(id); }
    // Constructing the command carries it out, so its effects, including popups it opens, can be
    // checked on the next line.
    static void Give(int id, int amount) { Commands::Material::MaterialsAddCommand give({{id, amount}}); }

    // An empty level starts the popup at its rewards, any other at its level-up stage. The result
    // is null when the manager has no popup to give. Two calls in a row give two separate copies,
    // which the test of the tutorial's taps relies on.
    static RewardsPopup* OpenRewards(std::vector<MaterialPair> rewards, bool video, Cause cause, std::string level = "",
                                     std::string title = "Title") {
        auto* popup = PopupManager::GetPopup<RewardsPopup>();
        if (popup != nullptr)
            popup->Init(std::make_shared<RewardsPopupConfig>(std::move(title), std::move(rewards), video, cause, std::move(level)));
        return popup;
    }
    // The chest itself is not granted here. Opening spends one of the chest's material, so the
    // caller puts it into the inventory first.
    static ChestFoundPopupBehaviour* OpenChest(int chestId, bool random = false) {
        auto* popup = PopupManager::GetPopup<ChestFoundPopupBehaviour>();
        if (popup != nullptr)
            popup->Init(std::make_shared<ChestFoundPopupConfig>(AppContext::Definitions->GetChestDefinition(chestId), random));
        return popup;
    }
    template <class T>
    static std::vector<T*> Opened() {
        // A closed popup stays around while it hides and is destroyed some steps later, so the
        // search can still find it. IsOpen leaves such copies out.
        std::vector<T*> open;
        for (T* popup : Engine::SceneManager::FindObjectsOfType<T>())
            if (popup->IsOpen()) open.push_back(popup);
        return open;
    }
    // The amount texts of the reward elements under a root, in order.
    static std::vector<std::string> Amounts(Engine::RectTransform* root) {
        // Only direct children are looked at, and those without a reward element are skipped. The
        // texts are what the player sees, so a doubled reward is checked as shown and not as
        // stored.
        std::vector<std::string> amounts;
        for (Engine::Transform* child : root->transform()->Children())
            if (auto* element = child->gameObject()->GetComponent<MaterialRewardWithGlowElementBehaviour>())
                amounts.push_back(element->MaterialInfo->ProgressText->text);
        return amounts;
    }
    // Null counts as inactive. An expected true therefore also proves that the reference is set,
    // while an expected false passes for an unset one as well.
    static bool Active(Engine::Component* c) { return c != nullptr && c->gameObject()->activeSelf(); }
    // The click goes through the button itself, so a button that is not interactable swallows it.
    // The tests of a second tap and of an unpaid lock depend on that.
    static void Click(const Engine::Handle<UI::SharedComponents::BuyButtonBehaviour>& button) { button->Button->Click(); }
    static bool Enabled(const Engine::Handle<UI::SharedComponents::BuyButtonBehaviour>& button) {
        return button->Button->interactable;
    }
    // The division is cut to whole steps and two are added, so the time run is not short of what
    // was asked. At a delta of 0.02, 1.5 seconds become 75 + 2 = 77 steps. Leave room for the
    // extra steps when checking that something has not happened yet.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Engine::Runtime::FixedDelta()) + 2); }

    // Each test gets a fresh fixture object, so the mode starts as None and no placements are
    // carried over from another test.
    FakeAds ads;
};

// Material 5 is the fame. The popup drops it from its list but keeps the order of the rest, and a
// level, when given, puts a timed stage before the rewards.
TEST_F(RewardPopupsTest, TheRewardsListLeavesFameOutAndTheLevelUpStageComesFirst) {
    struct Case {
        std::vector<MaterialPair> rewards;
        std::string level;
        std::vector<std::string> amounts;
    };
    // The first case drops the middle pair and shows 5 and 30. The second holds nothing but fame,
    // so its list is empty, yet the popup still opens and can be collected. The third has a level
    // and goes through both stages.
    for (const Case& c : {Case{{{2, 5}, {5, 10}, {100, 30}}, "", {"5", "30"}}, Case{{{5, 10}}, "", {}},
                          Case{{{3, 20}}, "4", {"20"}}}) {
        SCOPED_TRACE(c.level + " " + std::to_string(c.rewards.size()));
        RewardsPopup* popup = OpenRewards(c.rewards, false, Cause::Other, c.level);
        ASSERT_NE(popup, nullptr);
        Step();
        EXPECT_EQ(Amounts(popup->RewardElementsRoot.Get()), c.amounts);
        EXPECT_EQ(popup->TitleText->text, "Title");
        EXPECT_FALSE(Active(popup->CollectVideoRewardButton.Get()));
        if (c.level.empty()) {
            EXPECT_EQ(popup->GetState(), RewardsPopup::State::Rewards);
            EXPECT_FALSE(Active(popup->LevelText.Get()));
            EXPECT_TRUE(Active(popup->CollectButton.Get()));
        } else {
            EXPECT_EQ(popup->GetState(), RewardsPopup::State::LevelUp);
            EXPECT_EQ(popup->LevelText->text, c.level);
            EXPECT_FALSE(Active(popup->CollectButton.Get())) << "no collect button while the level shows";
            // The two waits close in on the 2 second limit from both sides: 1.5 seconds must not
            // be enough, and 1.5 + 0.6 = 2.1 must be.
            StepSeconds(1.5f);
            EXPECT_EQ(popup->GetState(), RewardsPopup::State::LevelUp);
            StepSeconds(0.6f);
            EXPECT_EQ(popup->GetState(), RewardsPopup::State::Rewards) << "the rewards after 2 seconds";
            EXPECT_TRUE(Active(popup->CollectButton.Get()));
        }
        EXPECT_EQ(popup->CollectButton->TextInfo->text, "Great!");
        Click(popup->CollectButton);
        EXPECT_FALSE(popup->IsOpen());
        // Gives the closed copy time to hide and go away before the next case opens its own.
        Step(20);
    }
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 0);

    // A tap during the level-up stage shows the rewards; the next one closes.
    RewardsPopup* popup = OpenRewards({{3, 20}}, false, Cause::Other, "2");
    // The same call does two things depending on the stage. Here it cuts the level-up wait short,
    // and no step runs before the stage is checked, so the change happens in the call itself.
    RewardsPopup::TUTORIAL_CLICK_ON_CLAIM();
    EXPECT_EQ(popup->GetState(), RewardsPopup::State::Rewards);
    EXPECT_TRUE(popup->IsOpen());
    RewardsPopup::TUTORIAL_CLICK_ON_CLAIM();
    EXPECT_FALSE(popup->IsOpen());
}

// The first half of a doubled reward is in the inventory before the popup opens. The video adds
// the same amounts once more, while the popup that follows shows the sum of both.
TEST_F(RewardPopupsTest, AWatchedVideoGrantsTheNonFameRewardsOnceMoreAndShowsThemDoubled) {
    struct Case {
        Cause cause;
        FakeAds::Mode mode;
        std::string placement;  // empty: no video asked for
        bool granted;
    };
    // With no video available the click grants at once and no placement is recorded. Other has no
    // placement of its own: it asks for LocationCompleted and logs one error, which the check on
    // the errors counts.
    const Case cases[] = {
        {Cause::QuestCompleted, FakeAds::Mode::None, "", true},
        {Cause::QuestCompleted, FakeAds::Mode::Rewards, "QuestCompleted", true},
        {Cause::QuestlineCompleted, FakeAds::Mode::Rewards, "QuestlineCompleted", true},
        {Cause::TreasureChest, FakeAds::Mode::Rewards, "TreasureChest", true},
        {Cause::LocationCompleted, FakeAds::Mode::Fails, "LocationCompleted", false},
        {Cause::Other, FakeAds::Mode::Rewards, "LocationCompleted", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cause));
        ads.mode = c.mode;
        ads.placements.clear();
        // Emptied for each case, so the error count further down covers this case's click alone.
        errors.clear();
        // The opener credits the rewards first (the fame left out here: it opens its own popup).
        const std::vector<MaterialPair> rewards{{2, 5}, {5, 7}, {100, 30}};
        Commands::Material::MaterialsAddCommand credit({{2, 5}, {100, 30}});
        // Read after the opener's credit, so that the later differences of 5 and 30 measure what
        // the video paid and nothing else.
        const double gems = Count(2), fame = Count(5), coins = Count(100);
        int closed = 0;
        auto* popup = PopupManager::GetPopup<RewardsPopup>();
        auto config = std::make_shared<RewardsPopupConfig>("Quest Complete", rewards, true, c.cause, "");
        config->OnClose = [&] { ++closed; };
        popup->Init(config);
        ASSERT_TRUE(Active(popup->CollectVideoRewardButton.Get()));
        EXPECT_EQ(popup->CollectVideoRewardButton->StateMachine->GetState(), "VideoReward2x");

        Click(popup->CollectVideoRewardButton);
        EXPECT_EQ(ads.placements, c.placement.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.placement});
        EXPECT_EQ(errors.size(), c.cause == Cause::Other ? 1u : 0u);
        // Exactly one popup is open either way: the doubled one after a grant, since the first
        // closes itself, or the first one after a failure.
        const auto open = Opened<RewardsPopup>();
        if (c.granted) {
            EXPECT_EQ(Count(2), gems + 5);
            EXPECT_EQ(Count(100), coins + 30);
            EXPECT_EQ(Count(5), fame) << "fame is never doubled";
            EXPECT_FALSE(popup->IsOpen());
            EXPECT_EQ(closed, 1);
            ASSERT_EQ(open.size(), 1u);
            RewardsPopup* doubled = open.front();
            // The doubled popup has no title and no video of its own, so a reward cannot be
            // doubled a second time. The chest video test picks it out by that empty title.
            EXPECT_EQ(doubled->Config()->Title, "");
            EXPECT_FALSE(doubled->Config()->HasVideoReward);
            EXPECT_EQ(doubled->Config()->Cause, c.cause);
            // The texts are 2 x 5 = 10 and 2 x 30 = 60, although the inventory grew by just 5 and
            // 30 on this click. The 7 fame in the config does not show up.
            EXPECT_EQ(Amounts(doubled->RewardElementsRoot.Get()), (std::vector<std::string>{"10", "60"}));
            EXPECT_FALSE(Active(doubled->CollectVideoRewardButton.Get()));
            doubled->ClosePopup();
        } else {
            EXPECT_EQ(Count(2), gems);
            EXPECT_TRUE(popup->IsOpen()) << "a failed video leaves the popup open";
            // The click disabled the button, so a failure has to enable it again for another try.
            EXPECT_TRUE(Enabled(popup->CollectVideoRewardButton));
            ASSERT_EQ(open.size(), 1u);
            popup->ClosePopup();
        }
        Step(20);
        EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 0);
    }
}

// The video's answer may come when its popup is closed but still hiding, or when it has been
// destroyed. The reward is owed in both cases, but the popup may not be closed or touched again.
TEST_F(RewardPopupsTest, AVideoThatAnswersAfterItsPopupClosedOrWentAwayStillPaysOnceAndClosesNothingTwice) {
    ads.mode = FakeAds::Mode::Holds;
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        const double gems = Count(2);
        int closed = 0;
        auto* popup = PopupManager::GetPopup<RewardsPopup>();
        auto config = std::make_shared<RewardsPopupConfig>("", std::vector<MaterialPair>{{2, 4}}, true, Cause::QuestCompleted, "");
        config->OnClose = [&] { ++closed; };
        popup->Init(config);
        // The handle turns empty once the popup is destroyed, while the plain pointer would
        // dangle. In the destroyed round the pointer is therefore not used after the 20 steps.
        const Engine::Handle<RewardsPopup> handle(popup);
        Click(popup->CollectVideoRewardButton);
        EXPECT_FALSE(Enabled(popup->CollectVideoRewardButton)) << "disabled while the video shows";
        Click(popup->CollectVideoRewardButton);
        // The placements are not cleared between the rounds, so the count goes from 1 to 2. The
        // second tap of each round adds nothing.
        EXPECT_EQ(ads.placements.size(), destroyed ? 2u : 1u) << "one video per opening";

        // Closed by its close button while the video shows.
        popup->CloseButtons.front()->Click();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 0);
        if (destroyed) {
            Step(20);
            ASSERT_FALSE(handle) << "the closed copy is gone after its hide";
        }
        // Called in place of the ad service, this is the moment the watched video reports back,
        // long after the popup's own OnClose has run.
        ads.heldRewarded();
        EXPECT_EQ(Count(2), gems + 4) << "the watched video pays";
        EXPECT_EQ(closed, 1) << "the closed popup is not closed again";
        const auto open = Opened<RewardsPopup>();
        ASSERT_EQ(open.size(), 1u);
        // One payment of 4 from the video, shown as 2 x 4 = 8.
        EXPECT_EQ(Amounts(open.front()->RewardElementsRoot.Get()), (std::vector<std::string>{"8"}));
        EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 1);
        open.front()->ClosePopup();
        Step(20);
    }

    // A failure after the copy is gone changes nothing.
    auto* popup = OpenRewards({{2, 4}}, true, Cause::QuestCompleted);
    Click(popup->CollectVideoRewardButton);
    popup->ClosePopup();
    Step(20);
    const double gems = Count(2);
    // This callback belongs to the request just above, as each held request replaces the stored
    // pair. It has no popup left to enable and nothing to pay.
    ads.heldFailed("closed");
    EXPECT_EQ(Count(2), gems);
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 0);
}

// Instance names the copy opened last, and closing any copy clears it, even when another is still
// open. A tutorial tap then does nothing, where it might otherwise reach a popup it was not meant
// for.
TEST_F(RewardPopupsTest, TheTutorialsTapsReachTheCopyOpenedLastAndNoneOnceEitherClosed) {
    RewardsPopup* first = OpenRewards({{2, 1}}, false, Cause::Other);
    RewardsPopup* second = OpenRewards({{2, 1}}, false, Cause::Other);
    EXPECT_EQ(RewardsPopup::Instance(), second);
    first->ClosePopup();
    EXPECT_EQ(RewardsPopup::Instance(), nullptr);
    // With no instance the call has to return quietly, which leaves the second copy open.
    RewardsPopup::TUTORIAL_CLICK_ON_CLAIM();
    EXPECT_TRUE(second->IsOpen());
    second->ClosePopup();

    // Material 5000 pays the lock of chest 3. With two held, an unpaid lock cannot be the reason
    // why copy a stays shut.
    Give(5000, 2);
    Give(601, 2);
    Player().FinishedTutorialId(TutorialId::TUTORIAL_CHEST_FOUND);  // its steps would tap them too
    ChestFoundPopupBehaviour* a = OpenChest(3);
    ChestFoundPopupBehaviour* b = OpenChest(3);
    EXPECT_EQ(ChestFoundPopupBehaviour::Instance(), b);
    ChestFoundPopupBehaviour::TUTORIAL_CLICK_ON_OPEN_CHEST();
    EXPECT_TRUE(b->IsChestOpened());
    EXPECT_FALSE(a->IsChestOpened());
    // Copy a is not the current instance, yet closing it clears the instance. The claim and take
    // taps below therefore miss b, which stays open.
    a->ClosePopup();
    ChestFoundPopupBehaviour::TUTORIAL_CLICK_ON_CLAIM();
    ChestFoundPopupBehaviour::TUTORIAL_CLICK_ON_TAKE_CHEST();
    EXPECT_TRUE(b->IsOpen());
    b->ClosePopup();
    Step(20);
    ChestFoundPopupBehaviour::TUTORIAL_CLICK_ON_OPEN_CHEST();  // the copies are gone
}

// Each row puts the chest into the inventory, opens its popup and taps one button. Opening spends
// the chest and its key and pays the content, while the bag spends nothing.
TEST_F(RewardPopupsTest, AFoundChestOpensForItsLockOrGoesIntoTheBag) {
    struct Case {
        int chest;
        int keys;           // material 5000 held before
        bool tutorialDone;  // the chest tutorial
        bool open;          // Open tapped (else "Put to bag")
        bool openEnabled;
    };
    const Case cases[] = {
        {1, 0, false, true, true},   // no lock
        {3, 0, false, true, false},  // a lock the player cannot pay
        {3, 1, false, true, true},
        {3, 1, false, false, true},
        {3, 1, true, true, true},
    };
    for (const Case& c : cases) {
        // Packs the row into one number for the failure message: 311 is chest 3 with 1 key and the
        // tutorial done.
        SCOPED_TRACE(c.chest * 100 + c.keys * 10 + c.tutorialDone);
        const auto& chest = AppContext::Definitions->GetChestDefinition(c.chest);
        // Adds the difference to reach exactly the row's number of keys, whatever the row before
        // left. A key spent by opening gives 1 - 0 = 1, and one kept by the bag gives 1 - 1 = 0.
        Player().AddMaterialToInventory(5000, static_cast<float>(c.keys - Count(5000)), true, true);
        ASSERT_EQ(Count(5000), c.keys);
        // The finished mark stays on the player for the rest of the test, so the row that sets it
        // has to come last.
        if (c.tutorialDone) Player().FinishedTutorialId(TutorialId::TUTORIAL_CHEST_FOUND);
        Give(chest.MaterialId, 1);  // the dig's loot
        // Counted after the dig's loot is added, so an opened chest leaves one fewer and a bagged
        // one leaves the number as it is.
        const double chests = Count(chest.MaterialId), keys = Count(5000);
        const MaterialPair firstContent = chest.Content.front();
        const double content = Count(firstContent.Id);
        ChestFoundPopupBehaviour* popup = OpenChest(c.chest);
        ASSERT_NE(popup, nullptr);
        // The rows before the last start the tutorial anew each time, because ending it with
        // DeinitTutorial does not mark it as finished.
        EXPECT_EQ(UI::Tutorial::TutorialScreen::CurrentTutorialId(),
                  c.tutorialDone ? TutorialId::NONE : TutorialId::TUTORIAL_CHEST_FOUND);
        // The buttons are tapped here, not by the tutorial's steps.
        if (auto* tutorial = UI::Tutorial::TutorialScreen::Instance()) tutorial->DeinitTutorial();
        EXPECT_EQ(Amounts(popup->MaterialsRoot.Get()).size(), chest.Content.size());
        ASSERT_NE(popup->ChestElement(), nullptr);
        EXPECT_FALSE(Active(popup->ChestElement()->CountText.Get()));
        EXPECT_EQ(Enabled(popup->OpenChestButton), c.openEnabled);
        EXPECT_TRUE(Enabled(popup->TakeChestButton));
        EXPECT_EQ(popup->TakeChestButton->TextInfo->text, "Put to bag");
        // Two kinds of row end here: the player chose the bag, or the lock could not be paid. For
        // the second, both the button and the tutorial's direct call must leave the chest shut
        // before the bag is tried.
        if (!c.open || !c.openEnabled) {
            if (!c.openEnabled) {
                Click(popup->OpenChestButton);
                ChestFoundPopupBehaviour::TUTORIAL_CLICK_ON_OPEN_CHEST();
                EXPECT_FALSE(popup->IsChestOpened()) << "a lock that is not paid keeps the chest shut";
            }
            Click(popup->TakeChestButton);
            EXPECT_FALSE(popup->IsOpen());
            EXPECT_EQ(Count(chest.MaterialId), chests) << "the chest stays in the bag";
            EXPECT_EQ(Count(5000), keys);
            Step(20);
            continue;
        }
        Click(popup->OpenChestButton);
        EXPECT_TRUE(popup->IsChestOpened());
        EXPECT_EQ(Count(chest.MaterialId), chests - 1);
        // A chest with a lock costs one key here, and one without costs none.
        EXPECT_EQ(Count(5000), keys - (chest.Lock.empty() ? 0 : 1));
        // The content is paid when the chest opens, not when it is claimed. Claim only closes the
        // popup, so closing it some other way loses nothing.
        EXPECT_EQ(Count(firstContent.Id), content + firstContent.Amount);
        // Both buttons go dead at once, so the chest cannot be opened twice or put away after it
        // has paid.
        EXPECT_FALSE(Enabled(popup->OpenChestButton));
        EXPECT_FALSE(Enabled(popup->TakeChestButton));
        EXPECT_FALSE(popup->ChestElement()->ChestAnimatedGraphic->freeze) << "the chest plays its opening";
        // The popup changes from the open-or-take views to the reward views after the chest's
        // opening, so the views are checked only after this wait.
        StepSeconds(0.8f);
        EXPECT_FALSE(popup->OpenOrTakeViews.front()->isVisible());
        EXPECT_TRUE(popup->RewardViews.front()->isVisible());
        // The tutorial was ended above without being finished, and the video is still withheld.
        // The finished mark is what brings the button back.
        EXPECT_EQ(Active(popup->CollectVideoRewardButton.Get()), c.tutorialDone) << "no video on the first chest";
        EXPECT_EQ(popup->ClaimRewardButton->TextInfo->text, "Claim");
        Click(popup->ClaimRewardButton);
        EXPECT_FALSE(popup->IsOpen());
        Step(20);
    }
    EXPECT_TRUE(Opened<ChestFoundPopupBehaviour>().empty());
}

// The packaged chest tutorial opens and claims the first chest for the player, one Next each,
// its panel over the popup (whose shade takes every tap under it) and taking its taps; the video shows on no chest found while
// it runs, and a second chest starts it no more.
TEST_F(RewardPopupsTest, TheFirstChestStartsTheChestTutorialWhoseStepsOpenAndClaimIt) {
    using UI::Tutorial::TutorialScreen;
    const auto& chest = AppContext::Definitions->GetChestDefinition(1);
    ASSERT_TRUE(chest.Lock.empty());
    const MaterialPair firstContent = chest.Content.front();
    Give(chest.MaterialId, 1);
    const double content = Count(firstContent.Id);
    // The tutorial's panel moves over the popup while it runs. Its parent and place are noted
    // before that, to check later that it went back to both.
    Engine::Transform* screens = TutorialScreen::Instance()->transform()->parent();
    const int place = TutorialScreen::Instance()->transform()->GetSiblingIndex();
    ChestFoundPopupBehaviour* popup = OpenChest(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(TutorialScreen::CurrentTutorialId(), TutorialId::TUTORIAL_CHEST_FOUND);
    TutorialScreen* tutorial = TutorialScreen::Instance();
    EXPECT_TRUE(popup->IsOpen()) << "the chest popup is not one a tutorial closes";
    EXPECT_FALSE(popup->IsChestOpened());

    Step(10);  // shown
    // The first tap is fed as a real pointer press at the button's place on the screen. It arrives
    // only if the panel lies above the popup and takes input, which a direct call to the button
    // would not show.
    const Engine::Rect next = *Engine::ScreenRectOf(*tutorial->NextButton->GetComponent<Engine::RectTransform>());
    Engine::Input::FeedPointerPress(next.center());
    // Press and release each get a step of their own, so the input is handled as two events.
    Step();
    Engine::Input::FeedPointerRelease(next.center());
    Step();
    EXPECT_TRUE(popup->IsChestOpened());
    EXPECT_EQ(Count(firstContent.Id), content + firstContent.Amount);
    StepSeconds(0.8f);
    EXPECT_TRUE(popup->RewardViews.front()->isVisible());
    EXPECT_FALSE(Active(popup->CollectVideoRewardButton.Get())) << "no video while the tutorial runs";
    EXPECT_TRUE(TutorialScreen::IsAnyTutorialActive());

    // Called directly, since the pointer path is proven above. This second Next claims the reward,
    // closes the popup and ends the tutorial.
    tutorial->ClickOnNextButton();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(TutorialScreen::IsAnyTutorialActive());
    // No lock on saving may outlive the tutorial, or later progress would not be saved.
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
    EXPECT_TRUE(Player().IsTutorialIdFinished(TutorialId::TUTORIAL_CHEST_FOUND));
    EXPECT_EQ(tutorial->transform()->parent(), screens) << "back among the screens, whose order counts on it";
    EXPECT_EQ(tutorial->transform()->GetSiblingIndex(), place);
    Step(20);

    Give(chest.MaterialId, 1);
    ChestFoundPopupBehaviour* second = OpenChest(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TutorialScreen::CurrentTutorialId(), TutorialId::NONE);
    second->ClosePopup();
}

// Without a video, with one that answers at once and with one that answers late, the outcome has
// to be the same: the content paid once more and one untitled popup with the doubled amounts.
TEST_F(RewardPopupsTest, AChestsVideoGrantsItsContentOnceMoreAndShowsItDoubledWithoutFame) {
    Player().FinishedTutorialId(TutorialId::TUTORIAL_CHEST_FOUND);
    // Held: the video answers after the popup was closed and its copy is gone.
    for (const FakeAds::Mode mode : {FakeAds::Mode::None, FakeAds::Mode::Rewards, FakeAds::Mode::Holds}) {
        ads.mode = mode;
        ads.placements.clear();
        Give(600, 1);
        ChestFoundPopupBehaviour* popup = OpenChest(1, true);
        Click(popup->OpenChestButton);
        StepSeconds(0.8f);
        // Read after the chest has opened and paid its content, so the 50 and 3 checked below come
        // from the video alone.
        const double coins = Count(100), stones = Count(200);
        Click(popup->CollectVideoRewardButton);
        EXPECT_EQ(ads.placements, mode == FakeAds::Mode::None ? std::vector<std::string>{}
                                                               : std::vector<std::string>{"TreasureChest"});
        if (mode == FakeAds::Mode::Holds) {
            EXPECT_EQ(Count(100), coins) << "nothing before the video answers";
            // Closing the popup does not call off the video. Its reward is still paid when the
            // answer comes, without the popup.
            popup->CloseButtons.front()->Click();
            Step(20);
            ads.heldRewarded();
        }
        EXPECT_EQ(Count(100), coins + 50);
        EXPECT_EQ(Count(200), stones + 3);
        EXPECT_TRUE(Opened<ChestFoundPopupBehaviour>().empty());
        // The chest's coins may finish a quest, whose own popup opens too.
        std::vector<RewardsPopup*> open;
        for (RewardsPopup* rewards : Opened<RewardsPopup>())
            if (rewards->Config()->Title.empty()) open.push_back(rewards);
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open.front()->Config()->Cause, Cause::Other);
        // Twice the content: 2 x 50 = 100, 2 x 3 = 6 and 2 x 5 = 10. Fame in the chest gets no
        // entry.
        EXPECT_EQ(Amounts(open.front()->RewardElementsRoot.Get()), (std::vector<std::string>{"100", "6", "10"}));
        open.front()->ClosePopup();
        Step(20);
    }
}

// The counter starts from the fame the player last saw, not from the amount before the change.
// With no such amount stored it has nothing to count and shows the current fame.
TEST_F(RewardPopupsTest, AFameChangeOpensTheCounterWhichCountsFromTheFameLastSeen) {
    // Never marked seen: it starts at the current fame and does not move.
    Give(5, 12);
    auto open = Opened<FamePopupBehaviour>();
    ASSERT_EQ(open.size(), 1u) << "a fame change opens the fame popup";
    const int first = static_cast<int>(Count(5));
    EXPECT_EQ(open.front()->FameText->text, std::to_string(first));
    // Longer than the 2.1 seconds the second counter needs to finish, so a count that did run
    // would be noticed here.
    StepSeconds(2.5f);
    EXPECT_EQ(open.front()->VisibleValue(), first);
    open.front()->ClosePopup();
    Step(20);

    // Seen at that amount, then more: it counts up after its delay.
    Give(5, 30);
    open = Opened<FamePopupBehaviour>();
    ASSERT_EQ(open.size(), 1u);
    FamePopupBehaviour* counter = open.front();
    // The inventory already holds first + 30, but the counter still starts at the amount seen in
    // the popup before.
    EXPECT_EQ(counter->VisibleValue(), first);
    // Still within the delay at 0.9 seconds. The next wait brings the total to 2.1, by which time
    // the count has reached its end.
    StepSeconds(0.9f);
    EXPECT_EQ(counter->VisibleValue(), first);
    StepSeconds(1.2f);
    EXPECT_EQ(counter->VisibleValue(), first + 30);
    EXPECT_EQ(counter->FameText->text, std::to_string(first + 30));
}

// The popups are opened through the services and commands the game itself uses, not through the
// helpers above, so this checks that the calls pass on the right chest, cause, title and level.
TEST_F(RewardPopupsTest, TheGameOpensTheChestPopupForADigsChestTheLevelUpForEnoughExperienceAndALocationsRewards) {
    Player().FinishedTutorialId(TutorialId::TUTORIAL_CHEST_FOUND);  // its run would hold the rewards back
    const auto& chest = AppContext::Definitions->GetChestDefinition(1);
    Give(chest.MaterialId, 1);
    Service<Game::Level::Actors::IActorsUi>().OpenChestFoundPopup(chest, false);
    const auto chests = Opened<ChestFoundPopupBehaviour>();
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(chests.front()->ChestId(), 1);
    EXPECT_FALSE(chests.front()->Config()->RandomlyGenerated);
    chests.front()->ClosePopup();

    const int level = static_cast<int>(Player().GetLevel());
    const auto& record = AppContext::Definitions->GetPlayerLevelDefinitionByLevel(level);
    // Material 1 is the experience. The whole requirement is given on top of what the player
    // holds, so the next level is reached, and the grant itself opens the popup.
    Give(1, record.XpReq);
    const auto open = Opened<RewardsPopup>();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open.front()->Config()->Title, "LEVEL UP");
    EXPECT_EQ(open.front()->Config()->Level, std::to_string(level + 1));
    EXPECT_EQ(open.front()->GetState(), RewardsPopup::State::LevelUp);
    // The popup's list is without fame and the record's is complete, so the sizes agree only while
    // this level's rewards contain no fame.
    EXPECT_EQ(open.front()->RewardsWithoutFame().size(), record.Rewards.size());
    open.front()->ClosePopup();

    // A dig that completes a location shows its rewards with the video button.
    Service<Commands::Level::ILevelCommandNeighbours>().OpenRewardsPopup("Location completed!", {{2, 5}, {100, 50}}, true,
                                                                         Commands::RewardsPopupCause::LocationCompleted, "");
    const auto location = Opened<RewardsPopup>();
    ASSERT_EQ(location.size(), 1u);
    EXPECT_EQ(location.front()->Config()->Cause, Cause::LocationCompleted);
    // The ad service is in None mode here and the button shows all the same: it follows the
    // config's flag, not whether a video is available.
    EXPECT_TRUE(Active(location.front()->CollectVideoRewardButton.Get()));
}

}  // namespace
