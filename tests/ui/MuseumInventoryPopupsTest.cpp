// The museum and inventory popups on a loaded game: pedestals by record and the museum's own
// level, the detail list placing without rebuilding and rebuilding after a removal, the
// detail's open and close rules, a refused placement, nothing of the detail after the popup
// closed, the inventory tabs and their items, and the HUD's inventory button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/services/AssetManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Components/SnapScrollHorizontalBehaviour.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/Museum/ArtifactImageBehaviour.h"
#include "ui/Popups/Museum/InventoryItemBehaviour.h"
#include "ui/Popups/Museum/InventoryPopup.h"
#include "ui/Popups/Museum/MuseumBackgroundParallaxBehaviour.h"
#include "ui/Popups/Museum/MuseumArtifactElement.h"
#include "ui/Popups/Museum/MuseumPedestalDetailBehaviour.h"
#include "ui/Popups/Museum/MuseumPedestalElementBehaviour.h"
#include "ui/Popups/Museum/MuseumPopupBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Widgets/Markers/CampManagerEvent.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace {

using namespace UI::Popups;
using MuseumPopup::MuseumPopupBehaviour;
using MuseumPopup::Elements::MuseumArtifactElement;
using MuseumPopup::Elements::MuseumPedestalElementBehaviour;
using UI::SharedComponents::InventoryItemBehaviour;

// The packaged game data: museum records of 2, 3 and 4 slots for levels 1 to 3; artifact 1
// (5 parts of material 400, charge reward 20 coins) and artifact 2 (4 parts of 401, 5 energy).
constexpr int kMusicBox = 1, kPortrait = 2, kGear = 400;

// The tests work on the live popups and on the models behind them: SetMuseum writes the records,
// OpenMuseum builds the popup from them, and Slots and List read the outcome back in a form that
// one EXPECT_EQ can compare. The camp's zoom-out hook is swapped for a counter for the length of
// each test.
class MuseumInventoryPopupsTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PlayFirstLevel();
        // A fatal assertion leaves only the function it fails in, so SetUp has to ask for one
        // itself before it goes on to the hook.
        if (HasFatalFailure()) return;
        _zoomOut = Game::Camp::CampSceneLinks::ZoomOut;
        // The hook is shared by the whole process and this lambda holds the fixture's address, so
        // it must not stay in place once the test is over.
        Game::Camp::CampSceneLinks::ZoomOut = [this] { ++zoomOuts; };
    }
    void TearDown() override {
        // Put back before the base class tears the game down, so nothing that runs from here on
        // counts into a finishing fixture.
        Game::Camp::CampSceneLinks::ZoomOut = _zoomOut;
        GameFlowTest::TearDown();
    }

    static Model::Camp::CampMuseumModel& Museum() { return *AppContext::Models->CampModel->Museum; }
    // Slot i holds artifacts[i] (0: an empty slot the museum has made).
    static void SetMuseum(int level, std::vector<int> slots, std::vector<int> inventory) {
        auto& museum = Museum();
        museum.Level = level;
        museum.ArtifactSlots.clear();
        // The list may be shorter than the level allows: the slots left out are then not made at
        // all, which is a different state from a slot made with artifact 0. Slot records are
        // numbered from 1 while the vector index starts at 0, hence the + 1.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            museum.ArtifactSlots.emplace_back(static_cast<int>(i) + 1);
            museum.ArtifactSlots.back().ArtifactDefId = slots[i];
        }
        museum.InventoryArtifacts = std::move(inventory);
    }
    // A slot that exists but is empty gives a 0 here and a slot never made gives nothing, so {0}
    // and {} are different results.
    static std::vector<int> Slots() {
        std::vector<int> ids;
        for (const auto& slot : Museum().ArtifactSlots) ids.push_back(slot.ArtifactDefId);
        return ids;
    }
    // GetPopup supplies the popup and Init fills it from the models, so a test must have set the
    // museum before this call. Null is handed on for the caller to check.
    static MuseumPopupBehaviour* OpenMuseum() {
        auto* popup = PopupManager::GetPopup<MuseumPopupBehaviour>();
        if (popup != nullptr) popup->Init(std::make_shared<PopupConfig>());
        return popup;
    }
    static MuseumPedestalElementBehaviour* Pedestal(MuseumPopupBehaviour* popup, int i) {
        // at() throws on an index past the pedestals instead of reading beyond them.
        return popup->Pedestals().at(static_cast<std::size_t>(i)).Get();
    }
    // A null pointer counts as inactive, so an EXPECT_FALSE on this also holds for an element that
    // is not there.
    static bool Active(const Engine::Component* c) { return c != nullptr && c->gameObject()->activeSelf(); }
    static bool Active(const Engine::GameObject* o) { return o != nullptr && o->activeSelf(); }
    // One letter per element: S selected, s an assembled one not selected, i one still collected.
    static std::string List(const MuseumPopup::MuseumPedestalDetailBehaviour& detail) {
        // The shown part count is looked at first, so an artifact still being collected reads as i
        // whether it is selected or not. The letters keep the order of the list: "Ssi" is a
        // selected one, another assembled one, then one in parts.
        std::string list;
        for (MuseumArtifactElement* e : detail.ListElements())
            list += Active(e->ShardsCountText.Get()) ? 'i' : (e->IsSelected() ? 'S' : 's');
        return list;
    }
    // The cast drops the fraction of a step and the 2 makes up for it with a little to spare. With
    // a step of 0.25 s, for example, 0.6 s gives 2 + 2 = 4 steps, so the time asked for has surely
    // passed.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Engine::Runtime::FixedDelta()) + 2); }

    // GoogleTest builds a new fixture object for each test, so the count starts from 0 every time.
    int zoomOuts = 0;

