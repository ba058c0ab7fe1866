// The energy lab and the summoning circle on a loaded level: the slot cards' faces, the
// hand-out of the placed spirits and the two hints, the energy per hour and its count after a
// slot's detail popup, placing and removing there, and the summoning circle's buy, reveal,
// claim, place-in-tank and the unaffordable card's warning leading to the shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiView.h"
#include "gamestate/models/Models.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/EnergyLab/EnergyLabDetailPopup.h"
#include "ui/Popups/EnergyLab/EnergyLabPopup.h"
#include "ui/Popups/EnergyLab/SpiritCardSlotBehaviour.h"
#include "ui/Popups/Museum/InventoryItemBehaviour.h"
#include "ui/Popups/EnergyLab/SpiritSummonPopup.h"
#include "ui/Popups/EnergyLab/SummonCardPricePanelBehaviour.h"
#include "ui/Popups/EnergyLab/SummonCircleCardBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Shop/ShopPopupBehaviour.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"

namespace {
namespace energylab {

using UI::Popups::SpiritChangeDetailPopup::EnergyLabDetailPopup;
using UI::SharedComponents::InventoryItemBehaviour;
using UI::Popups::SpiritChangePopup::EnergyLabPopup;
using UI::Popups::SpiritSummonPopup::SpiritSummonPopup;
using UI::SharedComponents::SpiritCardSlotBehaviour;
using UI::SharedComponents::SpiritCardSlotType;

// The packaged game data: slots 1 (free), 2 (fame 20), 3 (fame 60), 4 (fame 120); spirits 1..6
// regenerating 1, 1, 2, 2, 3, 4 per hour. Basic summons cost 200 moonstone (102).
constexpr int FAME = 5, ECTOPLASM = 101, MOONSTONE = 102, GEMS = 2;

// Each test starts on the loaded first level. The helpers write the camp's lists straight into the
// model, then read the result back from the popups' cards as short strings, so a case can compare
// all four slots at once. A lab that is already open does not learn of such a write by itself and
// needs RefreshSpirits.
class EnergyLabTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PlayFirstLevel();
    }

    static Model::Camp::CampModel& Camp() { return *AppContext::Models->CampModel; }
    static double Count(int id) { return AppContext::Models->PlayerModel->GetMaterialCountInInventory(id); }
    // The inventory takes an amount to add, not a total, so the difference to the present count
    // goes in: with 500 held and 0 wanted it adds -500.
    static void SetCount(int id, double amount) {
        AppContext::Models->PlayerModel->AddMaterialToInventory(id, static_cast<float>(amount - Count(id)), true, true);
    }
    // Replaces the three lists whole, so nothing carries over from the case before. Fame is a
    // material and goes through the inventory. Slot 1 is free and shows as usable even when
    // ownedSlots is empty. The moonstone, ectoplasm and gem counts stay as they were.
    static void SetCamp(double fame, std::vector<int> ownedSlots, std::vector<int> placed, std::vector<int> inventory) {
        SetCount(FAME, fame);
        Camp().InventorySpiritSlots = std::move(ownedSlots);
        Camp().Spirits = std::move(placed);
        Camp().InventorySpirits = std::move(inventory);
    }
    // The 0.5 rounds to the nearest whole step before the cast cuts the fraction off. With a step
    // of 0.02 s, 0.6 s might divide to just under 30 and would otherwise run only 29 steps.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Engine::Runtime::FixedDelta() + 0.5f)); }

