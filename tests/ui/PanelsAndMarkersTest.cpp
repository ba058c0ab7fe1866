// On the first demo level: the HUD's resource counters count to the inventory, the content
// commands show their loot markers and warning, the special loot gathers and flies home, a
// chest list picks its element and a level's tutorial arrow gets its marker.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gamestate/commands/level/PlayerPickupItemCommand.h"
#include "gamestate/commands/level/SpawnLootCommand.h"
#include "gamestate/models/Models.h"
#include "level/components/LevelPathMarkers.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Screens/ScreenManager.h"
#include "ui/Widgets/Hud/PlayerLevelBehaviour.h"
#include "ui/Widgets/Markers/LootMarkerBehaviour.h"
#include "ui/Widgets/Markers/LootSpecialMarkerBehaviour.h"
#include "ui/Widgets/Markers/MarkerScreen.h"
#include "ui/Widgets/Markers/TutorialArrowMarkerBehaviour.h"
#include "ui/Widgets/SharedComponents/MaterialFloatTargetBahviour.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"
#include "ui/Widgets/SharedComponents/ResourceCategoryTextPanelBehaviour.h"
#include "ui/Widgets/SharedComponents/ResourceTextPanelBehaviour.h"
#include "ui/Widgets/SharedComponents/TreasureChestTemplateList.h"

namespace {

using UI::Screens::IngameScreen;
using namespace UI::SharedComponents;
using namespace UI::Widgets::Markers;

constexpr int COINS = 100, GEMS = 2, ECTOPLASM = 101, MOONSTONE = 102, SKELETON_KEY = 5000, CRYPT_KEY = 5001;

// Starts a fresh run and waits for the first level with its HUD. The tests then change the
// player's inventory or run commands and step the game until the widgets have caught up.
class PanelsAndMarkersTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // Has to be stored before FreshRun, so that the new run finds the disclaimer already seen.
        Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SEEN_DISCLAIMER, 1);
        FreshRun();
        ASSERT_TRUE(StepUntil([] {
            // The level manager may not exist in the first steps, so it is tested for null before
            // it is asked anything.
            auto* hub = AppContext::LevelManager.Get();
            return hub != nullptr && hub->IsLevelReady() && IngameScreen::IsOpened();
        }));
        Step(2);
        screen = IngameScreen::Opened();
    }
    static Model::Player::PlayerModel& Player() { return *AppContext::Models->PlayerModel; }
    // A negative amount takes material away, which the keys test uses to empty the inventory.
    static void Add(int materialId, float amount) { Player().AddMaterialToInventory(materialId, amount, true, true); }
    ResourceTextPanelBehaviour* Panel(int materialId) {
        // Passing true includes inactive panels. Null means that the HUD has no panel for the
        // material.
        for (auto* panel : screen->gameObject()->GetComponentsInChildren<ResourceTextPanelBehaviour>(true))
            if (panel->MaterialId == materialId) return panel;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> OnMarkerLayer() {
        // Hidden markers are counted too, so an empty result means that none exists and not just
        // that none is visible.
        return MarkerScreen::Instance()->gameObject()->GetComponentsInChildren<T>(true);
    }

    IngameScreen* screen = nullptr;
};

// The panel is caught once in the middle of its count, after a single step, and again when it has
// settled.
TEST_F(PanelsAndMarkersTest, ResourcePanelsCountToTheInventoryAndThePlusButtonOpensTheShopOnItsCategory) {
    auto* coins = Panel(COINS);
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(Panel(GEMS), nullptr);
    Step(10);
    // The inventory holds fractions while the panel shows whole numbers, so the expected value is
    // cut in the same way.
    const int before = static_cast<int>(std::trunc(Player().GetMaterialCountInInventory(COINS)));
    EXPECT_EQ(coins->ValueText->text, std::to_string(before));

    // The extra 0.6 must not show: the text has to stop at 40 more, not 41.
    Add(COINS, 40.6f);
    Step(1);
    const int midway = std::stoi(coins->ValueText->text);
    EXPECT_GT(midway, before) << "counting up";
    EXPECT_LT(midway, before + 40);
    Step(10);
    EXPECT_EQ(coins->ValueText->text, std::to_string(before + 40)) << "whole coins only";
    Add(GEMS, 3);
    Step(10);
    EXPECT_EQ(coins->ValueText->text, std::to_string(before + 40)) << "another material leaves it alone";

    coins->PlusButton->Click();
    // The category is the one ShopCategoryFor gives for coins. The other pairs are checked through
    // the static function below, without opening the shop for each.
    EXPECT_NE(LineOf("shop popup on category 7"), -1);
    struct Case {
        int material, category;
    };
    for (const Case& c : {Case{GEMS, 5}, Case{3, 4}, Case{COINS, 7}, Case{1, 1}, Case{ECTOPLASM, 1}})
        EXPECT_EQ(ResourceTextPanelBehaviour::ShopCategoryFor(c.material), c.category) << c.material;
}

