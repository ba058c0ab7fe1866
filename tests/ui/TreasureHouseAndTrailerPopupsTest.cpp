// The camp's two spending popups over the first level: the treasure house's pages (found chests
// first, then a chest drawn for each unit without one), opening a chest, a lock the player
// cannot pay and the special-offer teaser; the trailer popup's start index, its category marks
// and its decoration buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Components/SnapScrollVerticalBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/RewardsPopup.h"
#include "ui/Popups/Shop/ShopPopupBehaviour.h"
#include "ui/Popups/Trailer/TrailerCategoryItem.h"
#include "ui/Popups/Trailer/TrailerDecorationItem.h"
#include "ui/Popups/Trailer/TrailerPopup.h"
#include "ui/Popups/Trailer/TrailerPopupConfig.h"
#include "ui/Popups/TreasureHouse/TreasureChestElementBehaviour.h"
#include "ui/Popups/TreasureHouse/TreasureHousePopupBehaviour.h"
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace {
namespace treasure_trailer_test {

using namespace UI::Popups;
using Definition::Camp::CampTrailerDecorationType;
using ThreasureHousePopup::TreasureHousePopupBehaviour;
using TrailerPopup::TrailerCategoryItem;
using TrailerPopup::TrailerDecorationItem;
using TrailerPopupClass = TrailerPopup::TrailerPopup;

// Packaged data: chests 1 and 2 are of material 600 without a lock, chest 3 of material 601
// locked by one 5000. Trailer levels need fame 0, 30, 80, 160.
constexpr int PLAIN_CHESTS = 600, LOCKED_CHESTS = 601, LOCK_KEY = 5000, FAME = 5, GEMS = 2;

// Sets up the player's chests, materials and trailer directly in the models, opens a popup over
// the running level and reads its public parts. The tests with case tables reset what they depend
// on at the start of each round, because the player carries over from one case to the next.
class CampPopupsTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PlayFirstLevel();
    }

    static Model::Player::PlayerModel& Player() { return *AppContext::Models->PlayerModel; }
    static Model::Camp::CampModel& Camp() { return *AppContext::Models->CampModel; }
    static double Count(int id) { return Player().GetMaterialCountInInventory(id); }
    static void Give(int id, double amount) { Player().AddMaterialToInventory(id, static_cast<float>(amount), false, false); }
    // Adds the difference, which is negative when the player already has more than wanted.
    static void SetCount(int id, double amount) { Give(id, amount - Count(id)); }
    // A missing component counts as not shown, so a test can ask without checking the pointer
    // first.
    static bool Shown(const Engine::Component* c) { return c != nullptr && c->gameObject()->activeSelf(); }
    static bool Enabled(const UI::SharedComponents::BuyButtonBehaviour* b) { return b->Button->interactable; }

    TreasureHousePopupBehaviour* OpenTreasureHouse() {
        auto* popup = PopupManager::GetPopup<TreasureHousePopupBehaviour>();
        if (popup == nullptr) return nullptr;
        popup->Init(std::make_shared<PopupConfig>());
        Step(2);  // the frame selects page 0 at the end of the opening frame
        return popup;
    }
    TrailerPopupClass* OpenTrailer(int trailerId) {
        auto* popup = PopupManager::GetPopup<TrailerPopupClass>();
        if (popup == nullptr) return nullptr;
        auto config = std::make_shared<TrailerPopup::TrailerPopupConfig>();
        config->TrailerId = trailerId;
        popup->Init(config);
        // One frame, so the popup has run once before a test looks at its scroll target and items.
        Step();
        return popup;
    }
    static void ClearChests() {
        // Adding the negative of the whole count leaves zero, including any part of a unit from an
        // earlier case.
        for (int id : {PLAIN_CHESTS, LOCKED_CHESTS}) Give(id, -Count(id));
        // Copied first, since RemoveChest changes the player's list while this loop runs over it.
        const std::vector<std::int32_t> found = Player().GetChests();
        for (std::int32_t id : found) Player().RemoveChest(id);
    }
    template <class T>
    static bool AnyOpen() {
        // Closed popups may still exist while they hide, so the open flag decides and not the mere
        // presence of an object.
        for (T* popup : Engine::SceneManager::FindObjectsOfType<T>())
            if (popup->IsOpen()) return true;
        return false;
    }
    static void SetTrailer(int trailerId, int level, double fame) {
        // The level is written straight into the model, so no upgrade runs: no fame is checked and
        // no level rewards are given that would upset later counts.
        Camp().GetCampTrailer(trailerId)->Level = level;
        Give(FAME, fame - Player().GetFame());
    }
    static const TrailerCategoryItem* Category(TrailerPopupClass* popup, CampTrailerDecorationType type) {
        for (const auto& item : popup->TrailerCategoryItems)
            if (item->DecorationType == type) return item.Get();
        return nullptr;
    }
};

