// The level HUD on the first demo level: its panels follow the models, the covering nests and
// the drag mode hides the buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Numbers.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/models/Models.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Components/AnimateAlphaBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/animation/Animation.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Widgets/Hud/LocationNameBehaviour.h"
#include "ui/Widgets/Hud/CampXpBehaviour.h"
#include "ui/Widgets/Hud/PlayerEnergyBehaviour.h"
#include "ui/Widgets/Hud/TileCountBehaviour.h"
#include "ui/Widgets/Markers/LootMarkerBehaviour.h"
#include "ui/Widgets/Markers/MarkerScreen.h"

namespace {

using UI::Screens::IngameScreen;
using namespace UI::Widgets::Hud;

class HudTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PlayFirstLevel();
        // A failed ASSERT inside PlayFirstLevel only leaves that function, so without the check
        // the set-up would go on to a screen that may not be open.
        if (HasFatalFailure()) return;
        screen = IngameScreen::Opened();
    }
    // Searches below the HUD that was open at set-up. The result may be null, so tests check it
    // before use.
    template <class T>
    T* Widget() {
        return screen->gameObject()->GetComponentInChildren<T>(true);
    }
    static Models& M() { return *AppContext::Models; }

    IngameScreen* screen = nullptr;
};

TEST_F(HudTest, EnergyReadsWholeUnitsOverTheCapacityAndOnlyADecreasePlaysTheRemoval) {
    auto* energy = Widget<PlayerEnergyBehaviour>();
    ASSERT_NE(energy, nullptr);
    const int capacity = M().CampModel->GetEnergyCapacityMax();
    ASSERT_GT(capacity, 0);
    struct Case {
        double energy;
        std::string text;
    };
    const double fraction = 12.7;
    // 12.7 reads as 12, cut and not rounded up, while the slider keeps the exact share. Ten over
    // the capacity still reads as the true amount, but the slider stops at 1.
    for (const Case& c : {Case{fraction, "12/" + Engine::Numbers::Format(capacity)},
                          Case{capacity + 10.0, Engine::Numbers::Format(capacity + 10) + "/" + Engine::Numbers::Format(capacity)}}) {
        M().PlayerModel->AddMaterialToInventory(3, static_cast<float>(c.energy - M().PlayerModel->GetEnergy()), true, true);
        EXPECT_EQ(energy->EnergyText->text, c.text);
        EXPECT_NEAR(energy->EnergyProgressSlider->value(), std::min(1.0, c.energy / capacity), 1e-4);
    }

    Engine::Animator* animator = energy->EnergyAnimator.Get();
    ASSERT_NE(animator, nullptr);
    // The command does its work in its constructor, so declaring the variable is what adds the
    // energy. The gain is given a step in which a wrong animation could start; the loss must start
    // it at once.
    Commands::Material::AddEnergyCommand more(5.0f, true);
    Step(1);
    EXPECT_FALSE(animator->IsInState("ResourceProgressPanelAnim"));
    Commands::Material::AddEnergyCommand less(-5.0f, true);
    EXPECT_TRUE(animator->IsInState("ResourceProgressPanelAnim"));
}