// Runs the category panel up with two kinds of key and down again to an empty category, the case
// in which there is no entry left to add up.
TEST_F(PanelsAndMarkersTest, TheKeysPanelSumsItsCategoryAndFallsToZeroWhenTheLastKeyGoes) {
    auto* keys = screen->gameObject()->GetComponentInChildren<ResourceCategoryTextPanelBehaviour>(true);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->MaterialCategory, Definition::MaterialCategoryEnum::VISIBLE_TOKENS);
    // Clears whatever keys the new game starts with, so that the sums below are exact.
    for (auto id : {SKELETON_KEY, CRYPT_KEY})
        Add(id, static_cast<float>(-Player().GetMaterialCountInInventory(id)));
    Step(10);
    Add(SKELETON_KEY, 2);
    // 2 + 1.5 = 3.5, shown as 3.
    Add(CRYPT_KEY, 1.5f);
    Step(10);
    EXPECT_EQ(keys->ValueText->text, "3") << "the sum's whole part";
    // Moonstone is outside the panel's category, so the sum stays as it is.
    Add(MOONSTONE, 4);
    Step(10);
    EXPECT_EQ(keys->ValueText->text, "3");
    Add(SKELETON_KEY, -2);
    Add(CRYPT_KEY, -1.5f);
    Step(10);
    // The entries themselves are gone, not kept with an amount of 0, and the panel must still fall
    // to 0.
    EXPECT_TRUE(Player().GetMaterialsInventoryByCategory(Definition::MaterialCategoryEnum::VISIBLE_TOKENS).empty());
    EXPECT_EQ(keys->ValueText->text, "0");
}