    // The enum's numeric value is the index into the names, so the array must keep the enum's
    // order and grow with it; a value past 4 would read beyond its end. Index 0 has no name and
    // would leave a gap in the string.
    static std::string Faces(const EnergyLabPopup& lab) {
        static const char* names[] = {"", "LOCKED", "UNLOCKED", "EMPTY", "USED"};
        std::string out;
        for (const auto& card : lab.CardSlots())
            out += (out.empty() ? "" : " ") + std::string(names[static_cast<int>(card->GetSpiritCardSlotType())]);
        return out;
    }
    // Lists the ids in card order. A card without a spirit reports -1, so the string keeps one
    // entry for each card.
    static std::string SpiritIds(const EnergyLabPopup& lab) {
        std::string out;
        for (const auto& card : lab.CardSlots()) out += (out.empty() ? "" : " ") + std::to_string(card->GetSpiritId());
        return out;
    }
    // Gives one digit for each card in card order, with better choosing which of the two hints is
    // read: "0111" means that every card but the first of four shows it.
    static std::string Hints(const EnergyLabPopup& lab, bool better) {
        std::string out;
        for (const auto& card : lab.CardSlots())
            out += (better ? card->IsChangeToBetterCardShown() : card->IsAddSpiritGlowShown()) ? '1' : '0';
        return out;
    }
    // Objects marked for destruction stay children of the holder until the frame ends, so after a
    // rebuild the old items would be listed beside the new ones without the check. Each remaining
    // child must carry an InventoryItemBehaviour, as the pointer is used unchecked.
    static std::vector<int> ItemIds(const EnergyLabDetailPopup& detail) {
        std::vector<int> ids;
        for (Engine::Transform* child : detail.SpiritsHolder->transform()->Children())
            if (!child->gameObject()->IsMarkedForDestroy())
                ids.push_back(child->gameObject()->GetComponent<InventoryItemBehaviour>()->SpiritId());
        return ids;
    }
    // A closed popup can stay in the scene while it hides, so being found is not enough and IsOpen
    // decides. The result is null when none is open.
    template <class T>
    static T* OpenOne() {
        for (T* popup : Engine::SceneManager::FindObjectsOfType<T>())
            if (popup->IsOpen()) return popup;
        return nullptr;
    }
    // Looks at the object's own active flag only, not at its parents. An object without a UiView
    // counts as visible as soon as it is active; one with a view must also be shown by it.
    static bool Visible(const Engine::Component* c) {
        auto* view = c->gameObject()->GetComponent<Engine::UiView>();
        return c->gameObject()->activeSelf() && (view == nullptr || view->isVisible());
    }
};

// The four strings describe the cards in slot order: faces and ids are separated by spaces, glows
// and better hold one digit for each card as Hints returns them.
struct HandOutCase {
    const char* name;
    double fame;
    std::vector<int> owned, placed, inventory;
    const char* faces;
    const char* ids;
    const char* glows;
    const char* better;
};

