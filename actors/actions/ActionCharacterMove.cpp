/*
 * Walks a character to a tile along a path from the level. Execute searches the path, lays the
 * foot markers and chooses how the first leg is moved; each Update then moves one step towards the
 * front node, and on arrival reports the tile, drops the node and its marker, and sets up the next
 * leg. The front of _path is thus the tile being walked to. SetCharacterState decides whether a
 * leg is walked or climbed, while EnsureAnimation applies the matching animation, turn and speed
 * when the movement really changes. Cancel only shortens the path, so the walk still ends through
 * Update and Complete.
 */
#include "actors/actions/ActionCharacterMove.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/actions/ActionSupport.h"
#include "actors/markers/PlayerPathBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/sounds/SoundManager.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/commands/level/ContentCommands.h"
#include "gamestate/commands/level/PlayerMoveCommand.h"
#include "gamestate/models/levels/IReadOnlyLevelModel.h"
#include "gamestate/models/levels/pathfinding/AStarGrid.h"
#include "gamestate/models/levels/pathfinding/AStarHelper.h"
#include "gamestate/records/ContentRecords.h"
#include "actors/actions/TileText.h"

namespace Game::Level::Actors::Actions {

namespace {

// Limits v to the range -s to s, so Clamp(0.5, 0.2) gives 0.2 and Clamp(-0.1, 0.2) gives -0.1. s
// must not be negative, as std::clamp needs ordered bounds.
float Clamp(float v, float s) { return std::clamp(v, -s, s); }

}  // namespace

ActionCharacterMove::ActionCharacterMove(int x, int y, float speedWalk, float speedLadder,
                                         IActionable* actionableObject, ActorType actorType)
    : _speed(speedWalk),
      _speedWalk(speedWalk),
      _speedLadder(speedLadder),
      _x(x),
      _y(y),
      _actionableObject(actionableObject),
      _actorType(actorType) {
    // With this flag the queue's ClearQueue(false) keeps the action as its head after calling
    // Cancel, so it goes on getting updates until it reaches a tile.
    _canBeCancelledWhenInProgress = false;
}

// A turn left running (the one after a blocked-tile stop) plays out on its own; the walk
// sound ends with the walk, also when the character goes with its level.
ActionCharacterMove::~ActionCharacterMove() { StopWalkSound(); }

// Complete, Cancel and the destructor may all call this for one walk; the handle is emptied here,
// so the later calls find nothing to stop.
void ActionCharacterMove::StopWalkSound() {
    if (Engine::AudioSource* source = _audioSourceWalk.Get()) source->Stop();
    _audioSourceWalk.Reset();
}

// If no path is found, nothing is walked: a player stays in place, an NPC is put on the target,
// and the first Update completes the action.
void ActionCharacterMove::Execute() {
    Engine::Transform* t = _actionableObject->GetTransform();
    const int tileX = _actionableObject->GetTileX();
    const int tileY = _actionableObject->GetTileY();
    DebugLog::Log("DEBUG - ACTION - ActionMove - Start " + TileText(tileX, tileY) + " -> " + TileText(_x, _y), false);
    isRunning = true;
    if (Sounds::SoundManager* sounds = AppContext::SoundManager.Get())
        _audioSourceWalk = sounds->PlaySound(sounds->Sound_Walk, true);

    auto* level = CurrentLevel();
    _path.reset();
    if (level) {
        _path = level->FindPath(tileX, tileY, _x, _y, Constants::MAXIMUM_WALKABLE_HEIGHT,
                                _actorType == ActorType::PLAYER);
    }
    // Has to hold a vector before CreateFootMarkers runs, which appends to it without a test.
    _playerFootPath.emplace();
    _prevX = tileX;
    _prevY = tileY;

    if (_path && !_path->empty()) {
        if (_actorType == ActorType::NPC) {
            if (auto npc = std::dynamic_pointer_cast<ContentNPC>(_actionableObject->GetActorContent())) {
                // An NPC's move is issued once, up front and with the final tile; a player's is
                // issued in Update for each tile reached.
                Commands::Level::NPCMoveCommand(_x, _y, *npc);
            }
        }
        // level is not null here, since _path is only filled when there is one.
        SetCharacterState(level->GetNode(tileX, tileY));
        CreateFootMarkers();
    } else if (_actorType == ActorType::NPC) {
        // No way there: the NPC's record and position jump to the target, the notice first.
        if (auto npc = std::dynamic_pointer_cast<ContentNPC>(_actionableObject->GetActorContent())) {
            Commands::Level::NPCMoveCommand(_x, _y, *npc);
        }
        NotifyActorMoved(_actionableObject);
        // The height falls back to 0 without a level or with a level width of 0.
        const float height =
            level && level->GetLevelWidth() > 0
                ? level->GetHeightByTileId(Utils::TilePos::GetTileId(_x, _y, level->GetLevelWidth()))
                : 0.0f;
        t->SetPosition({static_cast<float>(_x), height, static_cast<float>(_y)});
    }
}

// Places one marker on each path node, turned towards the node after it. For (2,3) followed by
// (3,3) the yaw is 90; if (3,3) is both the last node and the target, it has no direction of its
// own and keeps 90. A path of just the target tile keeps the identity rotation.
void ActionCharacterMove::CreateFootMarkers() {
    Engine::Quaternion rotation = Engine::Quaternion::Identity();
    const std::size_t count = _path->size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto* node = (*_path)[i];
        const bool last = i + 1 == count;
        const std::string& key = last && _actorType == ActorType::PLAYER ? Constants::PREFAB_PLAYER_TARGET_PATH
                                                                         : Constants::PREFAB_PLAYER_PATH;
        const int nextX = last ? _x : (*_path)[i + 1]->GetX();
        const int nextY = last ? _y : (*_path)[i + 1]->GetY();
        if (nextX == node->GetX() && nextY == node->GetY()) {
            // keeps the previous marker's rotation
        } else if (nextY == node->GetY()) {
            rotation = Engine::Quaternion::Euler(0.0f, nextX > node->GetX() ? 90.0f : 270.0f, 0.0f);
        } else {
            rotation = Engine::Quaternion::Euler(0.0f, nextY > node->GetY() ? 0.0f : 180.0f, 0.0f);
        }
        // Tile X and Y become world x and z, and the node's Z is the height, world y. The same
        // mapping holds for the differences taken in Update.
        const Engine::Vector3 at{static_cast<float>(node->GetX()), node->GetZ(), static_cast<float>(node->GetY())};
        Engine::GameObject* marker = Engine::Instantiate(Engine::TemplateRef{key}, nullptr, at, rotation);
        PlayerPathBehaviour* behaviour = marker ? marker->GetComponent<PlayerPathBehaviour>() : nullptr;
        if (behaviour) behaviour->Init(static_cast<int>(i), last);
        // A slot is added even when it is empty, so the list starts with one entry for each path
        // node.
        _playerFootPath->emplace_back(behaviour);
        // Without the behaviour no handle leads back to this object, so DestroyFootMarkers could
        // not remove it later.
        if (marker && !behaviour) Engine::Destroy(marker);
    }
}

