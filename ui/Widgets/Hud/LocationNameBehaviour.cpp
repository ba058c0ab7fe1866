/*
 * Writes the location label each time the component is enabled: a fixed text when no level is
 * current, otherwise the location's LocaName.
 */
#include "ui/Widgets/Hud/LocationNameBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Text.h"
#include "gamestate/definitions/level/LevelDefinitions.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::Widgets::Hud {

void LocationNameBehaviour::OnEnable() {
    if (!LocationNameText) return;
    if (CurrentLevel() == nullptr) {
        LocationNameText->text = "Camp";
        return;
    }
    const auto* location = CurrentLocation();
    // With a level but no location the text becomes empty instead of keeping the previous name.
    LocationNameText->text = location ? location->LocaName : std::string();
}

void LocationNameBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LocationNameBehaviour, "UI.Widgets.Hud.LocationNameBehaviour",
                              field("LocationNameText", &LocationNameBehaviour::LocationNameText));
}

}  // namespace UI::Widgets::Hud
