#pragma once
// The character uses a lever, door, NPC, pickup or sign from the neighbouring tile: the use
// animation, a turn to face it, the piece's own work at once, then one second of waiting.
// It cannot be dropped while running.
#include "actors/actions/ActionBase.h"
#include "actors/actions/IActionable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Game::Level::Components {
class IInteractByCharacter;
}

namespace Game::Level::Actors::Actions {

class ActionCharacterUseTriggerable : public ActionBaseCharacter {
public:
    ActionCharacterUseTriggerable(int x, int y, IActionable* characterObject,
                                  Components::IInteractByCharacter* interactObject);
    void Execute() override;
    void Update() override;
    void Complete() override;

private:
    int _x;
    int _y;
    IActionable* _characterObject;
    Components::IInteractByCharacter* _interactObject;
    // Whether the used piece is still there when the turn comes (it is a component).
    Engine::Handle<Engine::Component> _interactComponent;
    bool _isComponent;
    float _delayTime;
};

}  // namespace Game::Level::Actors::Actions