// Prepares the leg from lastNode to the front of the path; without a lastNode it counts as
// walking. Only the turn starts here: animation and speed follow in the next Update, because a
// climbing leg also begins and ends with some walking.
void ActionCharacterMove::SetCharacterState(const Pathfinding::IAStarNodeReadOnly* lastNode) {
    if (!_path || _path->empty()) return;
    const auto* next = _path->front();
    const Engine::Vector3 p = _actionableObject->GetTransform()->position();
    RotateActionableObject(static_cast<float>(next->GetX()) - p.x, static_cast<float>(next->GetY()) - p.z);
    _characterMoveType = ActionCharacterMoveType::WALKING;
    if (lastNode && Pathfinding::AStarHelper::IsNodeTooHeightFromOther(*lastNode, *next,
                                                                        Constants::MAXIMUM_WALKABLE_HEIGHT, false)) {
        _characterMoveType = next->GetZ() < lastNode->GetZ() ? ActionCharacterMoveType::CLIMBING_DOWN
                                                             : ActionCharacterMoveType::CLIMBING_UP;
    }
}

// Within this class the name hides the free function in ActionSupport, which turns at once; this
// one takes 0.45 seconds.
void ActionCharacterMove::RotateActionableObject(float xDiff, float zDiff) {
    Engine::Transform* t = _actionableObject->GetTransform();
    _lastRotation = t->rotation();
    // The old turn must end first, or two tweens would write the same rotation.
    StopTurn();
    _characterRotationTweener = TurnTo(t, FacingYaw(xDiff, zDiff), 0.45f);
}

