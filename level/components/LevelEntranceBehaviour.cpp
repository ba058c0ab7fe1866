/*
 * Adds the entrance to the current hub during Init and names the fields that its registration
 * exposes.
 */
#include "level/components/LevelEntranceBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "level/components/ContentField.h"
#include "level/core/ILevelComponentHub.h"

namespace Game::Level::Components {

void LevelEntranceBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    // The base Init comes first so that the hub gets an entrance whose record is already settled.
    // Without a current hub this step is skipped.
    if (auto* hub = ILevelComponentHub::Current()) hub->RegisterEntrance(this);
}

void LevelEntranceBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelEntranceBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelEntranceBehaviour",
                                      field("Content", &LevelEntranceBehaviour::Content),
                                      field("TargetLandingPosition", &LevelEntranceBehaviour::TargetLandingPosition));
}

}  // namespace Game::Level::Components