TEST_F(EnergyLabTest, TheCardsShowTheirFacesTakeThePlacedSpiritsHighestFirstAndShowTheHints) {
    // In the first case fame 60 reaches slot 3 (60) but not slot 4 (120), and slot 2 is owned,
    // hence USED EMPTY UNLOCKED LOCKED; three owned spirits light the three cards without one. In
    // the second, spirit 3 gives 2 per hour against 1 for both placed spirits, so both show the
    // better hint. In the third, spirit 2 only equals the weakest placed spirit's 1, so neither
    // does.
    const HandOutCase cases[] = {
        // Glows on the first cards without a spirit, whatever their face; no better hint
        // while a card is empty.
        {"one placed, three owned", 60, {2}, {1}, {2, 3, 4}, "USED EMPTY UNLOCKED LOCKED", "1 -1 -1 -1", "0111", "0000"},
        {"all filled, a stronger one owned", 20, {2}, {1, 2}, {3}, "USED USED LOCKED LOCKED", "2 1 -1 -1", "0010", "1100"},
        {"all filled, an equal one owned", 20, {2}, {1, 3}, {2}, "USED USED LOCKED LOCKED", "3 1 -1 -1", "0010", "0000"},
        {"placed 2, 5, 1 go out as 5, 2, 1", 60, {2, 3}, {2, 5, 1}, {}, "USED USED USED LOCKED", "5 2 1 -1", "0000", "0000"},
        {"nothing owned: no hint", 0, {}, {}, {}, "EMPTY LOCKED LOCKED LOCKED", "-1 -1 -1 -1", "0000", "0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetCamp(c.fame, c.owned, c.placed, c.inventory);
        EnergyLabPopup* lab = EnergyLabPopup::Open();
        ASSERT_NE(lab, nullptr);
        EXPECT_EQ(Faces(*lab), c.faces);
        EXPECT_EQ(SpiritIds(*lab), c.ids);
        EXPECT_EQ(Hints(*lab, false), c.glows);
        EXPECT_EQ(Hints(*lab, true), c.better);
        lab->ClosePopup();
        // Lets the closing run on before the next case writes the camp and opens the lab again.
        Step(20);
    }
}

// Fame 60 with only slot 1 owned puts slots 2 (fame 20) and 3 (fame 60) up for sale and leaves
// slot 4 (fame 120) locked, so both kinds of closed card are covered.
TEST_F(EnergyLabTest, ALockedOrForSaleCardOpensNothingAndTheBuyButtonBuysTheSlotAndRebuilds) {
    SetCamp(60, {1}, {}, {});
    SetCount(ECTOPLASM, 500);
    EnergyLabPopup* lab = EnergyLabPopup::Open();
    ASSERT_EQ(Faces(*lab), "EMPTY UNLOCKED UNLOCKED LOCKED");
    // Index 0 is left out because its card is EMPTY and a tap on it would open the detail popup.
    for (int i : {1, 2, 3}) lab->CardSlots()[static_cast<std::size_t>(i)]->Button->onClick.Raise();
    EXPECT_EQ(OpenOne<EnergyLabDetailPopup>(), nullptr);

    // Slot 2 costs the whole 500 ectoplasm, so the count must end at exactly 0. No step runs in
    // between: the purchase and the new faces have to be there as soon as the click returns.
    lab->CardSlots()[1]->BuyButton->onClick.Raise();
    EXPECT_EQ(Count(ECTOPLASM), 0);
    EXPECT_EQ(Faces(*lab), "EMPTY EMPTY UNLOCKED LOCKED");
    // The card is fetched from CardSlots() again, since the purchase rebuilt the cards and one
    // kept from before could be stale. The same index that opened nothing while for sale now opens
    // the detail.
    lab->CardSlots()[1]->Button->onClick.Raise();
    EXPECT_NE(OpenOne<EnergyLabDetailPopup>(), nullptr);
}

// Spirit 6 (4 per hour) is swapped for spirit 4 (2 per hour), so the total drops by 2 whatever the
// base is, hence after = before - 2.
TEST_F(EnergyLabTest, ThePerHourTextKeepsItsValueUnderTheDetailAndCountsToTheNewOneWithoutThePlus) {
    SetCamp(20, {1, 2}, {6, 5}, {4});
    // The game data's base regeneration comes on top of the spirits' 4 + 3.
    const int before = Camp().GetSpiritsGeneratedEnergyRegenerationPerHour(), after = before - 2;
    EnergyLabPopup* lab = EnergyLabPopup::Open();
    EXPECT_EQ(lab->EnergyPerHourText->text, "+ " + std::to_string(before) + " / h");

    lab->CardSlots()[0]->Button->onClick.Raise();  // spirit 6 (4 per hour)
    EnergyLabDetailPopup* detail = OpenOne<EnergyLabDetailPopup>();
    ASSERT_NE(detail, nullptr);
    // Only spirits in the inventory are offered; the placed 6 and 5 are not among the items.
    EXPECT_EQ(ItemIds(*detail), std::vector<int>{4});
    EXPECT_TRUE(detail->RemoveButton->gameObject()->activeSelf());
    // Swapping 6 for 4 once the spirit has flown onto the card.
    detail->OnSpiritInInventoryClicked(4, detail->SpiritsHolder->transform()->GetChild(0)->gameObject()->GetComponent<InventoryItemBehaviour>());
    EXPECT_EQ(Camp().Spirits, (std::vector<int>{6, 5})) << "not before the flight ends";
    StepSeconds(0.6f);
    // The model drops 6 and appends 4, turning {6, 5} into {5, 4}. The cards sort by strength on
    // their own, and here 5 (3 per hour) before 4 (2 per hour) gives the same order.
    EXPECT_EQ(Camp().Spirits, (std::vector<int>{5, 4}));
    EXPECT_EQ(Camp().InventorySpirits, std::vector<int>{6});
    EXPECT_EQ(SpiritIds(*lab), "5 4 -1 -1") << "the lab rebuilt on the change";
    EXPECT_EQ(lab->EnergyPerHourText->text, "+ " + std::to_string(before) + " / h") << "unchanged while the detail is open";

    detail->ClosePopup();
    StepSeconds(0.5f);
    // The count covers two units and the frame at which it changes is not pinned down, so half a
    // second in, either the middle value or the final one passes. Both are without the plus, which
    // has to go as soon as the count runs.
    const std::string midway = lab->EnergyPerHourText->text;
    EXPECT_TRUE(midway == std::to_string(before - 1) + " / h" || midway == std::to_string(after) + " / h") << midway;
    StepSeconds(0.6f);
    EXPECT_EQ(lab->EnergyPerHourText->text, std::to_string(after) + " / h");
}

TEST_F(EnergyLabTest, TheDetailShowsTheOwnedSpiritsRemovesAndPlacesNothingOnceClosedMidFlight) {
    SetCamp(20, {1, 2}, {}, {});
    EnergyLabPopup* lab = EnergyLabPopup::Open();
    lab->CardSlots()[0]->Button->onClick.Raise();
    EnergyLabDetailPopup* detail = OpenOne<EnergyLabDetailPopup>();
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->RemoveButton->gameObject()->activeSelf()) << "an empty slot";
    EXPECT_FALSE(detail->InventoryTitleText->activeSelf());
    EXPECT_TRUE(ItemIds(*detail).empty());
    detail->ClosePopup();
    Step(20);

    SetCamp(20, {1, 2}, {3}, {1, 2});
    // SetCamp changed the lists behind the open lab's back, so its cards must be rebuilt before
    // one of them is clicked; otherwise the first would still stand for an empty slot.
    lab->RefreshSpirits();
    lab->CardSlots()[0]->Button->onClick.Raise();
    // The earlier detail was closed, so its pointer must not be used again and the open one is
    // looked up anew.
    detail = OpenOne<EnergyLabDetailPopup>();
    EXPECT_TRUE(detail->InventoryTitleText->activeSelf());
    EXPECT_EQ(ItemIds(*detail), (std::vector<int>{1, 2}));
    // Removing acts at once, without a flight: spirit 3 goes to the end of the inventory, and the
    // popup stays open on a slot that is now empty. The item list is checked a step later.
    detail->RemoveButton->onClick.Raise();
    EXPECT_TRUE(Camp().Spirits.empty());
    EXPECT_EQ(Camp().InventorySpirits, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(detail->SpiritCardSlot->GetSpiritCardSlotType(), SpiritCardSlotType::EMPTY);
    EXPECT_FALSE(detail->RemoveButton->gameObject()->activeSelf());
    Step();
    EXPECT_EQ(ItemIds(*detail), (std::vector<int>{1, 2, 3}));

    // A tap starts the flight; closing before it lands places nothing, even while the closing
    // popup outlasts the flight.
    detail->gameObject()->GetComponent<Engine::UiView>()->duration = 1.0f;
    EnergyLabDetailPopup::TUTORIAL_ClickFirstSpirit();
    detail->ClosePopup();
    // The swap test finds a flight finished after 0.6 s, so a full second is past any landing.
    // Both lists must be just as they were before the tap.
    StepSeconds(1.0f);
    EXPECT_TRUE(Camp().Spirits.empty());
    EXPECT_EQ(Camp().InventorySpirits, (std::vector<int>{1, 2, 3}));
}

TEST_F(EnergyLabTest, BuyingRevealsTheCardAndAfterTheDelayClaimsOrPlacesItInTheLab) {
    struct Case {
        const char* name;
        std::vector<int> placed;
        std::vector<int> owned;
        bool placeShown;
    };
    // The place button needs at least two placed spirits and a slot to spare. One placed with
    // three slots owned does not show it, two placed with three slots do, and two placed with two
    // slots leave no room.
    const Case cases[] = {
        {"one placed: never", {1}, {1, 2, 3}, false},
        {"two placed and a free slot", {1, 2}, {1, 2, 3}, true},
        {"two placed, no free slot", {1, 2}, {1, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetCamp(60, c.owned, c.placed, {});
        SetCount(MOONSTONE, 200);
        SpiritSummonPopup* summon = SpiritSummonPopup::Open(false);
        ASSERT_NE(summon, nullptr);
        // The card is drawn when the popup opens, before anything is paid, so the id read here is
        // what the purchase must deliver. The draw varies between runs, which is why only its
        // range of 1 to 3 is checked.
        const int drawn = summon->DrawnBasic();
        EXPECT_TRUE(drawn >= 1 && drawn <= 3) << drawn;
        summon->PricePanelBasic->BuyButton->onClick.Raise();
        EXPECT_EQ(Count(MOONSTONE), 0);
        EXPECT_EQ(Camp().InventorySpirits, std::vector<int>{drawn});
        EXPECT_EQ(summon->LastBoughtSpiritId(), drawn);
        // Half a second is enough for the panels to change over, yet well short of the 1.5 s after
        // which the claim button appears.
        StepSeconds(0.5f);
        EXPECT_FALSE(Visible(summon->PricePanelBasic.Get()));
        EXPECT_TRUE(Visible(summon->SummonCardBasic.Get()));
        EXPECT_FALSE(Visible(summon->SummonCardEpic.Get()));
        EXPECT_FALSE(Visible(summon->ClaimButton.Get())) << "not before 1.5 s";
        // Brings the time since the purchase to 1.7 s, past the 1.5 s delay.
        StepSeconds(1.2f);
        EXPECT_TRUE(Visible(summon->ClaimButton.Get()));
        EXPECT_EQ(Visible(summon->PlaceInTankButton.Get()), c.placeShown);
        if (c.placeShown) {
            summon->PlaceInTankButton->Button->onClick.Raise();
            // The bought spirit was put in the inventory first; placing moves it from there to the
            // end of the placed list, so the inventory is empty again.
            EXPECT_EQ(Camp().Spirits.back(), drawn);
            EXPECT_TRUE(Camp().InventorySpirits.empty());
        } else {
            summon->ClaimButton->Button->onClick.Raise();
            EXPECT_EQ(Camp().InventorySpirits, std::vector<int>{drawn}) << "claimed into the inventory";
        }
        StepSeconds(0.5f);
        EXPECT_TRUE(Visible(summon->PricePanelBasic.Get())) << "choosing again";
        EXPECT_FALSE(Visible(summon->ClaimButton.Get()));
        summon->ClosePopup();
        Step(20);
    }
}

TEST_F(EnergyLabTest, AnUnaffordableCardWarnsAndLeadsToTheShopsCategoryBuyingNothing) {
    SetCamp(0, {}, {}, {});
    SetCount(MOONSTONE, 0);
    SetCount(GEMS, 0);
    SpiritSummonPopup* summon = SpiritSummonPopup::Open(false);
    const int drawn = summon->DrawnBasic();
    // The badge is overridden as the popup opens, because the card cannot be paid for at that
    // moment.
    EXPECT_TRUE(summon->PricePanelBasic->GameNotification->IsHiddenByOverride);
    summon->PricePanelBasic->BuyButton->onClick.Raise();
    EXPECT_TRUE(Camp().InventorySpirits.empty());
    EXPECT_EQ(summon->LastBoughtSpiritId(), 0);
    // A refused purchase must not draw again: the purchase further down, in the same popup,
    // expects this very spirit.
    EXPECT_EQ(summon->DrawnBasic(), drawn) << "the draws stay";
    auto* warning = OpenOne<UI::Popups::WarningPopup::WarningPopup>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->TitleText->text, "Not enought materials!");
    EXPECT_EQ(warning->MainText->text, "You don't have enought materials to buy spirit!\nWant to buy more?");
    EXPECT_EQ(warning->ConfirmButtonText->text, "Shop");
    warning->ConfirmButton->onClick.Raise();
    Step(20);
    EXPECT_NE(OpenOne<UI::Popups::Shop::ShopPopupBehaviour>(), nullptr);
    // The shop's category is told from the log; LineOf gives the line's index, so 0 or more means
    // it was written.
    EXPECT_GE(LineOf("UI - shop popup on category 6"), 0);

    // Affordable later: the badge stays hidden for this popup's life, and the buy goes through.
    SetCount(MOONSTONE, 200);
    summon->PricePanelBasic->BuyButton->onClick.Raise();
    EXPECT_EQ(Camp().InventorySpirits, std::vector<int>{drawn});
    EXPECT_TRUE(summon->PricePanelBasic->GameNotification->IsHiddenByOverride);
}

TEST_F(EnergyLabTest, HighlightingTheBasicCardOnlyDimsTheOthersWhichCanStillBeBought) {
    SetCamp(0, {}, {}, {});
    SetCount(GEMS, 40);
    SpiritSummonPopup* summon = SpiritSummonPopup::Open(true);
    // Reads the CanvasGroup on the object itself, so each card and panel passed in must have one
    // of its own.
    auto alpha = [](const Engine::Component* c) { return c->gameObject()->GetComponent<Engine::CanvasGroup>()->alpha; };
    EXPECT_FLOAT_EQ(alpha(summon->SummonCardBasic.Get()), 1.0f);
    EXPECT_FLOAT_EQ(alpha(summon->PricePanelBasic.Get()), 1.0f);
    // The cards and the price panels are different types, so the list names their common base; the
    // compiler could not deduce one type from the mixed pointers.
    for (const Engine::Component* dimmed : std::initializer_list<const Engine::Component*>{
             summon->SummonCardEpic.Get(), summon->PricePanelEpic.Get(), summon->SummonCardGem.Get(), summon->PricePanelGem.Get()})
        EXPECT_FLOAT_EQ(alpha(dimmed), 0.25f);
    // The gem panel is one of those dimmed to 0.25, so buying from it shows that the highlight
    // does not block clicks.
    const int gem = summon->DrawnGem();
    summon->PricePanelGem->BuyButton->onClick.Raise();
    EXPECT_EQ(Camp().InventorySpirits, std::vector<int>{gem});
}

TEST_F(EnergyLabTest, TheTutorialEntryPointsActOnlyWhileTheirPopupIsOpen) {
    SetCamp(0, {}, {}, {});
    SetCount(MOONSTONE, 200);
    // With no popup open these calls must return quietly. The untouched 200 moonstone shows that
    // nothing was bought, and no detail popup appears.
    EnergyLabPopup::TUTORIAL_ClickFirstSlot();
    EnergyLabDetailPopup::TUTORIAL_ClickFirstSpirit();
    SpiritSummonPopup::TUTORIAL_BuyBasicSpirit();
    EXPECT_EQ(Count(MOONSTONE), 200);
    EXPECT_EQ(OpenOne<EnergyLabDetailPopup>(), nullptr);

    EnergyLabPopup* lab = EnergyLabPopup::Open();
    lab->RefreshSpirits();  // the first cards are still children until the frame ends
    // The click must reach a card of the new set, not one of those waiting to be destroyed. Slot 1
    // is free, so its card opens the detail even with no slots owned.
    EnergyLabPopup::TUTORIAL_ClickFirstSlot();
    EnergyLabDetailPopup* detail = OpenOne<EnergyLabDetailPopup>();
    ASSERT_NE(detail, nullptr);
    detail->SummoningButton->onClick.Raise();
    ASSERT_NE(SpiritSummonPopup::Instance(), nullptr);
    SpiritSummonPopup::TUTORIAL_BuyBasicSpirit();
    EXPECT_EQ(Count(MOONSTONE), 0);
    // Closes the three popups from the top one down. No step follows, so lab and detail can still
    // be asked whether they are open.
    SpiritSummonPopup::TUTORIAL_Close();
    EnergyLabDetailPopup::TUTORIAL_ClickDone();
    EnergyLabPopup::TUTORIAL_Close();
    EXPECT_FALSE(lab->IsOpen());
    EXPECT_FALSE(detail->IsOpen());
    EXPECT_EQ(SpiritSummonPopup::Instance(), nullptr);
    EXPECT_EQ(EnergyLabPopup::Instance(), nullptr);
}

TEST_F(EnergyLabTest, TheEnergyLabTutorialShowsItsHintBeforeTheLabAndOpensItAsItEnds) {
    using UI::Tutorial::TutorialScreen;
    SetCamp(0, {1}, {}, {2});
    TutorialScreen::Init(TutorialId::TUTORIAL_CAMP);
    ASSERT_EQ(TutorialScreen::CurrentTutorialId(), TutorialId::TUTORIAL_CAMP);
    // A popup would lie over the tutorial's panel: the lab waits for the hint's Next.
    EXPECT_EQ(EnergyLabPopup::Instance(), nullptr);
    Step(10);
    // One click ends the tutorial, marks it finished and opens the lab, so all three are checked
    // without stepping.
    TutorialScreen::Instance()->NextButton->onClick.Raise();
    EXPECT_NE(EnergyLabPopup::Instance(), nullptr);
    EXPECT_FALSE(TutorialScreen::IsAnyTutorialActive());
    EXPECT_TRUE(AppContext::Models->PlayerModel->IsTutorialIdFinished(TutorialId::TUTORIAL_CAMP));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace energylab
}  // namespace
