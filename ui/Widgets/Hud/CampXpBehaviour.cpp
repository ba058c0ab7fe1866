/*
 * Shows camp experience as a fraction on a slider, redrawn on enabling and whenever the player
 * model reports a change.
 */
#include "ui/Widgets/Hud/CampXpBehaviour.h"

#include <limits>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "gamestate/definitions/camp/CampDefinitions.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::Widgets::Hud {

void CampXpBehaviour::OnEnable() {
    if (auto* player = GamePlayer()) player->Events.OnMansionXpChanged.Add(this, [this] { Refresh(); });
    Refresh();
}
void CampXpBehaviour::OnDisable() {
    // The component is the owner key given to Add, so this removes its handler, which captures
    // this.
    if (auto* player = GamePlayer()) player->Events.OnMansionXpChanged.RemoveOwner(this);
}
void CampXpBehaviour::Refresh() {
    auto* player = GamePlayer();
    auto* camp = GameCamp();
    const auto* definitions = GameDefinitions();
    if (player == nullptr || camp == nullptr || definitions == nullptr || !XpSlider) return;
    const auto* record = definitions->GetCampLevelDefinitionByLevel(camp->Level);
    // Past the last camp level nothing is left to earn: the bar shows empty.
    const double required = record ? record->CampXpReq : std::numeric_limits<float>::max();
    // The division is done in double, so 50 of 200 gives 0.25 and not 0. Without a level record
    // the huge divisor brings the result close to 0.
    XpSlider->SetValue(static_cast<float>(player->GetCampXp() / required));
}

void CampXpBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(CampXpBehaviour, "UI.Widgets.Hud.CampXpBehaviour", field("XpSlider", &CampXpBehaviour::XpSlider));
}

}  // namespace UI::Widgets::Hud
