/*
 * Fills a bar with the player's experience as a share of what the present level requires. It
 * redraws on enable and on each experience event until disabled, taking both experience and level
 * afresh from the player.
 */
#include "ui/Widgets/Hud/PlayerXpBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "gamestate/definitions/level/LevelDefinitions.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::Widgets::Hud {

void PlayerXpBehaviour::OnEnable() {
    if (auto* player = GamePlayer()) player->Events.OnXpChanged.Add(this, [this] { Refresh(); });
    Refresh();
}
void PlayerXpBehaviour::OnDisable() {
    if (auto* player = GamePlayer()) player->Events.OnXpChanged.RemoveOwner(this);
}
void PlayerXpBehaviour::Refresh() {
    auto* player = GamePlayer();
    const auto* definitions = GameDefinitions();
    // Player, definitions and slider are all needed; when one is missing the bar keeps its last
    // value.
    if (player == nullptr || definitions == nullptr || !XpProgressSlider) return;
    const auto& record = definitions->GetPlayerLevelDefinitionByLevel(player->GetLevel());
    XpProgressSlider->SetValue(static_cast<float>(player->GetXp() / record.XpReq));
}

void PlayerXpBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(PlayerXpBehaviour, "UI.Widgets.Hud.PlayerXpBehaviour",
                              field("XpProgressSlider", &PlayerXpBehaviour::XpProgressSlider));
}

}  // namespace UI::Widgets::Hud
