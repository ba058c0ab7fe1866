/*
 * Stores a star's on/off flag and switches two opposite pictures to match it.
 */
#include "ui/Widgets/Hud/LevelProgressStarBehaviour.h"

#include "engine/scene/ComponentRegistration.h"

namespace UI::Widgets::Hud {

void LevelProgressStarBehaviour::SetState(bool on) {
    // Stored before the pictures are tested, so IsOn reports the last requested state even when a
    // picture is unassigned.
    _on = on;
    if (OnPicture) OnPicture->SetActive(on);
    if (OffPicture) OffPicture->SetActive(!on);
}

void LevelProgressStarBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LevelProgressStarBehaviour, "UI.Widgets.Hud.LevelProgressStarBehaviour",
                              field("OnPicture", &LevelProgressStarBehaviour::OnPicture),
                              field("OffPicture", &LevelProgressStarBehaviour::OffPicture));
}

}  // namespace UI::Widgets::Hud