void ActionCharacterMove::StopTurn(bool finish) {
    if (_characterRotationTweener) _characterRotationTweener.Kill(finish);
    _characterRotationTweener = Engine::Tween();
}

void ActionCharacterMove::EnsureAnimation(ActionCharacterMoveType kind, float dx, float dz) {
    // Runs on every tick, so without this return the animation and the turn would restart each
    // time.
    if (_curentAnimation == kind) return;
    _curentAnimation = kind;
    switch (kind) {
        case ActionCharacterMoveType::CLIMBING_UP:
            _actionableObject->PlayAnimation(Constants::PLAYER_ANIMATION_CLIMB);
            RotateActionableObject(dx, dz);
            _speed = _speedLadder;
            break;
        case ActionCharacterMoveType::CLIMBING_DOWN:
            _actionableObject->PlayAnimation(Constants::PLAYER_ANIMATION_CLIMB_DOWN);
            // The direction is reversed, so the character climbs down with its back to the tile it
            // is heading for.
            RotateActionableObject(-dx, -dz);
            _speed = _speedLadder;
            break;
        default:
            _actionableObject->PlayAnimation(Constants::PLAYER_ANIMATION_MOVE);
            RotateActionableObject(dx, dz);
            _speed = _speedWalk;
            break;
    }
}

void ActionCharacterMove::Update() {
    if (!_path || _path->empty()) {
        Complete();
        return;
    }
    Engine::Transform* t = _actionableObject->GetTransform();
    const auto* next = _path->front();
    Engine::Vector3 position = t->position();
    const float dx = static_cast<float>(next->GetX()) - position.x;
    const float dy = next->GetZ() - position.y;
    const float dz = static_cast<float>(next->GetY()) - position.z;
    // Taken before EnsureAnimation can change _speed, so a new speed counts from the next tick.
    // Arrival below means that each axis had less than s left: with s 0.2 and 0.5 to go, the steps
    // are 0.2, 0.2 and 0.1, and the third one arrives.
    const float s = _speed * Constants::GetDeltaTime();
    const Engine::Vector3 step{Clamp(dx, s), Clamp(dy, s), Clamp(dz, s)};

    switch (_characterMoveType) {
        case ActionCharacterMoveType::CLIMBING_UP:
            // For neighbouring tiles one unit apart, the character walks the first 0.25, climbs
            // until no height is left, then walks the other 0.75 on top.
            if (dy > 0.0f && std::fabs(dx) + std::fabs(dz) <= 0.75f) {
                EnsureAnimation(ActionCharacterMoveType::CLIMBING_UP, dx, dz);
                position.y += step.y;
            } else {
                EnsureAnimation(ActionCharacterMoveType::WALKING, dx, dz);
                position.x += step.x;
                position.z += step.z;
            }
            break;
        case ActionCharacterMoveType::CLIMBING_DOWN:
            // The mirror of climbing up: about 0.75 is walked on the upper level, then comes the
            // descent, then the last 0.25 below.
            if (dy < 0.0f && std::fabs(dx) + std::fabs(dz) <= 0.25f) {
                position.y += step.y;
                EnsureAnimation(ActionCharacterMoveType::CLIMBING_DOWN, dx, dz);
            } else {
                EnsureAnimation(ActionCharacterMoveType::WALKING, dx, dz);
                position.x += step.x;
                position.z += step.z;
            }
            break;
        default:
            EnsureAnimation(ActionCharacterMoveType::WALKING, dx, dz);
            // A walking step includes height, so differences too small for a climb are evened out
            // on the way.
            position += step;
            break;
    }
    t->SetPosition(position);

    // Against the tick's own step: the walk speed a ladder's end switches back to would take
    // a ladder step for the whole remaining way.
    if (!(std::fabs(step.x) < s && std::fabs(step.y) < s && std::fabs(step.z) < s)) return;

    auto* level = CurrentLevel();
    if (next->GetIsTeleport() && level && level->GetAStarGrid()) {
        if (const auto* pair = level->GetAStarGrid()->GetTeleportConnectionPair(*next)) {
            t->SetPosition({static_cast<float>(pair->GetX()), pair->GetZ(), static_cast<float>(pair->GetY())});
            // Drops the entry tile. When the path runs on through the pair, the exit tile is now
            // in front and is dropped further down like any tile reached.
            _path->erase(_path->begin());
        }
    }

    // Read after a possible teleport, so the command and the signal get the exit tile.
    const int tileX = _actionableObject->GetTileX();
    const int tileY = _actionableObject->GetTileY();
    // A walking leg goes on even on an unchanged tile, so a path node on the starting tile is used
    // up too.
    if (tileX == _prevX && tileY == _prevY && _characterMoveType != ActionCharacterMoveType::WALKING) return;

    if (_actorType == ActorType::PLAYER) {
        if (auto player = std::dynamic_pointer_cast<ContentPlayer>(_actionableObject->GetActorContent())) {
            Commands::Level::PlayerMoveCommand(_prevX, _prevY, tileX, tileY, *player);
        }
    }
    NotifyActorMoved(_actionableObject);
    // Read afresh after the signal, so the next leg starts from where the character stands then.
    _prevX = _actionableObject->GetTileX();
    _prevY = _actionableObject->GetTileY();

    // Tested after the command and the signal, since a Cancel made during them leaves just one
    // node. That node is the tile now reached, so the walk ends here.
    if (!_path || _path->size() <= 1) {
        Complete();
        return;
    }
    // The path holds pointers to nodes, so lastNode stays usable after the erase.
    const auto* lastNode = _path->front();
    _path->erase(_path->begin());
    if (_playerFootPath && !_playerFootPath->empty()) {
        if (auto& marker = _playerFootPath->front()) Engine::Destroy(marker->gameObject());
        _playerFootPath->erase(_playerFootPath->begin());
    }

    if (_actorType == ActorType::PLAYER && !_path->front()->GetIsWalkable()) {
        // The map changed since the search: stop here with the whole queue dropped.
        _actionableObject->PlayAnimation(Constants::PLAYER_ANIMATION_IDLE);
        // The queue's clear calls Cancel on this action, which cuts the path to its front, the
        // blocked tile. That node is what the turn after Complete aims at. The queue's Update
        // holds a reference to the action meanwhile, so its members can still be used.
        ClearQueue();
        Complete();
    }
    // Also after a stop, so the character ends turned towards the blocked tile.
    SetCharacterState(lastNode);
}