using Page = std::tuple<int, int, bool>;  // material, chest, drawn at random

// Reduces the popup's chests to the three values the cases compare. The amount is left out and
// checked on its own.
std::vector<Page> PagesOf(const TreasureHousePopupBehaviour& popup) {
    std::vector<Page> pages;
    for (const auto& chest : popup.Chests()) pages.emplace_back(chest.MaterialId, chest.ChestId, chest.IsRandom);
    return pages;
}

TEST_F(CampPopupsTest, EachChestUnitGetsAPageTheFoundChestsFirstInIdOrderThenOneDrawnForItsMaterial) {
    // Stands in the expected pages where the draw decides the chest. It is negative, so it cannot
    // be mistaken for one of the packaged chest ids.
    constexpr int DRAWN = -1;  // any chest of the page's material
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> inventory;  // in inventory order
        std::vector<int> found;
        std::vector<Page> pages;
    };
    // In the first case 3 units are held and chests 2 and 1 were found: the pages are 1, 2 and
    // then one drawn. With 2.7 units there are two pages, and both draws give chest 3, the one
    // chest of that material. Finding a chest is not enough for a page: a unit of its material
    // must be held as well.
    const Case cases[] = {
        {"three units, two found out of order", {{PLAIN_CHESTS, 3}}, {2, 1},
         {{PLAIN_CHESTS, 1, false}, {PLAIN_CHESTS, 2, false}, {PLAIN_CHESTS, DRAWN, true}}},
        {"found chests go to the material they are of", {{PLAIN_CHESTS, 1}, {LOCKED_CHESTS, 1}}, {3},
         {{PLAIN_CHESTS, DRAWN, true}, {LOCKED_CHESTS, 3, false}}},
        {"a part of a unit is no unit", {{LOCKED_CHESTS, 2.7}}, {}, {{LOCKED_CHESTS, 3, true}, {LOCKED_CHESTS, 3, true}}},
        {"a found chest whose material is not held has no page", {{PLAIN_CHESTS, 1}}, {3}, {{PLAIN_CHESTS, DRAWN, true}}},
        {"no chest materials", {{GEMS, 40}}, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pages left by the case before would otherwise be added to this one's.
        ClearChests();
        for (const auto& [id, amount] : c.inventory) Give(id, amount);
        for (int id : c.found) Player().AddChest(id);
        TreasureHousePopupBehaviour* popup = OpenTreasureHouse();
        ASSERT_NE(popup, nullptr);

        std::vector<Page> pages = PagesOf(*popup);
        ASSERT_EQ(pages.size(), c.pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            auto [material, chest, random] = c.pages[i];
            if (chest == DRAWN) {
                // For a drawn page it is enough that the chest is of the page's material. Its id
                // is then overwritten with DRAWN, so the whole page can be compared in one go
                // below, including its random flag.
                EXPECT_EQ(AppContext::Definitions->GetChestDefinition(std::get<1>(pages[i])).MaterialId, material) << i;
                std::get<1>(pages[i]) = DRAWN;
            }
            EXPECT_EQ(pages[i], c.pages[i]) << i;
            // A page stands for a single unit, so three units make three pages of 1 and not one
            // page of 3.
            EXPECT_EQ(popup->Chests()[i].Amount, 1);
        }
        EXPECT_EQ(popup->ElementsParent->Children().size(), pages.size());
        EXPECT_EQ(Shown(popup->EmptyPanelText.Get()), pages.empty());
        // -1 means that nothing is selected, which happens when there are no pages.
        EXPECT_EQ(popup->LastSelectedElement(), pages.empty() ? -1 : 0);
        EXPECT_EQ(Shown(popup->BuyButton.Get()), !pages.empty());
        popup->ClosePopup();
        Step();
    }
}

