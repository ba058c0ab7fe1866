/*
 * Registers the puzzle base without fields of its own; its StartPuzzle does nothing, leaving the
 * work to derived classes.
 */
#include "level/puzzles/LevelSocketPuzzleBehaviour.h"

#include "engine/scene/ComponentRegistration.h"

namespace Game::Level::Components {

void LevelSocketPuzzleBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelSocketPuzzleBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelSocketPuzzleBehaviour");
}

}  // namespace Game::Level::Components
