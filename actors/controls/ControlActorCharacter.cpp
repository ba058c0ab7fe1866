/*
 * Decides what a tap makes the character do. OnMouseUp turns the screen point into a tile and
 * perhaps a component, and ClickOnTile checks for a path, then tests the component's kinds in a
 * fixed order where the first match wins. A matching branch either fills the character's queue
 * with actions that run later, or leaves the queue alone and asks ShowLoca for a hint. Laser
 * turning goes through the piece's own queue, started from an action in the character's.
 */
#include "actors/controls/ControlActorCharacter.h"

#include <memory>
#include <vector>

#include "actors/ActorCharacter.h"
#include "actors/ActorDraggable.h"
#include "actors/ActorLaser.h"
#include "actors/ActorsUi.h"
#include "actors/actions/InteractWith.h"
#include "actors/actions/ActionCharacterDig.h"
#include "actors/actions/ActionCharacterMove.h"
#include "actors/actions/ActionCharacterUseTriggerable.h"
#include "actors/actions/ActionSupport.h"
#include "actors/actions/CameraFocusActions.h"
#include "actors/actions/CharacterSmallActions.h"
#include "actors/controls/IPushModeControls.h"
#include "look/effects/AnimationShakeAutodestroy.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/models/levels/IReadOnlyLevelModel.h"
#include "gamestate/models/player/IReadOnlyPlayerModel.h"
#include "gamestate/records/ContentRecords.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelPickupBehaviour.h"
#include "level/components/LevelEntranceBehaviour.h"
#include "level/components/LevelTileBehaviour.h"
#include "frame/services/ServiceTable.h"

namespace Game::Level::Controls {

using namespace Actors;
using namespace Actors::Actions;
using Components::LevelDoorBehaviour;
using Components::LevelEntranceBehaviour;
using Components::LevelPickupBehaviour;
using Components::LevelTileBehaviour;

namespace {

// Null both for a missing component and for content of another type, so callers can test the kind
// of content in one condition.
template <class T>
std::shared_ptr<T> ContentOf(LevelComponent* component) {
    return component ? std::dynamic_pointer_cast<T>(component->GetContent()) : nullptr;
}


}  // namespace

ControlActorCharacter::ControlActorCharacter(ActorCharacter* character) : _character(character) {}

// Without a main camera, or when the ray meets no collider, the tap is dropped with no hint.
void ControlActorCharacter::OnMouseUp(Engine::Vector3 mousePosition) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(mousePosition), hit)) return;
    // The component on the hit object itself, not its parents.
    Engine::GameObject* hitObject = hit.collider ? hit.collider->gameObject() : nullptr;
    LevelComponent* component = hitObject ? hitObject->GetComponent<LevelComponent>() : nullptr;
    // A component counts as standing where its transform is, not where the ray struck it. A ray
    // that touches the side of an object at x = 3 may hit at x = 3.6, which would round to tile 4;
    // the transform gives 3.
    const Engine::Vector3 at = component ? component->transform()->position() : hit.point;
    // Tiles lie on the world's x and z axes, so the tile's y comes from z; world y is height.
    ClickOnTile(Utils::RoundToInt(at.x), Utils::RoundToInt(at.z), mousePosition, component);
}