TEST_F(CampPopupsTest, OpeningAChestPaysItsLockGivesItsContentAndLeavesItsPageWithoutAButton) {
    // Two units but one key and one found chest: page 0 is the found chest and can be paid for,
    // page 1 is drawn and finds no key left once the first is open.
    SetCount(LOCKED_CHESTS, 2);
    SetCount(LOCK_KEY, 1);
    Player().AddChest(3);
    TreasureHousePopupBehaviour* popup = OpenTreasureHouse();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Chests().size(), 2u);
    auto* button = popup->BuyButton.Get();
    ASSERT_TRUE(Shown(button));
    EXPECT_TRUE(Enabled(button));
    // The notification follows whether the selected chest can be opened: it shows here and is
    // hidden on the second page, whose lock cannot be paid.
    EXPECT_FALSE(popup->GameNotification->IsHiddenByOverride);
    const double gems = Count(GEMS);

    button->Button->Click();
    // One unit and the lock's one key are taken, and the chest's 20 gems are added. The found
    // chest also leaves the player's list, so it cannot claim the other unit.
    EXPECT_EQ(Count(LOCKED_CHESTS), 1);
    EXPECT_EQ(Count(LOCK_KEY), 0);
    EXPECT_EQ(Count(GEMS), gems + 20);
    EXPECT_TRUE(Player().GetChests().empty());
    EXPECT_EQ(Player().StatisticsChestOpenedCounter, 1);
    // The opened page stays in the list with amount 0, so the second page keeps its index 1.
    EXPECT_EQ(popup->Chests()[0].Amount, 0);
    EXPECT_FALSE(Shown(button));
    EXPECT_EQ(popup->ChestElement(0)->CountText->text, "");
    // The animation was frozen while the chest was shut; opening lets it play.
    EXPECT_FALSE(popup->ChestElement(0)->ChestAnimatedGraphic->freeze);
    EXPECT_TRUE(AnyOpen<RewardsPopup>());

    // The other page: its chest was drawn, and its lock is not held.
    popup->OnElementClick(1);
    EXPECT_EQ(popup->LastSelectedElement(), 1);
    EXPECT_TRUE(Shown(button));
    EXPECT_FALSE(Enabled(button));
    EXPECT_TRUE(popup->GameNotification->IsHiddenByOverride);
    // Calls the opening directly, past the disabled button, to show that a lock which is not paid
    // keeps the chest shut and takes nothing.
    popup->OpenChest(1);
    EXPECT_EQ(Count(LOCKED_CHESTS), 1);
    EXPECT_EQ(popup->Chests()[1].Amount, 1);

    // Back on the opened page: no button, and a stale open does nothing.
    popup->OnElementClick(0);
    EXPECT_FALSE(Shown(button));
    // With a key in hand again, the page's amount of 0 is the one thing left that can refuse the
    // chest. Without the key this check would pass for the wrong reason.
    Give(LOCK_KEY, 1);
    popup->OpenChest(0);
    EXPECT_EQ(Count(LOCKED_CHESTS), 1);
    EXPECT_EQ(Count(LOCK_KEY), 1);
}

TEST_F(CampPopupsTest, ATappedChestIsSelectedGrowingInItsColourWhileTheOneBeforeGoesBack) {
    ClearChests();
    SetCount(PLAIN_CHESTS, 2);
    TreasureHousePopupBehaviour* popup = OpenTreasureHouse();
    ASSERT_NE(popup, nullptr);
    auto* first = popup->ChestElement(0);
    auto* second = popup->ChestElement(1);
    ASSERT_TRUE(first && second);
    // Despite its name the field is used as a duration in seconds: divided by the frame time it
    // gives the frames the scaling takes, and two more allow for rounding and the starting frame.
    const auto settle = [&] { Step(static_cast<int>(first->SelectionScaleSpeed / Engine::Runtime::FixedDelta()) + 2); };
    const auto scale = [](ThreasureHousePopup::Elements::TreasureChestElementBehaviour* e) {
        return e->ScalableContent->transform()->localScale();
    };
    // The first page is selected by the opening itself, so its growth must finish before the scale
    // is read.
    settle();
    EXPECT_EQ(scale(first), (Engine::Vector3{first->SelectedScale, first->SelectedScale, 1}));
    EXPECT_EQ(first->ChestAnimatedGraphic->color, first->SelectedColor);
    EXPECT_EQ(second->ChestAnimatedGraphic->color, second->DeselectedColor);

    second->MainButton->Click();
    EXPECT_EQ(popup->LastSelectedElement(), 1);
    settle();
    // Just the width and height grow; the depth stays 1 in both states.
    EXPECT_EQ(scale(first), (Engine::Vector3{1, 1, 1}));
    EXPECT_EQ(first->ChestAnimatedGraphic->color, first->DeselectedColor);
    EXPECT_EQ(scale(second), (Engine::Vector3{second->SelectedScale, second->SelectedScale, 1}));
    EXPECT_EQ(second->ChestAnimatedGraphic->color, second->SelectedColor);
}

