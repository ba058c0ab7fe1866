/*
 * Writes the camp's level into a text and rewrites it at each level-up while the component is
 * enabled.
 */
#include "ui/Widgets/Hud/CampLevelBehaviour.h"

#include "engine/Numbers.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Text.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::Widgets::Hud {

void CampLevelBehaviour::OnEnable() {
    if (auto* camp = GameCamp()) camp->Events.OnCampLevelUp.Add(this, [this] { Refresh(); });
    // Catches up on levels gained while disabled, when no handler was attached.
    Refresh();
}
void CampLevelBehaviour::OnDisable() {
    if (auto* camp = GameCamp()) camp->Events.OnCampLevelUp.RemoveOwner(this);
}
void CampLevelBehaviour::Refresh() {
    // Prefix brings its own trailing space; without a camp or text the old content stays.
    if (auto* camp = GameCamp(); camp && CampLevelText) CampLevelText->text = Prefix + Engine::Numbers::Format(camp->GetLevel());
}

void CampLevelBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(CampLevelBehaviour, "UI.Widgets.Hud.CampLevelBehaviour", field("Prefix", &CampLevelBehaviour::Prefix),
                              field("CampLevelText", &CampLevelBehaviour::CampLevelText));
}

}  // namespace UI::Widgets::Hud
