#include "level/core/LevelComponentTypes.h"

#include "actors/ActorBase.h"
#include "engine/scene/ComponentRegistration.h"
#include "level/components/ContentField.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/components/LevelEntranceBehaviour.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/core/LevelManager.h"

namespace Game::Level {

void RegisterLevelComponentTypes() {
    using namespace Components;
    ENGINE_REGISTER_COMPONENT(LevelManager, "Game.Level.LevelManager");

    ENGINE_REGISTER_COMPONENT(LevelBaseComponentBehaviour, "Game.Level.Components.LevelBaseComponentBehaviour",
                              field("UID", &LevelBaseComponentBehaviour::UID));
    ENGINE_REGISTER_DERIVED_COMPONENT(Actors::ActorBase, LevelBaseComponentBehaviour, "Game.Level.Actors.ActorBase");
    ENGINE_REGISTER_COMPONENT(LevelGridPointBehaviour, "Game.Level.Components.LevelGridPointBehaviour");
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelEntranceBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelEntranceBehaviour",
                                      field("Content", &LevelEntranceBehaviour::Content),
                                      field("TargetLandingPosition", &LevelEntranceBehaviour::TargetLandingPosition));
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelPlayerBehaviour, Actors::ActorBase, "Game.Level.Components.LevelPlayerBehaviour",
                                      field("Content", &LevelPlayerBehaviour::Content),
                                      field("Trail", &LevelPlayerBehaviour::Trail),
                                      field("Smoke", &LevelPlayerBehaviour::Smoke));
}

}  // namespace Game::Level
