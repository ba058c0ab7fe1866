// The draggable and laser controllers, and the game's push-mode controls that make them.
#include <algorithm>
#include <memory>
#include <optional>

#include "actors/ActorCharacter.h"
#include "actors/ActorDraggable.h"
#include "actors/ActorLaser.h"
#include "actors/actions/ActionDraggableMove.h"
#include "actors/actions/ActionLaserMove.h"
#include "actors/actions/ActionSupport.h"
#include "actors/actions/DragSmallActions.h"
#include "actors/actions/PossessActions.h"
#include "actors/controls/ControlActorCharacter.h"
#include "actors/controls/ControlActorDraggable.h"
#include "actors/controls/ControlActorLaser.h"
#include "actors/controls/ControlActors.h"
#include "actors/controls/IPushModeControls.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/models/player/IReadOnlyPlayerModel.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/core/LevelManager.h"

namespace Game::Level::Controls {

using namespace Actors;
using namespace Actors::Actions;

namespace {

// x and y are whole tile numbers, and y comes from the world's z axis, not from height. component
// is borrowed and stays null when the hit object carries no LevelComponent; the tile is still
// usable then, so a tap on plain ground counts as a tap.
struct Tap {
    int x;
    int y;
    LevelComponent* component;
};

// The tile under a screen point (the hit point rounded) and the level object on the very
// object hit; none when the ray leaves the scene.
std::optional<Tap> CastTap(Engine::Vector3 mousePosition) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return std::nullopt;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(mousePosition), hit)) return std::nullopt;
    Engine::GameObject* hitObject = hit.collider ? hit.collider->gameObject() : nullptr;
    // The height of the hit is dropped: a ray landing at (3.4, 0.2, 6.8) gives tile (3, 7).
    return Tap{Utils::RoundToInt(hit.point.x), Utils::RoundToInt(hit.point.z),
               hitObject ? hitObject->GetComponent<LevelComponent>() : nullptr};
}

// The tiles the held object may go to, from its rounded position at the moment of the tap.
Pathfinding::ReadOnlyPath Candidates(const ActorBase& object, const ActorCharacter& character, bool isHorizontal,
                                     Utils::TilePos& objectTile) {
    // objectTile is filled before the level manager is looked up, so the caller has a usable start
    // tile even when the answer is an empty list.
    const Engine::Vector3 p = object.transform()->position();
    objectTile = Utils::TilePos(Utils::RoundToInt(p.x), Utils::RoundToInt(p.z));
    LevelManager* hub = AppContext::LevelManager.Get();
    if (!hub) return {};
    // Signed distance from the object to the character along the push axis, which tells the search
    // which side the character stands on. With the object on x 5 and the character on x 4 a
    // horizontal hold gives -1; with the character on x 6 it gives 1.
    const int side = isHorizontal ? character.GetTileX() - objectTile.x : character.GetTileY() - objectTile.y;
    return hub->GetPossibleStraightPathAround(objectTile.x, objectTile.y, isHorizontal, side,
                                              Constants::MAXIMUM_DRAGGABLE_HEIGHT);
}

// Nodes are compared by coordinates, not by identity. An empty list answers false, which sends a
// tap on a block straight to the hand-back.
bool IsCandidate(const Pathfinding::ReadOnlyPath& candidates, int x, int y) {
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const auto* node) { return node->GetX() == x && node->GetY() == y; });
}

// A missing level manager and a missing route both come back as an empty path, so the move action
// receives a path object either way.
Pathfinding::ReadOnlyPath StraightPath(Utils::TilePos from, int toX, int toY, bool isHorizontal) {
    LevelManager* hub = AppContext::LevelManager.Get();
    if (!hub) return {};
    return hub->GetStraightPath(from.x, from.y, toX, toY, isHorizontal, false).value_or(Pathfinding::ReadOnlyPath{});
}

// Read anew for each move; without a player model the speed handed to the move is 0.
float DraggingSpeed() {
    auto* player = PlayerModel();
    return player ? player->GetDraggingSpeed() : 0.0f;
}

}  // namespace

// ---- block

