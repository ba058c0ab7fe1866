/*
 * Passes the on or off state of a water record to a list of custom animations. On means the end
 * state and off the start state, reached either by a jump or by playing forward or in reverse.
 */
#include "level/decorations/LevelDecorationWaterBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "level/components/ContentField.h"

namespace Game::Level::Components {

void LevelDecorationWaterBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    // Instant, so a freshly loaded level shows the water settled.
    Refresh(true);
}

// The flag is the reverse of the one in LevelDecorationBehaviour::Refresh: true here means no
// animation. A missing record counts as on, and empty animator entries are skipped.
void LevelDecorationWaterBehaviour::Refresh(bool isInstant) {
    const bool on = !Content || Content->IsActivated;
    for (const auto& entry : CustomAnimators) {
        auto* animator = entry.Get();
        if (animator == nullptr) continue;
        if (on) {
            if (isInstant) animator->SetToEndState();
            else animator->PlayForward();
        } else {
            if (isInstant) animator->SetToStartState();
            else animator->PlayReverse();
        }
    }
}

void LevelDecorationWaterBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelDecorationWaterBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelDecorationWaterBehaviour",
                                      field("CustomAnimators", &LevelDecorationWaterBehaviour::CustomAnimators),
                                      field("Content", &LevelDecorationWaterBehaviour::Content));
}

}  // namespace Game::Level::Components
