/*
 * Handles the taking of a pickup: the command works on the record, the object's visibility follows
 * from it, and the designer's actions run last. Init applies the same visibility rule to a pickup
 * taken on an earlier visit.
 */
#include "level/components/LevelPickupBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/commands/level/PlayerPickupItemCommand.h"
#include "gamestate/models/levels/LevelModel.h"
#include "level/components/ContentField.h"

namespace Game::Level::Components {

void LevelPickupBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    if (Content->IsPickedup) Refresh();
}

void LevelPickupBehaviour::Refresh() { gameObject()->SetActive(!Content->IsPickedup); }

void LevelPickupBehaviour::InteractUse() {
    // Stops a second use from handing over the materials or running the actions again.
    if (Content->IsPickedup) return;
    Model::Levels::LevelModel* model = CurrentLevelModel();
    const Engine::Vector3 p = transform()->position();
    const int tileId = Utils::TilePos::GetTileIdFromPosition(p.x, p.y, p.z, model ? model->GetLevelWidth() : 0);
    Commands::Level::PlayerPickupItemCommand command(tileId, *Content);
    (void)command;
    // Has to follow the command, because it reads the IsPickedup flag that the command changes.
    Refresh();
    // The actions run when the pickup is already taken and hidden.
    LevelActions::ExecuteLevelActionsSilently(OnPickupActions);
}

void LevelPickupBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelPickupBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelPickupBehaviour",
                                      field("OnPickupActions", &LevelPickupBehaviour::OnPickupActions),
                                      field("Content", &LevelPickupBehaviour::Content));
}

}  // namespace Game::Level::Components