void ControlActorCharacter::ClickOnTile(int posX, int posY, Engine::Vector3, LevelComponent* levelComponent) {
    ActorCharacter* character = _character.Get();
    auto* level = CurrentLevel();
    auto* player = PlayerModel();
    if (!character || !level || !player) return;
    const auto* node = level->GetNode(posX, posY);
    // Without a node at these coordinates there is nothing to walk to and no wrong-tap mark
    // either.
    if (!node) return;
    const int startX = character->GetTileX();
    const int startY = character->GetTileY();

    auto* tile = dynamic_cast<LevelTileBehaviour*>(levelComponent);
    if (levelComponent) {
        Look::StopShake(*levelComponent->gameObject());
        // Only a removed tile stays still. For any component that is not a tile, `tile` is null
        // and the shake restarts.
        if (!(tile && tile->Content->IsRemoved)) {
            Look::RestartShake(*levelComponent->gameObject(), levelComponent->transform(), 30.0f, 0.05f, 0.5f);
        }
    }
    // Only the existence of a path is kept; the walk action is given the destination, not this
    // path.
    const bool pathFound =
        level->FindPath(startX, startY, posX, posY, Constants::MAXIMUM_WALKABLE_HEIGHT, true).has_value();

    auto& queue = character->GetActionQueue();
    // Each call makes a new action, so no two queues share one. The lambdas capture locals by
    // reference and must not outlive this call.
    auto walk = [&] {
        return std::make_shared<ActionCharacterMove>(posX, posY, player->GetMovementWalkSpeed(),
                                                     player->GetMovementClimbSpeed(), character, ActorType::PLAYER);
    };
    auto turn = [&] { return std::make_shared<ActionCharacterTurnToCamera>(character, 1.0f); };
    // Every row that acts: a fresh queue, its actions, the start, then the component's hints.
    auto batch = [&](const std::vector<std::shared_ptr<ActionBaseCharacter>>& actions) {
        queue.ClearQueue(false);
        // Null entries are skipped. The dig branch relies on this for its optional focus, and the
        // push-mode branches for a service that returns no action: the character then just walks
        // there.
        for (const auto& action : actions)
            if (action) queue.AddToQueue(action);
        queue.StartActionInQueue();
        ShowLoca(levelComponent);
    };
    auto use = [&] {
        batch({walk(),
               std::make_shared<ActionCharacterUseTriggerable>(posX, posY, character, levelComponent),
               turn()});
    };

    if (!pathFound) {
        // A remote NPC is used from where the character stands, so a missing path does not make
        // this a wrong tap.
        if (ContentOf<ContentNPC>(levelComponent) && IsRemoteNpc(levelComponent)) {
            InteractUse(levelComponent);
            return;
        }
        ClickOnWrongTile(levelComponent, posX, posY);
        return;
    }
    if (!levelComponent) {
        // A found path is not taken as proof that the tile can be stood on; the node is asked as
        // well.
        if (node->GetIsWalkable()) {
            queue.ClearQueue(false);
            queue.AddToQueue(walk());
            queue.AddToQueue(turn());
            queue.StartActionInQueue();
        } else {
            ClickOnWrongTile(nullptr, posX, posY);
        }
        return;
    }

    if (tile) {
        // Nothing is queued for a removed tile, so the character carries on with its earlier
        // orders.
        if (tile->Content->IsRemoved) {
            ShowLoca(levelComponent);
            return;
        }
        const float digTime = player->GetDigTime();
        // Stays null for an ordinary tile and is then left out of the batch; a permanent tile gets
        // the camera focus between the walk and the dig.
        std::shared_ptr<ActionBaseCharacter> focus;
        if (tile->Content->IsPermanent) focus = std::make_shared<ActionCharacterCinematicFocus>(tile->transform()->position());
        batch({walk(), focus, std::make_shared<ActionCharacterDig>(posX, posY, digTime, character, tile), turn()});
        return;
    }
    // Levers are told by their content, not by the component's class, unlike blocks, laser pieces,
    // pickups, doors and entrances.
    if (auto lever = ContentOf<ContentTriggerLever>(levelComponent)) {
        if (!lever->IsLocked) {
            use();
        } else {
            ShowLoca(levelComponent);
        }
        return;
    }
    if (auto* block = dynamic_cast<ActorDraggable*>(levelComponent)) {
        if (block->IsDraggable()) {
            // Taking hold ends the batch: no turn to the camera follows it, as it does after a dig
            // or a use.
            batch({walk(), Service<IPushModeControls>().MakePossessDraggable(posX, posY, *character, *block)});
        } else {
            ShowLoca(levelComponent);
        }
        return;
    }
    if (auto* piece = dynamic_cast<ActorLaser*>(levelComponent)) {
        // Dragging is tested first, so a piece that can be both dragged and turned is taken hold
        // of here, not turned.
        if (piece->IsDraggable()) {
            batch({walk(), Service<IPushModeControls>().MakePossessLaser(posX, posY, *character, *piece)});
        } else if (piece->IsRotationable()) {
            _actorLaser = piece;
            // The turn holds the piece itself: this controller may be replaced before it runs.
            Engine::Handle<ActorLaser> target = _actorLaser;
            batch({walk(), std::make_shared<ActionCharacterPlayCustomAnimation>(character, Constants::PLAYER_ANIMATION_USE),
                   std::make_shared<ActionCharacterOnComplete>([target] { RotateLaser(target.Get()); })});
        } else {
            ShowLoca(levelComponent);
        }
        return;
    }
    if (dynamic_cast<LevelPickupBehaviour*>(levelComponent)) {
        use();
        return;
    }
    if (ContentOf<ContentNPC>(levelComponent)) {
        if (IsRemoteNpc(levelComponent)) {
            // The interaction starts at once instead of after a walk, so earlier orders are
            // cleared first.
            queue.ClearQueue(false);
            InteractUse(levelComponent);
            ShowLoca(levelComponent);
        } else {
            use();
        }
        return;
    }
    if (auto* door = dynamic_cast<LevelDoorBehaviour*>(levelComponent)) {
        const ContentDoor& content = *door->Content;
        // An open door is just a tile to walk onto. A closed one is used if the player has its
        // materials; if the list is missing, empty or not met, CanBeOpenedByClick can still allow
        // the use.
        if (content.IsOpened) {
            if (node->GetIsWalkable()) {
                batch({walk(), turn()});
            } else {
                ShowLoca(levelComponent);
            }
        } else if (content.MaterialIdsToOpen && !content.MaterialIdsToOpen->empty() &&
                   player->HasPlayerMaterials(*content.MaterialIdsToOpen, true)) {
            use();
        } else if (content.CanBeOpenedByClick) {
            use();
        } else {
            ShowLoca(levelComponent);
        }
        return;
    }
    if (ContentOf<ContentSign>(levelComponent)) {
        use();
        return;
    }
    if (dynamic_cast<LevelEntranceBehaviour*>(levelComponent)) {
        // Entering needs only the walk; no use action or turn is queued.
        batch({walk()});
        return;
    }
    ShowLoca(levelComponent);
}

