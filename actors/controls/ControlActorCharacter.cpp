#include "actors/controls/ControlActorCharacter.h"

#include <memory>

#include "actors/ActorCharacter.h"
#include "actors/ActorLaser.h"
#include "actors/ActorsUi.h"
#include "actors/actions/ActionCharacterMove.h"
#include "actors/actions/ActionSupport.h"
#include "actors/actions/CharacterSmallActions.h"
#include "actors/effects/AnimationShakeAutodestroy.h"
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

namespace Game::Level::Controls {

using namespace Actors;
using namespace Actors::Actions;

namespace {

// The level component on the hit object itself (not its parents).
LevelComponent* FindLevelComponent(Engine::GameObject* object) {
    if (!object) return nullptr;
    for (auto* component : object->GetComponents<LevelComponent>()) {
        if (dynamic_cast<Engine::Transform*>(component) == nullptr && dynamic_cast<ActorBase*>(component) != nullptr)
            return component;
    }
    return nullptr;
}

}  // namespace

ControlActorCharacter::ControlActorCharacter(ActorCharacter* character) : _character(character) {}

void ControlActorCharacter::OnMouseUp(Engine::Vector3 mousePosition) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(mousePosition), hit)) return;
    Engine::GameObject* hitObject = hit.collider ? hit.collider->gameObject() : nullptr;
    LevelComponent* component = FindLevelComponent(hitObject);
    const Engine::Vector3 at = component ? component->transform()->position() : hit.point;
    ClickOnTile(Utils::RoundToInt(at.x), Utils::RoundToInt(at.z), mousePosition, component);
}

void ControlActorCharacter::ClickOnTile(int posX, int posY, Engine::Vector3, LevelComponent* levelComponent) {
    ActorCharacter* character = _character.Get();
    auto* level = CurrentLevel();
    auto* player = PlayerModel();
    if (!character || !level || !player) return;
    if (!level->GetNode(posX, posY)) return;
    const int startX = character->GetTileX();
    const int startY = character->GetTileY();

    if (levelComponent) {
        Look::RestartShake(*levelComponent->gameObject(), levelComponent->transform(), 30.0f, 0.05f, 0.5f);
    }
    const bool pathFound =
        level->FindPath(startX, startY, posX, posY, Constants::MAXIMUM_WALKABLE_HEIGHT, true).has_value();
    auto& queue = character->GetActionQueue();
    auto walk = [&] {
        return std::make_shared<ActionCharacterMove>(posX, posY, player->GetMovementWalkSpeed(),
                                                     player->GetMovementClimbSpeed(), character, ActorType::PLAYER);
    };
    auto turn = [&] { return std::make_shared<ActionCharacterTurnToCamera>(character, 1.0f); };

    if (pathFound && !levelComponent) {
        if (level->GetNode(posX, posY)->GetIsWalkable()) {
            queue.ClearQueue(false);
            queue.AddToQueue(walk());
            queue.AddToQueue(turn());
            queue.StartActionInQueue();
        } else {
            ClickOnWrongTile(nullptr, posX, posY);
        }
        return;
    }
    if (pathFound) {
        ShowLoca(levelComponent);
        return;
    }
    ClickOnWrongTile(levelComponent, posX, posY);
}

void ControlActorCharacter::ClickOnWrongTile(LevelComponent* levelComponent, int posX, int posY) {
    ShowLoca(levelComponent);
    auto* level = CurrentLevel();
    const float height =
        level ? level->GetHeightByTileId(Utils::TilePos::GetTileId(posX, posY, level->GetLevelWidth())) : 0.0f;
    const Engine::Vector3 p{static_cast<float>(posX), height, static_cast<float>(posY)};
    ActorsUi().ShowNotificationText(p, Constants::LOCA_CANT_GO_THERE);
    Engine::Instantiate(Engine::TemplateRef{Constants::PREFAB_CLICK_INCORRECT}, nullptr,
                        p + Engine::Vector3{0.0f, 0.2f, 0.0f});
}

void ControlActorCharacter::ShowLoca(LevelComponent* levelComponent) { (void)levelComponent; }

void ControlActorCharacter::RotateLaser() {}

}  // namespace Game::Level::Controls