// Resetting the list makes a second call do nothing.
void ActionCharacterMove::DestroyFootMarkers() {
    if (!_playerFootPath) return;
    for (auto& marker : *_playerFootPath) {
        if (marker) Engine::Destroy(marker->gameObject());
    }
    _playerFootPath.reset();
}

void ActionCharacterMove::Complete() {
    DebugLog::Log("DEBUG - ACTION - ActionMove - Complete " + TileText(_x, _y), false);
    // A last leg shorter than the turn (the walk off a ladder) still ends facing its way.
    StopTurn(true);
    StopWalkSound();
    // After a Cancel the idle animation has been played and the markers are gone already.
    if (!isCancelled) {
        _actionableObject->PlayAnimation(Constants::PLAYER_ANIMATION_IDLE);
        DestroyFootMarkers();
    }
    SetWalkableDirty(false);
    // Comes last because completion can start the next queued action within this call, and an idle
    // animation played afterwards would replace that action's own.
    ActionBase::Complete();
}

void ActionCharacterMove::Cancel() {
    DebugLog::Log("DEBUG - ACTION - ActionMove - Canceled " + TileText(_x, _y), false);
    StopTurn();
    StopWalkSound();
    // Keeps the tile being walked to: five remaining nodes become one, and Update still brings the
    // character there instead of leaving it between tiles.
    if (_path && _path->size() > 1) _path->erase(_path->begin() + 1, _path->end());
    DestroyFootMarkers();
    _actionableObject->PlayAnimation(Constants::PLAYER_ANIMATION_IDLE);
    isCancelled = true;
}

}  // namespace Game::Level::Actors::Actions
