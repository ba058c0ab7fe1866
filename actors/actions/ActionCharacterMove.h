#pragma once
// A character's walk to a tile along the level's path: tile by tile, turning, climbing where
// neighbours differ by a height of 1 or more, jumping teleport pairs, with foot markers, and
// every tile reached reported. It cannot be dropped while running: a clear cuts it to the
// tile it walks to.
#include <optional>
#include <vector>

#include "actors/actions/ActionBase.h"
#include "actors/actions/IActionable.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "gamestate/models/levels/pathfinding/IAStarNodeReadOnly.h"

namespace Engine {
class AudioSource;
}

namespace Game::Level::Actors {
class PlayerPathBehaviour;
}

namespace Game::Level::Actors::Actions {

enum class ActionCharacterMoveType { NONE = 0, WALKING = 1, CLIMBING_UP = 2, CLIMBING_DOWN = 3 };

class ActionCharacterMove : public ActionBaseCharacter {
public:
    ActionCharacterMove(int x, int y, float speedWalk, float speedLadder, IActionable* actionableObject,
                        ActorType actorType);
    ~ActionCharacterMove() override;

    void Execute() override;
    void Update() override;
    void Complete() override;
    void Cancel() override;

    ActionCharacterMoveType MoveType() const { return _characterMoveType; }
    float Speed() const { return _speed; }
    int RemainingNodes() const { return _path ? static_cast<int>(_path->size()) : 0; }
    int FootMarkerCount() const { return _playerFootPath ? static_cast<int>(_playerFootPath->size()) : 0; }

private:
    void SetCharacterState(const Pathfinding::IAStarNodeReadOnly* lastNode);
    void RotateActionableObject(float xDiff, float zDiff);
    void EnsureAnimation(ActionCharacterMoveType kind, float dx, float dz);
    void StopTurn(bool finish = false);
    void DestroyFootMarkers();
    void CreateFootMarkers();
    void StopWalkSound();

    float _speed;
    float _speedWalk;
    float _speedLadder;
    int _x;
    int _y;
    IActionable* _actionableObject;
    std::optional<std::vector<Engine::Handle<PlayerPathBehaviour>>> _playerFootPath;
    std::optional<std::vector<const Pathfinding::IAStarNodeReadOnly*>> _path;
    int _prevX = 0;
    int _prevY = 0;
    ActionCharacterMoveType _characterMoveType = ActionCharacterMoveType::NONE;
    ActionCharacterMoveType _curentAnimation = ActionCharacterMoveType::NONE;
    ActorType _actorType;
    Engine::Tween _characterRotationTweener;
    Engine::Quaternion _lastRotation;
    // The looping walk sound while it plays.
    Engine::Handle<Engine::AudioSource> _audioSourceWalk;
};

}  // namespace Game::Level::Actors::Actions
