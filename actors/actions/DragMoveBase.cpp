/*
 * A drag runs as a small state machine over _path, whose front is the tile being approached and
 * whose back is the destination. Execute notes the starting tile and the character's offset, then
 * sets up the animation, ghost and sound. Update steps the object toward the front tile, and on
 * arrival issues the move command, notifies both actors and drops the tile. Complete snaps the
 * object to the last committed tile and clears the ghost and sound. Derived moves supply the
 * record command and may hook in around each step.
 */
#include "actors/actions/DragMoveBase.h"

#include <algorithm>
#include <cmath>

#include "actors/actions/ActionSupport.h"
#include "actors/actions/DragRules.h"
#include "engine/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/Utils/TilePos.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/models/levels/IReadOnlyLevelModel.h"
#include "gamestate/records/ContentRecords.h"
#include "actors/actions/TileText.h"

namespace Game::Level::Actors::Actions {

namespace {

// Ground height by tile coordinates; 0 when there is no level or its width is not positive, since
// a tile id cannot be worked out without the width.
float TileHeight(int x, int y) {
    auto* level = CurrentLevel();
    if (!level || level->GetLevelWidth() <= 0) return 0.0f;
    return level->GetHeightByTileId(Utils::TilePos::GetTileId(x, y, level->GetLevelWidth()));
}

// The same lookup from a world position, for an object that need not stand exactly on a tile.
float HeightUnder(Engine::Vector3 position) {
    auto* level = CurrentLevel();
    if (!level || level->GetLevelWidth() <= 0) return 0.0f;
    return level->GetHeightByTileId(
        Utils::TilePos::GetTileIdFromPosition(position.x, position.y, position.z, level->GetLevelWidth()));
}

}  // namespace

// The character is also held through a component handle. A character object that is not an
// Engine::Component gives a null handle and is treated as absent from the start.
template <class TQueueKind>
DragMoveBase<TQueueKind>::DragMoveBase(std::string name, std::string ghostName, int x, int y, float speed,
                                       IActionable* actionableObject, IActionable* characterObject,
                                       Pathfinding::ReadOnlyPath path)
    : _name(std::move(name)),
      _ghostName(std::move(ghostName)),
      _speed(speed),
      _x(x),
      _y(y),
      _actionableObject(actionableObject),
      _characterObject(characterObject),
      _characterAlive(dynamic_cast<Engine::Component*>(characterObject)),
      _path(std::move(path)) {
    this->_canBeCancelledWhenInProgress = false;
}

// Both tests matter: the raw pointer does not change when the character is destroyed, while the
// handle tells whether it still exists. Fetch it anew at each use rather than calling
// _characterObject directly.
template <class TQueueKind>
IActionable* DragMoveBase<TQueueKind>::Character() const {
    return _characterObject && _characterAlive ? _characterObject : nullptr;
}

template <class TQueueKind>
ContentBase* DragMoveBase<TQueueKind>::CharacterContent() const {
    IActionable* character = Character();
    // The shared pointer from GetActorContent is a temporary, so the raw pointer returned here
    // does not keep the record alive; use it at once and do not store it.
    return character ? character->GetActorContent().get() : nullptr;
}

template <class TQueueKind>
std::string DragMoveBase<TQueueKind>::TargetTile() const {
    return TileText(_x, _y);
}

template <class TQueueKind>
void DragMoveBase<TQueueKind>::Execute() {
    const int fromX = _actionableObject->GetTileX();
    const int fromY = _actionableObject->GetTileY();
    DebugLog::Log("DEBUG - ACTION - " + _name + " - Start " + TileText(fromX, fromY) + " -> " + TargetTile(), false);
    this->isRunning = true;
    OnMoveStarted();
    // _prevX and _prevY hold the last committed tile. They are the "from" side of the next move
    // command and the place Complete puts the object, so they must be set even for an empty path.
    _prevX = fromX;
    _prevY = fromY;

    IActionable* character = Character();
    if (character) {
        // An object on (5, 3) with the character on (4, 3) gives the offset (-1, 0), which stays
        // fixed for the whole drag.
        _characterOffsetX = character->GetTileX() - fromX;
        _characterOffsetY = character->GetTileY() - fromY;
    }
    if (_path.empty()) return;  // completes on its first frame, where it stands

    const auto* next = _path.front();
    if (character) {
        character->PlayAnimation(PushOrPullAnimation(next->GetX(), next->GetY(), fromX, fromY, character->GetTileX(),
                                                     character->GetTileY()));
        // The direction is object minus character, so the character faces the object both when
        // pushing and when pulling.
        RotateActionableObject(character->GetTransform(), static_cast<float>(fromX - character->GetTileX()),
                               static_cast<float>(fromY - character->GetTileY()));
    }
    CreateGhost();
    if (Sounds::SoundManager* sounds = AppContext::SoundManager.Get())
        _audioSource = sounds->PlaySound(sounds->Sound_Dragging, true);
}

// Builds a separate object with the same mesh and a copied material and stands it on the path's
// last tile. It reads _path.back(), so the path must not be empty.
template <class TQueueKind>
void DragMoveBase<TQueueKind>::CreateGhost() {
    Engine::Transform* object = _actionableObject->GetTransform();
    if (!object) return;
    Engine::GameObject* source = object->gameObject();
    auto* mesh = source->GetComponentInChildren<Engine::MeshFilter>(true);
    auto* renderer = source->GetComponentInChildren<Engine::Renderer>(true);
    Engine::Transform* meshPart = mesh ? mesh->transform() : object;

    Engine::GameObject* ghost = Engine::GameObject::Create(_ghostName);
    if (mesh) ghost->AddComponent<Engine::MeshFilter>()->mesh = mesh->mesh;
    auto* ghostRenderer = ghost->AddComponent<Engine::MeshRenderer>();
    if (renderer && renderer->sharedMaterial()) {
        // The material is copied because it is shared: setting the ghost shader on the original
        // would change the dragged object too.
        auto material = std::make_shared<Engine::Material>(*renderer->sharedMaterial());
        if (const AppContext* app = AppContext::GetInstance()) material->SetShaderName(app->DraggableGhostShader.key);
        ghostRenderer->SetSharedMaterial(material);
    }
    const auto* last = _path.back();
    // Lift is the mesh's height above the ground under the object, added to the destination's
    // height. A mesh at 1.5 over ground at 1.0 has a lift of 0.5, so on a tile of height 2.0 the
    // ghost sits at 2.5.
    const float lift = meshPart->position().y - HeightUnder(object->position());
    ghost->transform()->SetPositionAndRotation(
        {static_cast<float>(last->GetX()), lift + last->GetZ(), static_cast<float>(last->GetY())}, meshPart->rotation());
    _ghost = ghost;
}

template <class TQueueKind>
void DragMoveBase<TQueueKind>::Update() {
    if (_path.empty()) {
        Complete();
        return;
    }
    Engine::Transform* object = _actionableObject->GetTransform();
    const auto* next = _path.front();
    const Engine::Vector3 p = object->position();
    const float s = _speed * Constants::GetDeltaTime();
    // Each axis moves by at most s and never overshoots. With s = 0.1, an object at 2.95 heading
    // for 3 moves 0.05 and lands on it. A path node's Y is world z, and its Z is the height.
    const float dx = std::clamp(static_cast<float>(next->GetX()) - p.x, -s, s);
    const float dh = std::clamp(next->GetZ() - p.y, -s, s);
    const float dz = std::clamp(static_cast<float>(next->GetY()) - p.z, -s, s);

    BeforeStep(p);
    object->SetPosition(p + Engine::Vector3{dx, dh, dz});
    // The comparison is strict: a move of exactly s reaches the tile but is committed on the next
    // frame, when the remaining distance is 0. With a step of 0 no arrival is registered.
    OnStep(dx, dz);
    // The object was within a step of the tile on every axis: it now stands on it.
    if (!(std::fabs(dx) < s && std::fabs(dh) < s && std::fabs(dz) < s)) return;

    BeforeArrival();
    const int tileX = _actionableObject->GetTileX();
    const int tileY = _actionableObject->GetTileY();
    // The tile is read back from the object after the step, and the command runs before the
    // notifications, so listeners are told only once the move has been issued.
    IssueMoveCommand(_prevX, _prevY, tileX, tileY);
    NotifyActorMoved(_actionableObject);
    if (IActionable* character = Character()) NotifyActorMoved(character);
    _prevX = tileX;
    _prevY = tileY;
    // The final tile is not erased, so RemainingTiles still gives 1 after the last arrival;
    // Complete is what ends the move.
    if (_path.size() >= 2) {
        _path.erase(_path.begin());
    } else {
        Complete();
    }
}

// Places the record by the offset taken at the start. With an offset of (-1, 0) and the object now
// on (6, 3), the character's record goes to (5, 3). Without a live character or a record it does
// nothing.
template <class TQueueKind>
void DragMoveBase<TQueueKind>::KeepCharacterRecordOnItsTile(int objectTileX, int objectTileY) {
    ContentBase* record = CharacterContent();
    if (!record) return;
    record->TileX = objectTileX + _characterOffsetX;
    record->TileY = objectTileY + _characterOffsetY;
}

template <class TQueueKind>
void DragMoveBase<TQueueKind>::StopSound() {
    if (Engine::AudioSource* source = _audioSource.Get()) source->Stop();
    _audioSource.Reset();
}

template <class TQueueKind>
void DragMoveBase<TQueueKind>::Complete() {
    DebugLog::Log("DEBUG - ACTION - " + _name + " - Complete " + TargetTile(), false);
    StopSound();
    // Removes what is left of the sliding error. If Complete comes between two tiles, the object
    // returns to the last tile reached, in agreement with the commands already issued.
    if (Engine::Transform* object = _actionableObject->GetTransform())
        object->SetPosition({static_cast<float>(_prevX), TileHeight(_prevX, _prevY), static_cast<float>(_prevY)});
    if (IActionable* character = Character()) character->PlayAnimation(Constants::PLAYER_ANIMATION_IDLE);
    if (Engine::GameObject* ghost = _ghost.Get()) Engine::Destroy(ghost);
    _ghost.Reset();
    this->ActionBase::Complete();
}

template <class TQueueKind>
void DragMoveBase<TQueueKind>::Cancel() {
    // Only silenced: the move cannot be dropped once started and runs to its end.
    DebugLog::Log("DEBUG - ACTION - " + _name + " - Canceled " + TargetTile(), false);
    StopSound();
}

// The member bodies live in this source file, so each queue kind that a move derives from needs
// its own instantiation here, or it will not link.
template class DragMoveBase<ActionBaseDraggable>;
template class DragMoveBase<ActionBaseLaser>;

}  // namespace Game::Level::Actors::Actions