TEST_F(HudTest, CampExperienceFillsOverItsLevelsRequirementAndEmptiesPastTheLastLevel) {
    auto* xp = Widget<CampXpBehaviour>();
    ASSERT_NE(xp, nullptr);
    ASSERT_TRUE(xp->isActiveAndEnabled());
    // The bar is experience over the requirement of the current level: 25 of 50 is 0.5, 200 of 250
    // is 0.8, 30 of 120 and 100 of 400 are 0.25. Level 5 equals the number of records, so it shows
    // 0 although a fifth record asks 600.
    struct Case {
        int campLevel;
        double campXp;
        float shown;
    };
    // The packaged camp levels ask 50, 120, 250, 400 and 600 (reaching it levels the camp up);
    // a level at or past the number of records has nothing left to earn.
    for (const Case& c : {Case{1, 25, 0.5f}, Case{3, 200, 0.8f}, Case{2, 30, 0.25f}, Case{4, 100, 0.25f},
                          Case{5, 150, 0.0f}, Case{6, 600, 0.0f}}) {
        SCOPED_TRACE(c.campLevel);
        // The level goes in first, because it is the change of experience after it that makes the
        // bar refresh, and the bar must then read the new level.
        M().CampModel->Level = c.campLevel;
        const double now = M().PlayerModel->GetCampXp();
        M().PlayerModel->AddMaterialToInventory(4, static_cast<float>(c.campXp - now), true, true);
        // Makes sure the amount stayed as set and was not used up by a level-up, which would spoil
        // the share checked next.
        ASSERT_DOUBLE_EQ(M().PlayerModel->GetCampXp(), c.campXp);
        EXPECT_NEAR(xp->XpSlider->value(), c.shown, 1e-5f);
    }
}

TEST_F(HudTest, TileCounterStarsAndTheKeyMarkerOfARankUp) {
    auto* counter = Widget<TileCountBehaviour>();
    ASSERT_NE(counter, nullptr);
    const auto* location = AppContext::Definitions->GetLocationDefinitionByLevelName("demo_01");
    ASSERT_NE(location, nullptr);
    const int total = location->GetTotalTilesInAllLevels();
    auto* level = M().LevelsModel->CurrentLevel.get();
    ASSERT_NE(level, nullptr);
    const std::array<float, 3> shares{0.1f, 0.6f, 1.0f};
    // The stars stand along the bar at the very shares that light them, so each left anchor must
    // equal its share.
    for (int i = 0; i < 3; ++i) {
        auto* rect = counter->LocationRankStars[i]->gameObject()->GetComponent<Engine::RectTransform>();
        EXPECT_FLOAT_EQ(rect->anchorMin.x, shares[i]);
    }

    struct Case {
        int dug;
        std::array<bool, 3> stars;
    };
    // Just under and at each share of the location's tiles.
    const int at10 = static_cast<int>(std::ceil(total * 0.1)), at60 = static_cast<int>(std::ceil(total * 0.6));
    // Rounding up gives the first whole count that reaches a share: of 45 tiles, 10% is 4.5, so 4
    // tiles light no star and 5 light the first. The last star needs every tile.
    for (const Case& c : {Case{at10 - 1, {false, false, false}}, Case{at10, {true, false, false}},
                          Case{at60 - 1, {true, false, false}}, Case{at60, {true, true, false}},
                          Case{total - 1, {true, true, false}}, Case{total, {true, true, true}}}) {
        SCOPED_TRACE(c.dug);
        // The count is written before the event is raised, as the counter reads the model when
        // told of a dig. The empty event carries no rank, so it adds no marker.
        level->TilesDigCount = c.dug;
        M().LevelsModel->Events.OnDigTile.Raise({});
        EXPECT_EQ(counter->TileDigCounterText->text, Engine::Numbers::Format(c.dug) + " / " + Engine::Numbers::Format(total));
        EXPECT_NEAR(counter->TileDigSlider->value(), static_cast<float>(c.dug) / total, 1e-5);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(counter->LocationRankStars[i]->IsOn(), c.stars[i]) << "star " << i;
    }

    // Searches anew on each call, so the list includes markers made since the last one.
    auto markers = [] {
        return UI::Widgets::Markers::MarkerScreen::Instance()->gameObject()->GetComponentsInChildren<
            UI::Widgets::Markers::LootMarkerBehaviour>(true);
    };
    EXPECT_TRUE(markers().empty());
    M().LevelsModel->Events.OnDigTile.Raise({0, 2});  // a rank without keys: no marker
    M().LevelsModel->Events.OnDigTile.Raise({2, 4});  // no such star: no marker
    EXPECT_TRUE(markers().empty());
    // The first value is the number of keys and the second the star: two keys at star 2 give one
    // marker reading "+2".
    M().LevelsModel->Events.OnDigTile.Raise({2, 2});
    ASSERT_EQ(markers().size(), 1u);
    EXPECT_EQ(markers()[0]->Text->text, "+2");
}

