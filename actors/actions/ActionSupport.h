#pragma once
// What the actions share: the current level, the level hub's signals and the character's turns.
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace Model::Levels {
class IReadOnlyLevelModel;
}
namespace Model::Player {
class IReadOnlyPlayerModel;
}

namespace Game::Level::Actors {
class IActionable;
}

namespace Game::Level::Actors::Actions {

Model::Levels::IReadOnlyLevelModel* CurrentLevel();
Model::Player::IReadOnlyPlayerModel* PlayerModel();
// The level hub's actor-moved signal and walkable-map flag (through the level commands'
// neighbours, which reach the loaded hub); nothing outside a level.
void NotifyActorMoved(IActionable* actor);
void SetWalkableDirty(bool forcedRefresh);

// The yaw a character takes to face (dx, dz): 90 or 270 when X dominates, else 0 or 180
// (a zero vector faces 180).
float FacingYaw(float dx, float dz);
// Turns `t` to `targetYaw` over `seconds` (spherical, the default easing) and returns the tween.
Engine::Tween TurnTo(Engine::Transform* t, float targetYaw, float seconds);
// Faces a tile at once: 90/270 by X, else 0/180 by Z; unchanged when both are 0.
void RotateActionableObject(Engine::Transform* t, float xDiff, float zDiff);

}  // namespace Game::Level::Actors::Actions
