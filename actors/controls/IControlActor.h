#pragma once
// An input controller of the level: the character's, or a pushed block's or laser piece's.
#include "engine/Math.h"

namespace Game::Level::Components {
class LevelBaseComponentBehaviour;
}

namespace Game::Level::Controls {

// The level component a tap hit; null for a bare tile.
using LevelComponent = Components::LevelBaseComponentBehaviour;

class IControlActor {
public:
    virtual ~IControlActor() = default;
    // An accepted press at a screen position (px).
    virtual void OnMouseDown(Engine::Vector3 mousePosition) = 0;
    // A tap; the position is where the press was.
    virtual void OnMouseUp(Engine::Vector3 mousePosition) = 0;
    virtual void Update() = 0;
    // A tap already resolved to a tile and, where one was hit, its level component.
    virtual void ClickOnTile(int posX, int posY, Engine::Vector3 mousePosition, LevelComponent* levelComponent) = 0;
    // Control passes to another controller, possibly from inside a call on this one.
    virtual void Release() {}
};

}  // namespace Game::Level::Controls