// Accepts a null component, in which case only the text and the mark appear.
void ControlActorCharacter::ClickOnWrongTile(LevelComponent* levelComponent, int posX, int posY) {
    ShowLoca(levelComponent);
    auto* level = CurrentLevel();
    const float height =
        level ? level->GetHeightByTileId(Utils::TilePos::GetTileId(posX, posY, level->GetLevelWidth())) : 0.0f;
    // Tile (4, 7) at height 2 puts the text at (4, 2, 7) and the mark at (4, 2.2, 7), slightly
    // above the surface.
    const Engine::Vector3 p{static_cast<float>(posX), height, static_cast<float>(posY)};
    Service<Actors::IActorsUi>().ShowNotificationText(p, Constants::LOCA_CANT_GO_THERE);
    Engine::Instantiate(Engine::TemplateRef{Constants::PREFAB_CLICK_INCORRECT}, nullptr,
                        p + Engine::Vector3{0.0f, 0.2f, 0.0f});
}

// Also runs after each successful batch, so it has to stay silent for objects that have nothing to
// report, such as unlocked levers and open doors.
void ControlActorCharacter::ShowLoca(LevelComponent* levelComponent) {
    if (!levelComponent) return;
    const Engine::Vector3 at = levelComponent->transform()->position();
    if (auto lever = ContentOf<ContentTriggerLever>(levelComponent)) {
        if (lever->IsLocked) Service<Actors::IActorsUi>().ShowNotificationText(at, Constants::LOCA_LEVER_IS_LOCKED);
        return;
    }
    auto door = ContentOf<ContentDoor>(levelComponent);
    if (!door || door->IsOpened || door->CanBeOpenedByClick) return;
    auto* player = PlayerModel();
    if (door->MaterialIdsToOpen && !door->MaterialIdsToOpen->empty()) {
        // With no player model, or with the materials in hand, no text appears, but the door still
        // shakes below.
        if (player && !player->HasPlayerMaterials(*door->MaterialIdsToOpen, true)) {
            Service<Actors::IActorsUi>().ShowNotificationText(at, Constants::LOCA_DOOR_KEY_NOT_FOUND);
            for (const auto& pair : *door->MaterialIdsToOpen) {
                // Asks for one material at a time to find the first one lacking. If the door needs
                // A and B and the player has A, the marker shows B; the break keeps it to a single
                // marker.
                if (!player->HasPlayerMaterials({pair}, true)) {
                    Service<Actors::IActorsUi>().ShowSpecialMaterialRequiredMarker(
                        at + Engine::Vector3{0.0f, 1.0f, 0.0f}, pair.Id);
                    break;
                }
            }
        }
    } else {
        // No materials are listed and a click cannot open it, so the text says it is not open yet
        // instead of naming a key.
        Service<Actors::IActorsUi>().ShowNotificationText(at, Constants::LOCA_DOOR_NOT_OPENED_YET);
    }
    if (auto* doorComponent = dynamic_cast<LevelDoorBehaviour*>(levelComponent)) doorComponent->ShakeDoor();
}

// Static because it runs from a queued action that may outlive this controller. The piece may be
// null by then, and the rotation is made before the piece's queue is cleared, so a null result
// leaves that queue untouched.
void ControlActorCharacter::RotateLaser(ActorLaser* piece) {
    if (!piece) return;
    auto rotate = Service<IPushModeControls>().MakeLaserRotate(*piece);
    if (!rotate) return;
    auto& queue = piece->GetActionQueue();
    queue.ClearQueue(false);
    queue.AddToQueue(std::move(rotate));
    queue.StartActionInQueue();
}

}  // namespace Game::Level::Controls