ControlActorDraggable::ControlActorDraggable(ActorDraggable* draggable, ActorCharacter* character)
    : _draggable(draggable), _character(character) {
    // With either actor missing the block's queue is left untouched, and the same test in Update
    // and OnMouseUp keeps such a controller idle.
    if (!draggable || !character) return;
    // Taken once, at the start of the hold, and added back by Update. If the block is at x 5 and
    // the character at x 4, the offset is -1, so when the block has slid to 7.5 the character is
    // placed at 6.5.
    _characterOffset = character->transform()->position() - draggable->transform()->position();
    // The axis is fixed for the whole hold: block (5, 3) with character (4, 3) is horizontal, with
    // character (5, 2) it is not. A difference in x decides alone, whatever the y tiles are.
    isHorizontal = draggable->GetTileX() != character->GetTileX();
    auto& queue = draggable->GetActionQueue();
    queue.ClearQueue(false);
    // Shows the path markers; both branches of OnMouseUp queue the matching action with false, so
    // a new way of ending the hold needs that action too.
    queue.AddToQueue(std::make_shared<ActionDraggableShowPath>(draggable, character, true));
    queue.StartActionInQueue();
}

void ControlActorDraggable::Update() {
    ActorDraggable* block = _draggable.Get();
    ActorCharacter* character = _character.Get();
    if (block && character) character->transform()->SetPosition(block->transform()->position() + _characterOffset);
}

// A release that hits nothing in the scene returns before the queue is touched, so the hold goes
// on. Any other tap ends it: on a candidate tile the block moves first, elsewhere control goes
// back without a move.
void ControlActorDraggable::OnMouseUp(Engine::Vector3 mousePosition) {
    ActorDraggable* block = _draggable.Get();
    ActorCharacter* character = _character.Get();
    if (!block || !character) return;
    const std::optional<Tap> tap = CastTap(mousePosition);
    if (!tap) return;
    Utils::TilePos from(0, 0);
    // Also writes the block's rounded tile into from, which StraightPath below uses as its start.
    // Candidates and path therefore agree on where the block stands.
    const Pathfinding::ReadOnlyPath candidates = Candidates(*block, *character, isHorizontal, from);

    auto& queue = block->GetActionQueue();
    queue.ClearQueue(false);
    if (IsCandidate(candidates, tap->x, tap->y)) {
        // The queue order is move, hide the markers, hand back. The hand-back gets neither tile
        // nor component here because the tap has been spent on the move; the other branch passes
        // both on.
        queue.AddToQueue(std::make_shared<ActionDraggableMove>(tap->x, tap->y, DraggingSpeed(), block, character,
                                                               StraightPath(from, tap->x, tap->y, isHorizontal)));
        queue.AddToQueue(std::make_shared<ActionDraggableShowPath>(block, character, false));
        queue.AddToQueue(
            std::make_shared<ActionPossessCharacterFromDraggable>(character, block, std::nullopt, nullptr));
    } else {
        queue.AddToQueue(std::make_shared<ActionDraggableShowPath>(block, character, false));
        queue.AddToQueue(std::make_shared<ActionPossessCharacterFromDraggable>(
            character, block, Utils::TilePos(tap->x, tap->y), tap->component));
    }
    // Last: the hand-back may replace this controller.
    queue.StartActionInQueue();
}

// ---- laser piece

ControlActorLaser::ControlActorLaser(ActorLaser* laser, ActorCharacter* character)
    : _laser(laser), _character(character) {
    if (!laser || !character) return;
    // Same scheme as for the block: offset and axis are fixed here, and Update keeps the character
    // at that offset from the piece.
    _characterOffset = character->transform()->position() - laser->transform()->position();
    isHorizontal = laser->GetTileX() != character->GetTileX();
    auto& queue = laser->GetActionQueue();
    queue.ClearQueue(false);
    queue.AddToQueue(std::make_shared<ActionLaserShowPath>(laser, character, true));
    if (HasHeldRotateMarker()) queue.AddToQueue(std::make_shared<ActionLaserShowRotateMarker>(laser, true));
    queue.StartActionInQueue();
}

// True when the rotate marker belongs to the hold: the piece can turn and does not have
// ShowRotationMarker set. The constructor asks this before showing the marker and OnMouseUp before
// hiding it, so a marker governed by that flag is left alone both times.
bool ControlActorLaser::HasHeldRotateMarker() const {
    ActorLaser* piece = _laser.Get();
    return piece && piece->IsRotationable() && !piece->ShowRotationMarker;
}