// Covers both ways to announce loot: a spawn makes markers that fly off, while a pickup with its
// popup flag set opens the warning and makes none.
TEST_F(PanelsAndMarkersTest, TheContentCommandsShowTheirLootMarkersAndTheWarning) {
    ASSERT_TRUE(OnMarkerLayer<LootMarkerBehaviour>().empty());
    // The command acts in its constructor, so a temporary is enough. Of its three pairs only the
    // ectoplasm leads to a marker.
    Commands::Level::SpawnLootCommand({2, 0, 2}, 0, 0,
                                      std::vector<Definition::MaterialPair>{{ECTOPLASM, 3}, {MOONSTONE, 0}, {COINS, 5}});
    auto markers = OnMarkerLayer<LootMarkerBehaviour>();
    ASSERT_EQ(markers.size(), 1u) << "none for an amount of 0 nor for coins";
    EXPECT_EQ(markers[0]->Text->text, "+3");

    // The marker flies to the inventory button (the target of every material) and ends.
    const Engine::Vector3 target = MaterialFloatTargetBahviour::GetMaterialTargetPosition(ECTOPLASM);
    EXPECT_EQ(target, screen->InventoryButton->transform()->position());
    // Material 1 has a target of its own, the player level display, and does not go to the
    // inventory button.
    EXPECT_EQ(MaterialFloatTargetBahviour::GetMaterialTargetPosition(1), screen->gameObject()
                                                                              ->GetComponentInChildren<UI::Widgets::Hud::PlayerLevelBehaviour>(true)
                                                                              ->transform()
                                                                              ->position());
    // The layer must be empty again before the pickup, or the later check for no markers would
    // find this one.
    ASSERT_TRUE(StepUntil([&] { return OnMarkerLayer<LootMarkerBehaviour>().empty(); }, 200));

    ContentPickup pickup("pickup");
    pickup.MaterialPairs = std::vector<Definition::MaterialPair>{{COINS, 5}, {ECTOPLASM, 2}};
    pickup.ShowPopupOnTake = true;
    Commands::Level::PlayerPickupItemCommand(0, pickup);
    UI::Popups::WarningPopup::WarningPopup* warning = nullptr;
    // Picks the open warning, since other copies of the popup may be in the scene.
    for (auto* popup : Engine::SceneManager::FindObjectsOfType<UI::Popups::WarningPopup::WarningPopup>())
        if (popup->IsOpen()) warning = popup;
    ASSERT_NE(warning, nullptr) << "a pickup that shows its popup opens the warning";
    // Coins come first in the pickup, yet the title is the name of the ectoplasm: the title passes
    // over them as the rows do.
    EXPECT_EQ(warning->TitleText->text, AppContext::Definitions->GetMaterialDefinition(ECTOPLASM).LocaName);
    EXPECT_EQ(warning->MaterialsHolder->GetComponentsInChildren<MaterialInfoBehaviour>().size(), 1u)
        << "the coins row is left out";
    EXPECT_TRUE(OnMarkerLayer<LootMarkerBehaviour>().empty()) << "the popup instead of markers";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Steps one marker through its phases by polling Step() with a limit on each wait, so a phase that
// never comes fails the test instead of hanging it.
TEST_F(PanelsAndMarkersTest, SpecialLootGathersGlowsAndFliesToItsCounter) {
    auto* copy = Engine::Instantiate(Engine::TemplateRef{"UI/Markers/LootSpecialMarker"}, MarkerScreen::Instance()->transform());
    ASSERT_NE(copy, nullptr);
    auto* marker = copy->GetComponent<LootSpecialMarkerBehaviour>();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->Holder->activeSelf()) << "hidden until its delay is over";
    marker->Init({2, 0, 2}, 0.5f, ECTOPLASM);
    ASSERT_EQ(marker->GlowImages.size(), 2u);
    // The handle turns false when the marker is destroyed. The raw pointer must not be used after
    // that point.
    Engine::Handle<LootSpecialMarkerBehaviour> alive(marker);
    ASSERT_TRUE(StepUntil([&] { return marker->Step() == LootSpecialMarkerAnimationSteps::ANIMATION_TO_CENTER; }, 40));
    EXPECT_TRUE(marker->Holder->activeSelf());

    ASSERT_TRUE(StepUntil([&] { return marker->Step() == LootSpecialMarkerAnimationSteps::ANIMATION_GLOWING; }, 60));
    EXPECT_EQ(marker->transform()->position(), AppContext::ScreenManager->GetSpecialLootPos()) << "at the special loot spot";
    EXPECT_EQ(marker->Holder->transform()->localScale(), (Engine::Vector3{2, 2, 2}));
    const float alpha = marker->GlowImages[0]->color.a;
    EXPECT_GT(alpha, 0.2f) << "the glows come up by 0.01 a frame";
    const float turn0 = marker->GlowImages[0]->transform()->localEulerAngles().z;
    const float turn1 = marker->GlowImages[1]->transform()->localEulerAngles().z;
    Step();
    // Angles wrap at 360, so the difference is brought back into one turn: from 359 to 2 gives 2 -
    // 359 + 360 = 363, which leaves 3.
    auto turned = [](float before, float after) { return std::fmod(after - before + 360.0f, 360.0f); };
    EXPECT_NEAR(turned(turn0, marker->GlowImages[0]->transform()->localEulerAngles().z), 3.0f, 1e-3f);
    // The second glow turns faster than the first: (1 + 3 / 5) * 3 = 4.8 degrees a step against 3.
    EXPECT_NEAR(turned(turn1, marker->GlowImages[1]->transform()->localEulerAngles().z), (1 + 3.0f / 5) * 3.0f, 1e-3f);

    ASSERT_TRUE(StepUntil([&] { return marker->Step() == LootSpecialMarkerAnimationSteps::ANIMATION_FLY_TO_INV; }, 60));
    // Fetched while the marker still exists, because the checks after its end can no longer go
    // through it.
    Engine::GameObject* holder = marker->Holder.Get();
    ASSERT_TRUE(StepUntil([&] { return !alive; }, 40)) << "the marker ends after its flight";
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(holder->transform()->position(), screen->InventoryButton->transform()->position());
    Step();
    EXPECT_NE(screen->InventoryButton->transform()->localEulerAngles().z, 0.0f) << "the inventory button shakes";
}

