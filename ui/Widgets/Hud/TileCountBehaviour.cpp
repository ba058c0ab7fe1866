/*
 * Shows how much of the current location has been dug, as a count, a bar and stars. OnEnable
 * places the stars along the bar, draws once and subscribes to dig events; each event redraws
 * everything and, when it carries keys for a rank-up, creates a loot marker at that rank's star.
 * Refresh takes the event as a pointer so that null can mean a plain redraw without a marker.
 */
#include "ui/Widgets/Hud/TileCountBehaviour.h"

#include "engine/Numbers.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/Constants.h"
#include "ui/Widgets/Hud/HudModels.h"
#include "ui/Widgets/Markers/MarkerScreen.h"

namespace UI::Widgets::Hud {

// Entry i belongs to LocationRankStars[i], so both must be in the same order. Each share serves
// twice, as the star's position and as the threshold that lights it.
TileCountBehaviour::TileCountBehaviour()
    : _percentage{Constants::LEVEL_RATING_STAR_1, Constants::LEVEL_RATING_STAR_2, Constants::LEVEL_RATING_STAR_3} {}

void TileCountBehaviour::OnEnable() {
    for (std::size_t i = 0; i < LocationRankStars.size() && i < _percentage.size(); ++i)
        if (LevelProgressStarBehaviour* star = LocationRankStars[i].Get())
            if (auto* rect = star->gameObject()->GetComponent<Engine::RectTransform>()) {
                // Equal left and right anchors pin the star to one fraction of its parent's width;
                // a share of 0.6 puts it at 60 %.
                rect->anchorMin.x = _percentage[i];
                rect->anchorMax.x = _percentage[i];
            }
    Refresh(nullptr);
    if (Models* models = GameModels(); models && models->LevelsModel)
        models->LevelsModel->Events.OnDigTile.Add(this, [this](const Model::Levels::OnDigTileEvent& e) { Refresh(&e); });
}

void TileCountBehaviour::OnDisable() {
    if (Models* models = GameModels(); models && models->LevelsModel) models->LevelsModel->Events.OnDigTile.RemoveOwner(this);
}

void TileCountBehaviour::Refresh(const Model::Levels::OnDigTileEvent* digEvent) {
    const auto* location = CurrentLocation();
    if (location == nullptr) return;
    // Relies on a current location implying that the game models and their LevelsModel exist.
    const int dug = GameModels()->LevelsModel->GetDigTilesInLocation(location->Id);
    const int total = location->GetTotalTilesInAllLevels();
    // Both counts are converted before dividing, since integer division would give 0 until the
    // last tile. With 30 of 40 dug the share is 0.75, which lights the stars at 10 and 60 % but
    // not the one at 100 %.
    const float share = static_cast<float>(dug) / static_cast<float>(total);
    if (TileDigCounterText) TileDigCounterText->text = Engine::Numbers::Format(dug) + " / " + Engine::Numbers::Format(total);
    if (TileDigSlider) TileDigSlider->SetValue(share);
    for (std::size_t i = 0; i < LocationRankStars.size() && i < _percentage.size(); ++i)
        if (LevelProgressStarBehaviour* star = LocationRankStars[i].Get()) star->SetState(share >= _percentage[i]);

    if (digEvent == nullptr || digEvent->KeysAmountOnRankUp <= 0 || digEvent->Rank < 1 || digEvent->Rank > 3) return;
    // Ranks start at 1 and the list at 0, so rank 2 uses index 1. The list may hold fewer stars
    // than there are ranks, hence the bounds test that follows.
    const auto index = static_cast<std::size_t>(digEvent->Rank - 1);
    if (index >= LocationRankStars.size() || !LocationRankStars[index]) return;
    Markers::MarkerScreen::CreateLootMarkerScreen(LocationRankStars[index]->transform()->position(), 0.0f,
                                                  static_cast<int>(Definition::SpecialMaterialIdsEnum::SPECIAL_KEY_1),
                                                  digEvent->KeysAmountOnRankUp, false, true);
}

void TileCountBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(TileCountBehaviour, "UI.Widgets.Hud.TileCountBehaviour",
                              field("TileDigCounterText", &TileCountBehaviour::TileDigCounterText),
                              field("TileDigSlider", &TileCountBehaviour::TileDigSlider),
                              field("LocationRankStars", &TileCountBehaviour::LocationRankStars));
}

}  // namespace UI::Widgets::Hud