TEST_F(HudTest, LocationNameInfoPanelsAndNestedCoverings) {
    EXPECT_EQ(Widget<LocationNameBehaviour>()->LocationNameText->text, "Hollow Harbor");
    EXPECT_TRUE(Widget<TileCountBehaviour>()->gameObject()->activeInHierarchy()) << "the level state of the info panels";

    auto* stripes = screen->SequenceAnimation.Get();
    auto* blocker = screen->SequenceClickBlocker->gameObject();
    // Stands for the parts of the HUD that a covering hides; it must come back only when the last
    // covering closes.
    auto* bottom = screen->HoldersToHideUI[0].Get();
    EXPECT_FALSE(screen->SequenceStripesHolder->activeSelf());
    EXPECT_FALSE(blocker->activeSelf());

    IngameScreen::SequenceCoveringOpen(true);
    EXPECT_EQ(stripes->clip, "StripesOpen");
    EXPECT_TRUE(stripes->IsPlaying("StripesOpen"));
    // The second covering is opened without stripes inside the first, which has them. Coverings
    // are counted, so two closes are needed before the buttons return.
    IngameScreen::SequenceCoveringOpen(false);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_FALSE(bottom->activeSelf());
    IngameScreen::SequenceCoveringClose();
    EXPECT_TRUE(blocker->activeSelf()) << "the outer covering still holds";
    EXPECT_FALSE(bottom->activeSelf());
    EXPECT_EQ(stripes->clip, "StripesOpen");
    // The count reaches zero here. The closing clip plays because the stripes were opened by the
    // outer covering, though the inner one had none.
    IngameScreen::SequenceCoveringClose();
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_TRUE(bottom->activeSelf());
    EXPECT_EQ(stripes->clip, "StripesClose");
    EXPECT_TRUE(screen->SequenceStripesHolder->activeSelf()) << "the stripes stay after the close clip";
    // The hidden parts are active again at once, but their alpha fades back, so it is read only
    // after some steps.
    Step(20);
    EXPECT_FLOAT_EQ(screen->AlphaAnimatorsToHideUI[0]->CanvasGroup->alpha, 1.0f);

    // A covering without stripes plays no clip, and its close none either.
    IngameScreen::SequenceCoveringOpen(false);
    IngameScreen::SequenceCoveringClose();
    EXPECT_EQ(stripes->clip, "StripesClose");

    // Dragging hides its own set of holders, apart from the coverings, and shows them again when
    // it ends.
    IngameScreen::DragMode(true);
    EXPECT_FALSE(screen->HoldersToHideOnPossessDraggable[0]->activeSelf());
    IngameScreen::DragMode(false);
    EXPECT_TRUE(screen->HoldersToHideOnPossessDraggable[0]->activeSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HudTest, ASecondScreenClosesTheFirstAndTheButtonsLoseTheirListeners) {
    // One listener before and none after the second Init shows that closing the first screen takes
    // its listeners off; a leftover one would let the old button act alongside the new.
    Engine::Button* map = screen->MapButton.Get();
    EXPECT_EQ(map->onClick.Count(), 1u);
    auto* second = UI::Popups::PopupManager::GetPopup<IngameScreen>();
    second->Init(nullptr);
    EXPECT_EQ(IngameScreen::Opened(), second);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_TRUE(map->onClick.Empty());
    // A static call that must reach the screen now open, not the closed one. After 15 steps the
    // shake has to be over, with the button back at its upright angle.
    IngameScreen::ShakeInventoryButton();
    Step(15);
    EXPECT_NEAR(second->InventoryButton->transform()->localEulerAngles().z, 0.0f, 1e-3);
}

}  // namespace