TEST_F(PanelsAndMarkersTest, AChestListMakesTheElementOfItsChestElseItsFirst) {
    TreasureChestTemplateList list;
    // Chest 7 comes first and is therefore the fallback. Chest 9 is listed but has no template,
    // and 42 is not listed at all; both must end with the element of chest 7.
    list.ChestElementTemplates = {{7, {"UI/Widgets/MaterialInfo"}}, {9, {}}, {11, {"UI/Markers/NotificationTextMarker"}}};
    Engine::GameObject* parent = Engine::GameObject::Create("Chests");
    struct Case {
        int id;
        std::string made;
    };
    for (const Case& c : {Case{11, "NotificationTextMarker"}, Case{7, "MaterialInfo"}, Case{9, "MaterialInfo"},
                          Case{42, "MaterialInfo"}}) {
        Engine::GameObject* element = list.InstantiateChestElement(c.id, parent->transform());
        ASSERT_NE(element, nullptr) << c.id;
        EXPECT_EQ(element->name(), c.made) << c.id;
        EXPECT_EQ(element->transform()->parent(), parent->transform());
    }
    EXPECT_EQ(TreasureChestTemplateList{}.InstantiateChestElement(7, parent->transform()), nullptr);
    // Exactly one error in the whole test: falling back to the first element reports nothing, only
    // the empty list does.
    EXPECT_EQ(errors.size(), 1u) << "an empty list says so";
}

// Ties the marker's life to the arrow's: made on start, destroyed on disable and made again on
// enable.
TEST_F(PanelsAndMarkersTest, ALevelsTutorialArrowHasItsMarkerWhileItIsEnabled) {
    auto* bottom = UI::Screens::MarkerBottomScreen::Instance();
    ASSERT_NE(bottom, nullptr);
    Engine::GameObject* arrowObject = Engine::GameObject::Create("TutorialArrow");
    arrowObject->transform()->SetPosition({3, 0, 2});
    auto* arrow = arrowObject->AddComponent<Game::Level::Components::TutorialArrowBehaviour>();
    Step();
    ASSERT_TRUE(arrow->TutorialArrowMarker) << "made when the arrow starts";
    auto* marker = arrow->TutorialArrowMarker->GetComponent<TutorialArrowMarkerBehaviour>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform()->parent(), bottom->transform());
    // The marker keeps the arrow's own position; the unit of height is added only when the screen
    // position is worked out, so the camera is asked for {3, 1, 2}.
    EXPECT_EQ(marker->WorldPosition(), (Engine::Vector3{3, 0, 2}));
    auto* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    marker->RecalculatePosition();
    const Engine::Vector3 expected = camera->WorldToScreenPoint({3, 1, 2});
    EXPECT_NEAR(marker->transform()->position().x, expected.x, 1e-3f) << "one unit above the point";
    EXPECT_NEAR(marker->transform()->position().y, expected.y, 1e-3f);

    // Watches the first marker through a handle, since the raw pointer is no longer valid once the
    // arrow is disabled.
    Engine::Handle<TutorialArrowMarkerBehaviour> made(marker);
    arrowObject->SetActive(false);
    Step();
    EXPECT_FALSE(made) << "gone with the arrow";
    arrowObject->SetActive(true);
    Step();
    EXPECT_TRUE(arrow->TutorialArrowMarker) << "back when enabled again";
}

}  // namespace
