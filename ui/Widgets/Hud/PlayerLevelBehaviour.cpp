/*
 * Shows the player's level as formatted text. Enabling subscribes to the level-up event with this
 * as owner, and disabling removes the subscription by that same owner.
 */
#include "ui/Widgets/Hud/PlayerLevelBehaviour.h"

#include "engine/Numbers.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Text.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::Widgets::Hud {

void PlayerLevelBehaviour::OnEnable() {
    if (auto* player = GamePlayer()) player->Events.OnPlayerLevelUp.Add(this, [this] { Refresh(); });
    // Catches up with level-ups that happened while the component was disabled and not subscribed.
    Refresh();
}
void PlayerLevelBehaviour::OnDisable() {
    if (auto* player = GamePlayer()) player->Events.OnPlayerLevelUp.RemoveOwner(this);
}
void PlayerLevelBehaviour::Refresh() {
    if (auto* player = GamePlayer(); player && PlayerLevelText) PlayerLevelText->text = Engine::Numbers::Format(player->GetLevel());
}

void PlayerLevelBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(PlayerLevelBehaviour, "UI.Widgets.Hud.PlayerLevelBehaviour",
                              field("PlayerLevelText", &PlayerLevelBehaviour::PlayerLevelText));
}

}  // namespace UI::Widgets::Hud