TEST_F(CampPopupsTest, BothPopupsRunTheirOpenersCloseCallbackWhenClosed) {
    // One counter for both popups: 1 after the first close and 2 after the second also shows that
    // the first callback is not run again.
    int closed = 0;
    TreasureHousePopupBehaviour* popup = TreasureHousePopupBehaviour::Open([&] { ++closed; });
    ASSERT_NE(popup, nullptr);
    popup->CloseButtons.front()->Click();
    EXPECT_EQ(closed, 1);
    TrailerPopupClass* trailer = TrailerPopupClass::Open(1, [&] { ++closed; });
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(trailer->Config()->TrailerId, 1);
    trailer->CloseButtons.front()->Click();
    EXPECT_EQ(closed, 2);
}

TEST_F(CampPopupsTest, TheTeaserShowsTheFirstSpecialOfferOnlyWhileItLasts) {
    // Gives the popup a chest page, so the teaser is tested beside normal content and not on the
    // empty panel.
    Give(PLAIN_CHESTS, 1);
    TreasureHousePopupBehaviour* popup = OpenTreasureHouse();
    ASSERT_NE(popup, nullptr);
    auto* offer = AppContext::Models->ShopModel->GetFirstOfferByCategory(1);
    ASSERT_NE(offer, nullptr);

    // The server time is set by hand to 90 seconds before the expiry, and the update is called
    // directly. Stepping a frame here could bring the time back to the game's clock.
    AppContext::ServerTime = DateTime(offer->Session->ExpireAt.Ticks - 90 * DateTime::TicksPerSecond, DateTimeKind::Utc);
    popup->UpdateSpecialOffer();
    EXPECT_TRUE(Shown(popup->SpecialOfferRoot.Get()));
    EXPECT_EQ(popup->SpecialOfferTimeLimitedText->text, "1m 30s");

    popup->SpecialOfferButton->Click();
    EXPECT_TRUE(AnyOpen<Shop::ShopPopupBehaviour>());

    // One tick past the expiry is enough to hide the teaser.
    AppContext::ServerTime = DateTime(offer->Session->ExpireAt.Ticks + 1, DateTimeKind::Utc);
    popup->UpdateSpecialOffer();
    EXPECT_FALSE(Shown(popup->SpecialOfferRoot.Get()));
}

TEST_F(CampPopupsTest, TheTrailerPopupOpensOnTheNextLevelsCategoryOnlyWhenThatUpgradeIsPossible) {
    struct Case {
        int level;
        double fame;
        int index;
        CampTrailerDecorationType shown;
    };
    // From level 2 the next level needs 80 fame: 80 opens on the roof at index 2, while 79 falls
    // back to the body at index 0. Level 1 with 30 reaches the door at index 1. From level 0 the
    // next category is the body itself, and at level 4 no level is left, so both give index 0
    // whatever the fame.
    const Case cases[] = {
        {2, 80, 2, CampTrailerDecorationType::ROOF},  {2, 79, 0, CampTrailerDecorationType::BODY},
        {1, 30, 1, CampTrailerDecorationType::DOOR},  {0, 500, 0, CampTrailerDecorationType::BODY},
        {4, 500, 0, CampTrailerDecorationType::BODY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " fame " + std::to_string(c.fame));
        // Fame carries over between cases, so it is set by difference each time: 500 followed by a
        // smaller value takes fame away.
        SetTrailer(1, c.level, c.fame);
        TrailerPopupClass* popup = OpenTrailer(1);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->CategorySnapScroll->TargetIndex(), c.index);
        EXPECT_EQ(popup->ShownCategory(), c.shown);
        // Ties the scroll's index to the category found there, so an offset between the two lists
        // would show up here.
        EXPECT_EQ(popup->CategoryAtSnapIndex(c.index)->DecorationType, c.shown);
        popup->ClosePopup();
        Step();
    }
}