private:
    std::function<void()> _zoomOut;
};

// One popup is opened and closed per case, and its four pedestals are folded into a string of
// letters. In the second case level 2 gives three slots: the first holds the music box, the second
// is made but empty, the third is not made yet still tappable, and the fourth is locked, hence
// "AEEL".
TEST_F(MuseumInventoryPopupsTest, PedestalsFollowTheRecordsAndTheMuseumsOwnLevel) {
    struct Case {
        int museumLevel, campLevel;
        std::vector<int> slots;
        std::string pedestals;  // A artifact shown, E empty and tappable, L locked
    };
    const Case cases[] = {
        {1, 1, {}, "EELL"},
        {2, 1, {kMusicBox, 0}, "AEEL"},
        // The camp's level unlocks nothing: the place command checks the museum's own.
        {1, 4, {0, kPortrait}, "EALL"},
        // The lookup gives no record for the last level: no slot is usable.
        {3, 1, {}, "LLLL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pedestals);
        SetMuseum(c.museumLevel, c.slots, {});
        // Set apart from the museum's level so the two can disagree: the third case has camp level
        // 4 and still only two usable pedestals.
        AppContext::Models->CampModel->Level = c.campLevel;
        MuseumPopupBehaviour* popup = OpenMuseum();
        ASSERT_NE(popup, nullptr);
        Step();
        // Locked pedestals are built too, so the count is 4 at any museum level. The check is
        // fatal because the loops below index up to 3.
        ASSERT_EQ(popup->Pedestals().size(), 4u) << "the largest slot count of the records";
        EXPECT_EQ(popup->SnapScroll->UnitCount, 4);
        std::string shown;
        for (int i = 0; i < 4; ++i) {
            MuseumPedestalElementBehaviour* p = Pedestal(popup, i);
            const bool locked = Active(p->LockOverlay.Get());
            EXPECT_EQ(p->MainButton->interactable, !locked) << i;
            // The lock is asked first, so a locked pedestal reads as L whatever it may hold.
            shown += locked ? 'L' : (Active(p->ArtifactImage.Get()) ? 'A' : 'E');
            EXPECT_EQ(Active(p->MaterialInfo.Get()), Active(p->ArtifactImage.Get())) << i;
            // Pedestals with an odd index stand 60 higher, which makes the row alternate.
            EXPECT_FLOAT_EQ(Engine::Tweens::GetOffsetMin(*p->PedestalImage).y, i % 2 == 1 ? 60.0f : 0.0f) << i;
        }
        EXPECT_EQ(shown, c.pedestals);
        for (int i = 0; i < 4; ++i)
            if (shown[static_cast<std::size_t>(i)] == 'A') {
                const auto* info = Pedestal(popup, i)->MaterialInfo.Get();
                // The figure beside an artifact is its charge reward: 20 for the music box, 5 for
                // the portrait.
                EXPECT_EQ(info->ProgressText->text, c.slots[static_cast<std::size_t>(i)] == kMusicBox ? "20" : "5");
            }
        popup->ClosePopup();
        // Gives the close time to run out before the next case asks for the popup again.
        Step(20);
    }
    EXPECT_EQ(zoomOuts, 4) << "every close flies the camp camera out";
    // The message is evaluated only when the check fails, that is when the list has an entry, so
    // front() is never called on an empty one.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// One detail screen is followed through two swaps and a removal. The element pointers are compared
// to tell a list that was updated in place from one that was built anew.
TEST_F(MuseumInventoryPopupsTest, TheDetailListPlacesWithoutRebuildingAndRemoveRebuildsIt) {
    SetMuseum(1, {kMusicBox}, {kPortrait});
    // The command does its work in the constructor, so declaring it is enough to put two parts
    // into the inventory. They belong to the music box, which is also on the pedestal, so that
    // artifact appears twice in the list: assembled and as parts.
    Commands::Material::MaterialsAddCommand parts({{kGear, 2}});
    MuseumPopupBehaviour* popup = OpenMuseum();
    Step();
    Pedestal(popup, 0)->MainButton->Click();
    auto& detail = *popup->PedestalDetail;
    ASSERT_TRUE(Active(&detail));
    EXPECT_TRUE(Active(popup->BackToMuseumButton.Get()));
    // With the detail open the way out is the back button, so the close button and both scroll
    // buttons step aside.
    EXPECT_FALSE(Active(popup->CloseButtons.front().Get()));
    EXPECT_FALSE(Active(popup->LeftScrollButton.Get()));
    EXPECT_FALSE(Active(popup->RightScrollButton.Get()));

    // The placed one selected, the museum's inventory, then the one whose parts are held.
    EXPECT_EQ(List(detail), "Ssi");
    // A copy, not a reference, so the pointers from before the placement remain for the comparison
    // further down.
    const std::vector<MuseumArtifactElement*> elements = detail.ListElements();
    EXPECT_EQ(elements[2]->ShardsCountText->text, "2 / 5");
    // Two parts of the five needed: 2 / 5 = 0.4 of the image is filled.
    EXPECT_FLOAT_EQ(elements[2]->ArtifactImage->ArtifactImageFill->fillAmount(), 0.4f);
    EXPECT_FALSE(elements[2]->MainButton->onClick.Count() > 0) << "an incomplete artifact takes no tap";
    EXPECT_TRUE(Active(detail.RemoveArtifactButton.Get()));
    EXPECT_FALSE(Active(detail.EmptyPanelText.Get()));

    // Placing onto an occupied pedestal swaps: the portrait goes into the slot and the music box
    // into the museum's inventory. Only the selection moves in the list, from the first element to
    // the second, so "Ssi" turns into "sSi".
    elements[1]->MainButton->Click();
    EXPECT_EQ(Slots(), std::vector<int>{kPortrait});
    EXPECT_EQ(Museum().InventoryArtifacts, std::vector<int>{kMusicBox});
    EXPECT_EQ(detail.ListElements(), elements) << "a placement does not rebuild the list";
    EXPECT_EQ(List(detail), "sSi");
    EXPECT_EQ(Pedestal(popup, 0)->MaterialInfo->ProgressText->text, "5") << "the pedestal follows the change";

    // The same swap the other way round, through an element made before the first placement: it
    // must still act on the current slot.
    elements[0]->MainButton->Click();
    EXPECT_EQ(Slots(), std::vector<int>{kMusicBox});
    EXPECT_EQ(Museum().InventoryArtifacts, std::vector<int>{kPortrait});
    EXPECT_EQ(List(detail), "Ssi");

    detail.RemoveArtifactButton->Click();
    // The slot stays in the museum with artifact 0; it is not erased.
    EXPECT_EQ(Slots(), std::vector<int>{0});
    // The removed artifact goes to the end of the inventory. The extra parentheses keep the macro
    // from taking the comma inside the braces as one between its arguments.
    EXPECT_EQ(Museum().InventoryArtifacts, (std::vector<int>{kPortrait, kMusicBox}));
    // Three elements become two. With the music box off the pedestal it is listed once, as an
    // assembled one, although its two parts are still held.
    EXPECT_EQ(List(detail), "ss") << "rebuilt: the removed one in the inventory group, no longer as parts";
    EXPECT_FALSE(Active(detail.RemoveArtifactButton.Get()));
    EXPECT_FALSE(Active(Pedestal(popup, 0)->ArtifactImage.Get()));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Follows the detail through opening, open, fading out and closed. Pedestal 1 is used because its
// odd index gives it a raised position, so its lowering and its return can both be seen.
TEST_F(MuseumInventoryPopupsTest, APedestalTapWaitsUntilTheDetailHasFadedOut) {
    SetMuseum(1, {}, {});
    MuseumPopupBehaviour* popup = OpenMuseum();
    Step();
    auto& detail = *popup->PedestalDetail;
    EXPECT_FALSE(Active(&detail));
    Pedestal(popup, 1)->MainButton->Click();
    EXPECT_EQ(detail.PedestalIndex(), 1);
    EXPECT_EQ(List(detail), "");
    EXPECT_TRUE(Active(detail.EmptyPanelText.Get())) << "nothing placed, no museum inventory, no parts";
    EXPECT_FALSE(Active(detail.RemoveArtifactButton.Get()));
    // Long enough for the opening fade and the pedestal's move to reach their end values.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(detail.PedestalDetailCanvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Pedestal(popup, 0)->MainCanvasGroup->alpha, 0.0f) << "the others fade out";
    EXPECT_FLOAT_EQ(Pedestal(popup, 1)->MainCanvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Engine::Tweens::GetOffsetMin(*Pedestal(popup, 1)->PedestalImage).y, 0.0f) << "the chosen one lowered";

    // The button is clicked directly although its pedestal has faded to 0, so it is the popup
    // itself that must turn the tap away.
    Pedestal(popup, 0)->MainButton->Click();
    EXPECT_EQ(detail.PedestalIndex(), 1) << "ignored while the detail is open";

    popup->BackToMuseumButton->Click();
    // The buttons change places at once, while the detail behind them is still fading.
    EXPECT_FALSE(Active(popup->BackToMuseumButton.Get()));
    EXPECT_TRUE(Active(popup->CloseButtons.front().Get()));
    // Lands inside the fade. Together with the 0.4 s further down it comes to over 0.6 s, which is
    // past its end.
    StepSeconds(0.2f);
    Pedestal(popup, 0)->MainButton->Click();
    EXPECT_EQ(detail.PedestalIndex(), 1) << "ignored while the detail fades out";
    StepSeconds(0.4f);
    EXPECT_FALSE(Active(&detail));
    EXPECT_FLOAT_EQ(Pedestal(popup, 0)->MainCanvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Engine::Tweens::GetOffsetMin(*Pedestal(popup, 1)->PedestalImage).y, 60.0f) << "raised again";

    // The same tap that was ignored twice is taken now that the detail is inactive.
    Pedestal(popup, 0)->MainButton->Click();
    EXPECT_EQ(detail.PedestalIndex(), 0);
    EXPECT_TRUE(Active(&detail));
}

TEST_F(MuseumInventoryPopupsTest, ARefusedPlacementMovesNoSelection) {
    // Pedestal 3 lies beyond the two slots of museum level 1: the place command refuses it.
    SetMuseum(1, {}, {kMusicBox, kPortrait});
    MuseumPopupBehaviour* popup = OpenMuseum();
    Step();
    // Called directly because pedestal 3 is locked at this level and its button takes no tap. The
    // index counts from 0, so this is the fourth pedestal where only two slots are usable.
    popup->OpenPedestalDetailScreen(3);
    auto& detail = *popup->PedestalDetail;
    ASSERT_EQ(List(detail), "ss");
    detail.ListElements()[0]->MainButton->Click();
    // Fatal, since back() on an empty list is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Invalid slot index! Cannot place artifact!");
    // The refusal comes before any change: no slot has been made on the way to index 3.
    EXPECT_TRUE(Museum().ArtifactSlots.empty());
    // Neither element turned into S, so the selection follows the command's result and not the
    // tap.
    EXPECT_EQ(List(detail), "ss");
    EXPECT_FALSE(Active(detail.RemoveArtifactButton.Get()));
}

// Closes the popup three steps into the detail's fade, then checks that neither taps nor the
// running fade change anything in the time before the object is destroyed.
TEST_F(MuseumInventoryPopupsTest, NothingOfTheDetailRunsOnOnceThePopupHasClosed) {
    SetMuseum(1, {kMusicBox}, {kPortrait});
    MuseumPopupBehaviour* popup = OpenMuseum();
    Step();
    Pedestal(popup, 0)->MainButton->Click();
    Step(3);
    auto& detail = *popup->PedestalDetail;
    const float alpha = detail.PedestalDetailCanvasGroup->alpha;
    // Makes sure the fade is still under way; with an alpha of 1 already reached the later
    // comparison would prove nothing.
    ASSERT_LT(alpha, 1.0f);
    // A tutorial or the next scene closes it in the middle of the fade, the back button aside.
    popup->ClosePopup();
    EXPECT_EQ(zoomOuts, 1);
    // The copy lives on while its view hides: its list and Remove button take no tap.
    ASSERT_TRUE(Engine::SceneManager::FindObjectOfType<MuseumPopupBehaviour>() != nullptr);
    // Element 1 is the portrait. On an open popup this tap would swap it with the music box, and
    // the Remove button would empty the slot.
    detail.ListElements()[1]->MainButton->Click();
    detail.RemoveArtifactButton->Click();
    EXPECT_EQ(Slots(), std::vector<int>{kMusicBox});
    EXPECT_EQ(Museum().InventoryArtifacts, std::vector<int>{kPortrait});
    // Only a few steps, because the detail is read once more on the next line and has to exist for
    // that. After the longer wait below the popup is gone and the reference must not be used.
    Step(2);
    EXPECT_FLOAT_EQ(detail.PedestalDetailCanvasGroup->alpha, alpha) << "the fade does not finish after the close";
    StepSeconds(1.0f);
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<MuseumPopupBehaviour>(), nullptr);
    // Still 1: the later destruction does not fly the camera out a second time.
    EXPECT_EQ(zoomOuts, 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Builds on the museum fixture for SetMuseum and the zoom-out counter. The items are found by
// their shown name, so the tests do not depend on their order.
class InventoryPopupTest : public MuseumInventoryPopupsTest {
protected:
    static InventoryPopup::InventoryPopup* OpenInventory() {
        auto* popup = PopupManager::GetPopup<InventoryPopup::InventoryPopup>();
        if (popup != nullptr) popup->Init(std::make_shared<InventoryPopup::InventoryPopupConfig>());
        return popup;
    }
    // A tap on a tab, as the pointer gives it.
    static void TapTab(Engine::Toggle* tab) {
        // Goes through the pointer handler instead of setting the toggle, so the tab reacts as it
        // does to a player's tap.
        Engine::PointerEventData data;
        tab->OnPointerClick(data);
    }
    static std::vector<InventoryItemBehaviour*> Items(const InventoryPopup::InventoryPopup& popup) {
        std::vector<InventoryItemBehaviour*> items;
        for (Engine::Transform* child : popup.ItemsHolder->Children())
            if (!child->gameObject()->IsMarkedForDestroy())
                if (auto* item = child->gameObject()->GetComponent<InventoryItemBehaviour>()) items.push_back(item);
        return items;
    }
    // Returns null when nothing carries the name, which is what the checks for absent entries
    // compare with.
    static InventoryItemBehaviour* Item(const InventoryPopup::InventoryPopup& popup, const std::string& name) {
        for (InventoryItemBehaviour* item : Items(popup))
            if (item->NameText->text == name) return item;
        return nullptr;
    }
};

// The cases run in order on a single open popup, so each starts from the tab the one before left
// on. The names in absent include entries of other tabs, which shows that the old list has gone.
TEST_F(InventoryPopupTest, EachTabListsItsOwnEntries) {
    // None of these is in a new game's inventory.
    Commands::Material::MaterialsAddCommand give({{202, 3}, {40001, 2}, {600, 1}, {5002, 1}, {kGear, 2}});
    SetMuseum(1, {kMusicBox}, {kPortrait});
    AppContext::Models->CampModel->InventorySpirits = {1};
    // Fetched without Init so that the toggles can be set wrongly first; Init must then correct
    // them.
    auto* popup = PopupManager::GetPopup<InventoryPopup::InventoryPopup>();
    ASSERT_NE(popup, nullptr);
    // The template's tabs may show another tab on: the popup still opens on the materials.
    popup->ArtifactsButton->SetIsOnWithoutNotify(true);
    popup->MaterialsButton->SetIsOnWithoutNotify(false);
    popup->Init(std::make_shared<InventoryPopup::InventoryPopupConfig>());
    Step();
    EXPECT_TRUE(popup->MaterialsButton->isOn());
    EXPECT_FALSE(popup->ArtifactsButton->isOn());

    struct Case {
        Engine::Toggle* tab;
        std::string name, count;  // count empty: the count is hidden
        std::vector<std::string> absent;
    };
    // The first row has no tab to tap and checks what the popup opens with. The last two rows use
    // the same tab, so the second of them also taps a tab that is already on, which must stay on.
    const Case cases[] = {
        {nullptr, "Bone Dust", "3", {"Chipped Shard", "Wooden Coffer", "Rusty Wrench", "Coins", "Music Box Gear"}},
        {popup->ShardsButton.Get(), "Chipped Shard", "2", {"Bone Dust"}},
        {popup->ChestsButton.Get(), "Wooden Coffer", "1", {"Bone Dust"}},
        {popup->QuestItemsButton.Get(), "Rusty Wrench", "1", {"Bone Dust"}},
        {popup->MaterialsButton.Get(), "Bone Dust", "3", {"Flicker"}},
        {popup->SpiritsButton.Get(), "Flicker", "", {"Bone Dust"}},
        // Parts held of the one on the pedestal, then the assembled one off its pedestal.
        {popup->ArtifactsButton.Get(), "Singing Music Box", "2/5", {"Bone Dust"}},
        {popup->ArtifactsButton.Get(), "Haunted Portrait", "4/4", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tab != nullptr) TapTab(c.tab);
        for (Engine::Toggle* t : {popup->ShardsButton.Get(), popup->MaterialsButton.Get(), popup->ArtifactsButton.Get(),
                                  popup->QuestItemsButton.Get(), popup->SpiritsButton.Get(), popup->ChestsButton.Get()})
            EXPECT_EQ(t->isOn(), t == (c.tab ? c.tab : popup->MaterialsButton.Get())) << "one tab shows as on";
        InventoryItemBehaviour* item = Item(*popup, c.name);
        ASSERT_NE(item, nullptr);
        // A spirit is owned once and has no number, so its count object is hidden and its text is
        // not compared.
        EXPECT_EQ(Active(item->CountText.Get()), !c.count.empty());
        if (!c.count.empty()) {
            EXPECT_EQ(item->CountText->text, c.count);
        }
        for (const std::string& other : c.absent) EXPECT_EQ(Item(*popup, other), nullptr) << other;
    }
    // The last case left the artifacts tab open. The music box on the pedestal is not an entry
    // itself; its two held parts make one, and the portrait makes the other.
    EXPECT_EQ(Items(*popup).size(), 2u) << "the pedestal's artifact only as its held parts";
    EXPECT_FLOAT_EQ(Item(*popup, "Singing Music Box")->ArtifactImage->ArtifactImageFill->fillAmount(), 0.4f);
    // The portrait is assembled, so it shows as 4/4 and completely filled without any part being
    // held.
    EXPECT_FLOAT_EQ(Item(*popup, "Haunted Portrait")->ArtifactImage->ArtifactImageFill->fillAmount(), 1.0f);
    EXPECT_FALSE(Active(Item(*popup, "Haunted Portrait")->ItemImage.Get()));

    TapTab(popup->SpiritsButton.Get());
    InventoryItemBehaviour* spirit = Item(*popup, "Flicker");
    ASSERT_NE(spirit, nullptr);
    EXPECT_TRUE(Active(spirit->MaterialInfo.Get()));
    EXPECT_EQ(spirit->MaterialInfo->ProgressText->text, "3") << "the spirit's energy capacity";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Taps a material, then a spirit, then a spirit item with a callback, and last looks at how the
// names change in developer mode.
TEST_F(InventoryPopupTest, AnItemTapShowsItsNameTextAndSpriteAndDeveloperModeTheId) {
    Commands::Material::MaterialsAddCommand give({{202, 3}});
    AppContext::Models->CampModel->InventorySpirits = {1};
    auto* popup = OpenInventory();
    Step();
    Item(*popup, "Bone Dust")->Button->Click();
    auto* warning = Engine::SceneManager::FindObjectOfType<WarningPopup::WarningPopup>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->TitleText->text, "Bone Dust");
    EXPECT_EQ(warning->MainText->text, "Do not ask whose.");
    EXPECT_EQ(warning->InfoImage->sprite, Managers::AssetManager::GetMaterialSprite(202));
    warning->ClosePopup();
    Step(20);

    TapTab(popup->SpiritsButton.Get());
    Item(*popup, "Flicker")->Button->Click();
    warning = nullptr;
    // The first warning may still exist while it closes, so the new one is picked by being open
    // and not by being the first found.
    for (auto* w : Engine::SceneManager::FindObjectsOfType<WarningPopup::WarningPopup>())
        if (w->IsOpen()) warning = w;
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->TitleText->text, "Flicker");
    EXPECT_EQ(warning->MainText->text, "Flicker") << "a spirit has no description: its name twice";
    warning->ClosePopup();

    // A spirit item given a callback hands the id over instead.
    int handed = 0;
    // Initialising the same item again replaces what its tap does.
    Item(*popup, "Flicker")->InitSpirit(1, [&](int id) { handed = id; });
    Item(*popup, "Flicker")->Button->Click();
    EXPECT_EQ(handed, 1);

    // Switched on before the tab is tapped, because the names are written when the tab's items are
    // listed.
    Constants::DEVELOPER_MODE = true;
    TapTab(popup->MaterialsButton.Get());
    EXPECT_NE(Item(*popup, "Bone Dust [202]"), nullptr);
    popup->ClosePopup();
    EXPECT_EQ(zoomOuts, 0) << "the inventory leaves the camera alone";
}

TEST_F(InventoryPopupTest, TheHudInventoryButtonOpensTheInventory) {
    UI::Screens::IngameScreen::Opened()->InventoryButton->Click();
    bool open = false;
    // More than one copy may be found, so a single open one is enough here; the count below then
    // makes sure that no other popup is open.
    for (auto* p : Engine::SceneManager::FindObjectsOfType<InventoryPopup::InventoryPopup>()) open = open || p->IsOpen();
    EXPECT_TRUE(open);
    EXPECT_EQ(PopupBase::GetOpenedPopupsCount(), 1);
}


namespace parallax {

// A 400-wide scroll view over 1200 of content, and a background whose offsets start at
// (-100, 0) and (150, 0): it moves between +100 (the left end) and -150 (the right end).
class MuseumParallaxTest : public ::testing::Test {
protected:
    // Needs no running game: the scroll view and the background are built by hand on a freshly
    // reset scene, so the numbers in the test depend on nothing else.
    void SetUp() override {
        Game::Boot();
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::GameObject* root = Engine::GameObject::Create("Root");
        root->AddComponent<Engine::RectTransform>()->sizeDelta = {1000, 500};
        Engine::GameObject* view = Engine::GameObject::Create("View", root->transform());
        view->AddComponent<Engine::RectTransform>()->sizeDelta = {400, 100};
        Engine::GameObject* content = Engine::GameObject::Create("Content", view->transform());
        auto* contentRect = content->AddComponent<Engine::RectTransform>();
        contentRect->sizeDelta = {1200, 100};
        scroll = view->AddComponent<Engine::ScrollRect>();
        scroll->content = contentRect;
        Engine::GameObject* background = Engine::GameObject::Create("Background", root->transform());
        rect = background->AddComponent<Engine::RectTransform>();
        // The anchors lie on the root's corners, so the offsets tell how far the background
        // reaches past it: 100 on the left and 150 on the right, 1250 wide against 1000. A shift
        // of +100 brings its left edge level with the root, and -150 its right edge.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        Engine::Tweens::SetOffsetMin(*rect, {-100, 0});
        Engine::Tweens::SetOffsetMax(*rect, {150, 0});
        parallax = background->AddComponent<MuseumPopup::MuseumBackgroundParallaxBehaviour>();
        parallax->ScrollRect = scroll;
    }
    void TearDown() override {
        // Clears the scene so that no object or running behaviour reaches the next test.
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
    }

    // These point to components that belong to the scene; the reset in TearDown ends them, so they
    // are not deleted here.
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* rect = nullptr;
    MuseumPopup::MuseumBackgroundParallaxBehaviour* parallax = nullptr;
};

TEST_F(MuseumParallaxTest, TheBackgroundMovesAgainstTheScrollWithinItsRange) {
    struct Case {
        float range, x, shift;
    };
    // The shift runs evenly from 100 to -150 over a range centred on 0.5. With range 1 the middle
    // gives 100 - 0.5 * 250 = -25. Range 0.5 covers 0.25 to 0.75, so 0.25 is already the left end
    // and 0.9 is held at the right one.
    const Case cases[] = {
        {1.0f, 0.0f, 100.0f}, {1.0f, 1.0f, -150.0f}, {1.0f, 0.5f, -25.0f},
        // A narrower range reaches the ends sooner and holds there.
        {0.5f, 0.25f, 100.0f}, {0.5f, 0.9f, -150.0f}, {0.5f, 0.5f, -25.0f},
    };
    // One step before the scroll is moved, so the behaviour starts with the offsets as they were
    // set up.
    Engine::Runtime::Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.range) + " " + std::to_string(c.x));
        parallax->ScrollNormalizedRange = c.range;
        scroll->SetHorizontalNormalizedPosition(c.x);
        // Confirms that the scroll view took the position, so a wrong shift below is down to the
        // background.
        ASSERT_NEAR(scroll->horizontalNormalizedPosition(), c.x, 1e-4);
        Engine::Runtime::Step();
        // Both offsets move by the same amount, so the background keeps its width.
        EXPECT_NEAR(Engine::Tweens::GetOffsetMin(*rect).x, -100.0f + c.shift, 1e-3);
        EXPECT_NEAR(Engine::Tweens::GetOffsetMax(*rect).x, 150.0f + c.shift, 1e-3);
    }
}

}  // namespace parallax

}  // namespace