void ControlActorLaser::Update() {
    ActorLaser* piece = _laser.Get();
    ActorCharacter* character = _character.Get();
    if (piece && character) character->transform()->SetPosition(piece->transform()->position() + _characterOffset);
}

// Three outcomes, tested in this order: move and hand back, turn and keep holding, or hand back at
// once. A tap that hits nothing changes nothing.
void ControlActorLaser::OnMouseUp(Engine::Vector3 mousePosition) {
    ActorLaser* piece = _laser.Get();
    ActorCharacter* character = _character.Get();
    if (!piece || !character) return;
    const std::optional<Tap> tap = CastTap(mousePosition);
    if (!tap) return;
    Utils::TilePos from(0, 0);
    const Pathfinding::ReadOnlyPath candidates = Candidates(*piece, *character, isHorizontal, from);

    auto& queue = piece->GetActionQueue();
    // The candidates are worked out even for a piece that cannot be dragged, so IsDraggable has to
    // be tested here. For such a piece a tap on a candidate tile falls through to the turn or the
    // hand-back.
    if (IsCandidate(candidates, tap->x, tap->y) && piece->IsDraggable()) {
        queue.ClearQueue(false);
        // The rotate marker is queued to go before the move, while the path markers are hidden
        // only after it.
        if (HasHeldRotateMarker()) queue.AddToQueue(std::make_shared<ActionLaserShowRotateMarker>(piece, false));
        queue.AddToQueue(std::make_shared<ActionLaserMove>(tap->x, tap->y, DraggingSpeed(), piece, character,
                                                           StraightPath(from, tap->x, tap->y, isHorizontal)));
        queue.AddToQueue(std::make_shared<ActionLaserShowPath>(piece, character, false));
        queue.AddToQueue(std::make_shared<ActionPossessCharacterFromLaser>(character, piece, std::nullopt, nullptr));
    } else if (tap->component == piece && piece->IsRotationable()) {
        // The hold goes on, markers and all.
        queue.ClearQueue(false);
        // No hand-back is queued, so this controller can take the next tap and turn the piece
        // again or move it.
        queue.AddToQueue(std::make_shared<ActionLaserRotate>(piece));
    } else {
        queue.ClearQueue(false);
        if (HasHeldRotateMarker()) queue.AddToQueue(std::make_shared<ActionLaserShowRotateMarker>(piece, false));
        queue.AddToQueue(std::make_shared<ActionLaserShowPath>(piece, character, false));
        queue.AddToQueue(std::make_shared<ActionPossessCharacterFromLaser>(character, piece,
                                                                           Utils::TilePos(tap->x, tap->y), tap->component));
    }
    // Last: the hand-back may replace this controller.
    queue.StartActionInQueue();
}

// ---- the game's push-mode controls

namespace {

// Holds no state and passes addresses on, so the actors stay owned elsewhere while the caller owns
// what is returned. The two controller makers accept a null character and then yield an idle
// controller; the possess makers take a reference and need a real one.
class GamePushModeControls : public IPushModeControls {
public:
    std::unique_ptr<IControlActor> MakeDraggableControl(ActorDraggable& block, ActorCharacter* character) override {
        return std::make_unique<ControlActorDraggable>(&block, character);
    }
    std::unique_ptr<IControlActor> MakeLaserControl(ActorLaser& piece, ActorCharacter* character) override {
        return std::make_unique<ControlActorLaser>(&piece, character);
    }
    std::shared_ptr<ActionBaseCharacter> MakePossessDraggable(int x, int y, ActorCharacter& character,
                                                              ActorDraggable& block) override {
        return std::make_shared<ActionPossessDraggable>(x, y, &character, &block);
    }
    std::shared_ptr<ActionBaseCharacter> MakePossessLaser(int x, int y, ActorCharacter& character,
                                                          ActorLaser& piece) override {
        return std::make_shared<ActionPossessLaser>(x, y, &character, &piece);
    }
    std::shared_ptr<ActionBaseLaser> MakeLaserRotate(ActorLaser& piece) override {
        return std::make_shared<ActionLaserRotate>(&piece);
    }
};

}  // namespace

// Built on the first call and kept for the rest of the run, so the address that InstallServices
// stores stays valid.
IPushModeControls& PushModeControls() {
    static GamePushModeControls controls;
    return controls;
}

}  // namespace Game::Level::Controls
