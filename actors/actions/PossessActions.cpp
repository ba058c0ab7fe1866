/*
 * Passes control of the level between the character and a held block or laser piece. Each action
 * does its whole work inside Execute and then calls its own Complete, so no action here spans
 * several frames. Taking hold checks the drag axis first, then informs the game state, the router,
 * the object and the screen in that order; handing back releases the object before the router
 * returns to the character. Objects are kept through handles and looked up in Execute, because
 * they can vanish while the action waits.
 */
#include "actors/actions/PossessActions.h"

#include <string>

#include "actors/ActorCharacter.h"
#include "actors/ActorDraggable.h"
#include "actors/ActorLaser.h"
#include "actors/ActorsLevelSide.h"
#include "actors/actions/ActionSupport.h"
#include "actors/actions/DragRules.h"
#include "actors/camera/LevelCamera.h"
#include "actors/controls/ControlActors.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "gamestate/commands/level/DraggableCommands.h"
#include "gamestate/commands/level/LaserCommands.h"
#include "gamestate/models/levels/IReadOnlyLevelModel.h"
#include "gamestate/records/ContentRecords.h"
#include "level/core/LevelManager.h"
#include "ui/Screens/IngameScreen.h"
#include "actors/actions/TileText.h"

namespace Game::Level::Actors::Actions {

namespace {

// Looked up afresh on each call and null when there is no level manager, so callers test it and
// skip their step.
Controls::ControlActors* Router() {
    LevelManager* hub = AppContext::LevelManager.Get();
    return hub ? RouterOf(hub->GetControlActors()) : nullptr;
}

// Left in the scene; the template removes itself.
void ShowLockedMarker(Engine::Transform* at, DragDirection direction) {
    const AppContext* app = AppContext::GetInstance();
    if (!app || app->DraggableLockedPrefab.Empty() || !at) return;
    Engine::Instantiate(app->DraggableLockedPrefab, nullptr, at->position(),
                        Engine::Quaternion::Euler(0.0f, LockedMarkerYaw(direction), 0.0f));
}

void FaceTile(IActionable* character, int x, int y) {
    if (!character) return;
    // The offset runs from the character to the tile: from (3, 5) to the tile (4, 5) it is (1, 0).
    RotateActionableObject(character->GetTransform(), static_cast<float>(x - character->GetTileX()),
                           static_cast<float>(y - character->GetTileY()));
}

// The tap that ended the hold, replayed for the character's own rules.
void ReplayTap(const Utils::TilePos& tile, Components::LevelBaseComponentBehaviour* levelComponent) {
    Controls::ControlActors* router = Router();
    if (!router) return;
    auto* level = CurrentLevel();
    // A tile id can only be formed from a positive level width; without a level the tap is taken
    // at height 0.
    const float height =
        level && level->GetLevelWidth() > 0
            ? level->GetHeightByTileId(Utils::TilePos::GetTileId(tile.x, tile.y, level->GetLevelWidth()))
            : 0.0f;
    Engine::Vector3 screen{};
    // The screen point is taken at the tile's own height so that it matches a raised tile. With no
    // main camera it keeps its initial value and the tap is still replayed by tile.
    if (Engine::Camera* camera = Engine::Camera::main())
        screen = camera->WorldToScreenPoint({static_cast<float>(tile.x), height, static_cast<float>(tile.y)});
    router->ClickOnTile(tile.x, tile.y, screen, levelComponent);
}

}  // namespace

// ---- taking a block

ActionPossessDraggable::ActionPossessDraggable(int x, int y, IActionable* characterObject,
                                               ActorDraggable* actorDraggable)
    : _x(x), _y(y), _characterObject(characterObject), _actorDraggable(actorDraggable) {}

void ActionPossessDraggable::Execute() {
    DebugLog::Log("DEBUG - ACTION - ActionPossessDraggable - Start " + TileText(_x, _y), false);
    isRunning = true;
    ActorDraggable* block = _actorDraggable.Get();
    if (block && _characterObject) {
        // Only the x tiles are compared. For a character on a side neighbour, equal x means the
        // two line up along y and differing x means they line up along x.
        if (IsOnDragAxis(block->DragDirection, _characterObject->GetTileX(), block->GetTileX())) {
            if (auto record = std::dynamic_pointer_cast<ContentDraggable>(block->GetContent()))
                Commands::Level::DraggableActivateCommand(_x, _y, *record);
            if (Controls::ControlActors* router = Router()) router->PossessDraggable(block);
            FaceTile(_characterObject, _x, _y);
            block->Activated();
            block->OnPossess();
            UI::Screens::IngameScreen::DragMode(true);
            const Engine::Vector3 at = block->transform()->position();
            // The time comes from the distance, so a camera already at the block gets 0 and is set
            // there directly instead of starting a tween.
            LevelCamera::FocusOn(at, LevelCamera::GetFocusTime(at));
        } else {
            ShowLockedMarker(block->transform(), block->DragDirection);
        }
    }
    // A vanished block or a refused axis also ends here, so the action finishes whatever happened.
    Complete();
}

void ActionPossessDraggable::Complete() {
    DebugLog::Log("DEBUG - ACTION - ActionPossessDraggable - Complete " + TileText(_x, _y), false);
    ActionBase::Complete();
}

void ActionPossessDraggable::Cancel() {
    DebugLog::Log("DEBUG - ACTION - ActionPossessDraggable - Canceled " + TileText(_x, _y), false);
    // Sets the flag only; a hold already taken is not undone.
    isCancelled = true;
}

// ---- taking a laser piece

ActionPossessLaser::ActionPossessLaser(int x, int y, IActionable* characterObject, ActorLaser* actorLaser)
    : _x(x), _y(y), _characterObject(characterObject), _actorLaser(actorLaser) {}

// Follows the same order as taking a block, but leaves the camera where it is.
void ActionPossessLaser::Execute() {
    isRunning = true;
    ActorLaser* piece = _actorLaser.Get();
    if (piece && _characterObject) {
        if (IsOnDragAxis(piece->DragDirection, _characterObject->GetTileX(), piece->GetTileX())) {
            if (auto source = std::dynamic_pointer_cast<ContentLaserSource>(piece->GetContent()))
                Commands::Level::LaserSourceActivateCommand{*source};
            // Only a hold that is allowed says it started.
            DebugLog::Log("DEBUG - ACTION - ActionPossessLaser - Start " + TileText(_x, _y), false);
            if (Controls::ControlActors* router = Router()) router->PossessLaser(piece);
            FaceTile(_characterObject, _x, _y);
            piece->Activated();
            piece->OnPossess();
            UI::Screens::IngameScreen::DragMode(true);
        } else {
            ShowLockedMarker(piece->transform(), piece->DragDirection);
        }
    }
    Complete();
}

void ActionPossessLaser::Complete() {
    DebugLog::Log("DEBUG - ACTION - ActionPossessLaser - Complete " + TileText(_x, _y), false);
    ActionBase::Complete();
}

void ActionPossessLaser::Cancel() {
    DebugLog::Log("DEBUG - ACTION - ActionPossessLaser - Canceled " + TileText(_x, _y), false);
    isCancelled = true;
}

// ---- handing control back

template <>
const char* ActionPossessCharacterFromDraggable::LogName() {
    return "ActionPossessCharacter";
}

// Both specialisations must stand above the templates that call LogName: C++ requires an explicit
// specialisation to be declared before its first use.
template <>
const char* ActionPossessCharacterFromLaser::LogName() {
    return "ActionPossesCharacterFromLaser";
}

template <class TQueueKind, class THeld>
ActionPossessCharacterFrom<TQueueKind, THeld>::ActionPossessCharacterFrom(
    ActorCharacter* character, THeld* held, std::optional<Utils::TilePos> tileClicked,
    Components::LevelBaseComponentBehaviour* levelComponent)
    : _tileClicked(tileClicked), _character(character), _held(held), _levelComponent(levelComponent) {}

template <class TQueueKind, class THeld>
void ActionPossessCharacterFrom<TQueueKind, THeld>::Execute() {
    DebugLog::Log(std::string("DEBUG - ACTION - ") + LogName() + " - Start", false);
    // The base class depends on a template parameter, so its members are only found through
    // this->.
    this->isRunning = true;
    if (THeld* held = _held.Get()) held->OnUnpossess();
    if (Controls::ControlActors* router = Router()) router->PossessCharacter(_character.Get());
    // Must follow the hand-over: the replay goes through the same router, which has to hold the
    // character by then.
    if (_tileClicked) ReplayTap(*_tileClicked, _levelComponent.Get());
    UI::Screens::IngameScreen::DragMode(false);
    Complete();
}

template <class TQueueKind, class THeld>
void ActionPossessCharacterFrom<TQueueKind, THeld>::Complete() {
    if (ActorCharacter* character = _character.Get()) character->PlayAnimation(Constants::PLAYER_ANIMATION_IDLE);
    DebugLog::Log(std::string("DEBUG - ACTION - ") + LogName() + " - Complete", false);
    ActionBase::Complete();
}

template <class TQueueKind, class THeld>
void ActionPossessCharacterFrom<TQueueKind, THeld>::Cancel() {
    DebugLog::Log(std::string("DEBUG - ACTION - ") + LogName() + " - Canceled", false);
    this->isCancelled = true;
}

// The member definitions live in this source file, so each held type needs an explicit
// instantiation here for other files to link. A further type also needs its own LogName.
template class ActionPossessCharacterFrom<ActionBaseDraggable, ActorDraggable>;
template class ActionPossessCharacterFrom<ActionBaseLaser, ActorLaser>;

}  // namespace Game::Level::Actors::Actions
