/*
 * Registers a teleport's link with the current level model at Start. The teleport's own position
 * and the target's are turned into tile coordinates and then into tile ids, and the model keeps
 * the connection from there.
 */
#include "level/components/LevelTeleportBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/models/levels/LevelModel.h"
#include "level/components/ContentField.h"

namespace Game::Level::Components {

void LevelTeleportBehaviour::Start() {
    LevelBaseComponentBehaviour::Start();
    Engine::Transform* target = TargetPosition.Get();
    Model::Levels::LevelModel* model = CurrentLevelModel();
    // Without a target or a current level model no link is made, and the teleport stays a plain
    // object.
    if (target == nullptr || model == nullptr) return;
    const int width = model->GetLevelWidth();
    const Utils::TilePos from = Utils::TilePos::GetTilePosFromPosition(transform()->position());
    // Only the tile under the target counts, not its exact position inside that tile.
    const Utils::TilePos to = Utils::TilePos::GetTilePosFromPosition(target->position());
    model->RegisterTeleportConnection(Utils::TilePos::GetTileId(from.x, from.y, width),
                                      Utils::TilePos::GetTileId(to.x, to.y, width));
}

void LevelTeleportBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelTeleportBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelTeleportBehaviour",
                                      field("Content", &LevelTeleportBehaviour::Content),
                                      field("TargetPosition", &LevelTeleportBehaviour::TargetPosition));
}

}  // namespace Game::Level::Components
