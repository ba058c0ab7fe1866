#pragma once
// The character uses a lever, door, NPC, pickup or sign from the neighbouring tile: the use
// animation, a turn to face it, the piece's own work at once, then one second of waiting.
// It cannot be dropped while running.
#include "actors/actions/ActionBase.h"
#include "actors/actions/IActionable.h"
#include "engine/Handle.h"

namespace Game::Level::Components {
class LevelBaseComponentBehaviour;
}

namespace Game::Level::Actors::Actions {

class ActionCharacterUseTriggerable : public ActionBaseCharacter {
public:
    ActionCharacterUseTriggerable(int x, int y, IActionable* characterObject,
                                  Components::LevelBaseComponentBehaviour* interactObject);
    void Execute() override;
    void Update() override;
    void Complete() override;

private:
    int _x;
    int _y;
    IActionable* _characterObject;
    // Read when the turn comes: the piece may be gone by then.
    Engine::Handle<Components::LevelBaseComponentBehaviour> _interactObject;
    float _delayTime;
};

}  // namespace Game::Level::Actors::Actions