TEST_F(CampPopupsTest, ACategoryShowsItsUpgradeMarkOrItsLockWithTheFameItNeeds) {
    // Level 2 with exactly the 80 fame that level 3 asks for: the roof can be upgraded to, while
    // the window and stairs still wait for 160.
    SetTrailer(1, 2, 80);
    TrailerPopupClass* popup = OpenTrailer(1);
    ASSERT_NE(popup, nullptr);
    struct Case {
        CampTrailerDecorationType type;  // its category's level in the template
        bool upgrade, lock;
        std::string fame;
    };
    const Case cases[] = {
        {CampTrailerDecorationType::BODY, false, false, ""},  {CampTrailerDecorationType::DOOR, false, false, ""},
        {CampTrailerDecorationType::ROOF, true, false, ""},   {CampTrailerDecorationType::WINDOW, false, true, "160"},
        {CampTrailerDecorationType::STAIRS, false, true, "160"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const TrailerCategoryItem* item = Category(popup, c.type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Shown(item->UpgradeImage.Get()), c.upgrade);
        EXPECT_EQ(Shown(item->LockImage.Get()), c.lock);
        EXPECT_EQ(Shown(item->MaterialInfo.Get()), c.lock);
        // The fame text is compared just for locked categories, since the others do not show that
        // panel.
        if (c.lock) {
            EXPECT_EQ(item->MaterialInfo->ProgressText->text, c.fame);
        }
    }

    // A tap on a category scrolls to it and shows its decorations.
    const TrailerCategoryItem* window = Category(popup, CampTrailerDecorationType::WINDOW);
    // The click sets the target index at once, so the category can be read without waiting for the
    // scroll to arrive.
    window->Button->Click();
    EXPECT_EQ(popup->ShownCategory(), CampTrailerDecorationType::WINDOW);
    EXPECT_EQ(popup->CategoryAtSnapIndex(popup->CategorySnapScroll->TargetIndex()), window);
    EXPECT_EQ(popup->TrailerDecorationItems[0]->Decoration()->Id, 13);

    // A level-up refreshes the marks: the roof's upgrade is done, the window's is next.
    Give(FAME, 100);
    Give(GEMS, 25);
    popup->TrailerDecorationItems[2]->BuyButton->Button->Click();  // upgrade-and-buy window 15
    EXPECT_EQ(Camp().GetCampTrailer(1)->Level, 3);
    EXPECT_FALSE(Shown(Category(popup, CampTrailerDecorationType::ROOF)->UpgradeImage.Get()));
    // The trailer is now at level 3, so the window's level is the next one, and 180 fame covers
    // it.
    EXPECT_TRUE(Shown(Category(popup, CampTrailerDecorationType::WINDOW)->UpgradeImage.Get()));
}

TEST_F(CampPopupsTest, EachDecorationOffersUpgradeAndBuyBuyOrPlaceByTheTrailersLevelAndWhatIsOwned) {
    // Trailer 1's roofs: 7 (level 1, owned and placed in a new game), 8 (level 2, 150 of 101
    // and of 102), 9 (level 3, 25 gems).
    enum class Button { None, UpgradeAndBuy, Buy, PlaceDisabled };
    struct Case {
        const char* name;
        int level;
        double fame;
        Button roof[3];
    };
    // The rule in numbers: at level 2 the second roof can be bought, and the third, of level 3,
    // needs 80 fame for its upgrade, so 79 leaves it without a button. At level 1 the same third
    // roof is two levels up, and even 500 fame gives it none. The first roof is owned and placed,
    // so its Place button is disabled throughout.
    const Case cases[] = {
        {"level 2, the next level in reach", 2, 80, {Button::PlaceDisabled, Button::Buy, Button::UpgradeAndBuy}},
        {"level 2, the next level out of reach", 2, 79, {Button::PlaceDisabled, Button::Buy, Button::None}},
        {"level 1: a decoration two levels up has no button", 1, 500, {Button::PlaceDisabled, Button::UpgradeAndBuy, Button::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTrailer(1, c.level, c.fame);
        TrailerPopupClass* popup = OpenTrailer(1);
        ASSERT_NE(popup, nullptr);
        // The popup may open on another category, as in the case with 79 fame, so the roofs are
        // asked for explicitly.
        popup->SwitchToCategory(CampTrailerDecorationType::ROOF);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            TrailerDecorationItem* item = popup->TrailerDecorationItems[static_cast<std::size_t>(i)].Get();
            ASSERT_EQ(item->Decoration()->Id, 7 + i);
            auto* button = item->BuyButton.Get();
            const Button want = c.roof[i];
            EXPECT_EQ(Shown(button), want != Button::None);
            // A hidden button's text, price and state mean nothing, so the rest is skipped.
            if (want == Button::None) continue;
            EXPECT_EQ(Enabled(button), want != Button::PlaceDisabled);
            EXPECT_EQ(button->TextInfo->text == TrailerDecorationItem::PLACE_TEXT, want == Button::PlaceDisabled);
            if (want == Button::Buy || want == Button::UpgradeAndBuy) {
                // Item 0 does not get this far, since the placed roof has no price. That leaves
                // 150 for the second roof and 25 for the third.
                EXPECT_EQ(button->MaterialInfo->ProgressText->text, i == 1 ? "150" : "25");
            }
        }
        popup->ClosePopup();
        Step();
    }
}

TEST_F(CampPopupsTest, BuyingPlacesAtOnceAnUnaffordableBuyChangesNothingAndAnOwnedOneIsPlacedBack) {
    SetTrailer(1, 2, 80);
    TrailerPopupClass* popup = OpenTrailer(1);
    ASSERT_NE(popup, nullptr);
    popup->SwitchToCategory(CampTrailerDecorationType::ROOF);
    auto* roof1 = popup->TrailerDecorationItems[0]->BuyButton.Get();
    auto* roof2 = popup->TrailerDecorationItems[1]->BuyButton.Get();
    auto* roof3 = popup->TrailerDecorationItems[2]->BuyButton.Get();
    // Looks the trailer up anew at each call, so it reports the slot as it is after the latest
    // click.
    const auto slot = [] { return Camp().GetCampTrailer(1)->GetDecorationIdOnSlot(CampTrailerDecorationType::ROOF); };

    SetCount(101, 150);  // only the first of the two price pairs
    SetCount(102, 0);
    roof2->Button->Click();
    EXPECT_FALSE(Camp().HasTrailerDecorationInInventory(8));
    EXPECT_EQ(slot(), 7);
    // The part of the price the player does have must stay untouched: either both materials are
    // taken or neither.
    EXPECT_EQ(Count(101), 150);

    SetCount(102, 150);
    roof2->Button->Click();
    EXPECT_TRUE(Camp().HasTrailerDecorationInInventory(8));
    // Buying also places the roof, with no second tap, and its own button turns into a disabled
    // Place.
    EXPECT_EQ(slot(), 8);
    EXPECT_EQ(Count(101), 0);
    EXPECT_EQ(roof2->TextInfo->text, TrailerDecorationItem::PLACE_TEXT);
    EXPECT_FALSE(Enabled(roof2));
    EXPECT_TRUE(Enabled(roof1));  // owned, no longer placed

    // Both roofs are owned now, so this places the first one back, and the two buttons swap their
    // states.
    roof1->Button->Click();
    EXPECT_EQ(slot(), 7);
    EXPECT_FALSE(Enabled(roof1));
    EXPECT_TRUE(Enabled(roof2));

    // The upgrade costs only its fame requirement; the decoration its own price.
    SetCount(GEMS, 25);
    const double fame = Player().GetFame();
    roof3->Button->Click();
    EXPECT_EQ(Camp().GetCampTrailer(1)->Level, 3);
    EXPECT_EQ(slot(), 9);
    // Fame is a threshold and not a price: the upgrade to level 3 needs 80 and leaves the fame as
    // it was.
    EXPECT_EQ(Player().GetFame(), fame);
    EXPECT_EQ(Count(GEMS), 10);  // 25 paid, 10 of the level's rewards
    EXPECT_EQ(roof3->TextInfo->text, TrailerDecorationItem::PLACE_TEXT);
    EXPECT_FALSE(Enabled(roof3));

    // Closed and gone, the items listen no more (a stale listener would be a use after free).
    popup->ClosePopup();
    // Enough frames for the closed popup to finish hiding and be destroyed before the events are
    // raised.
    Step(30);
    Camp().Events.OnTrailerDecorationPlaced.Raise();
    Camp().Events.OnTrailerDecorationBought.Raise();
}

}  // namespace treasure_trailer_test
}  // namespace
