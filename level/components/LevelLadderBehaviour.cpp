/*
 * Registers a ladder's link with the current level model, from the tile it stands on to the
 * neighbour chosen by its yaw.
 */
#include "level/components/LevelLadderBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/models/levels/LevelModel.h"
#include "level/components/ContentField.h"

namespace Game::Level::Components {

void LevelLadderBehaviour::LinkedTile(float yaw, int x, int y, int& linkedX, int& linkedY) {
    linkedX = x;
    linkedY = y;
    // The first case spans the wrap at 360, so yaw 350 and yaw 10 both give y - 1. Boundaries
    // belong to the lower range: 45 gives y - 1, and 315 gives x + 1.
    if (yaw <= 45.0f || yaw > 315.0f) {
        linkedY = y - 1;
    } else if (yaw <= 135.0f) {
        linkedX = x - 1;
    } else if (yaw <= 225.0f) {
        linkedY = y + 1;
    } else {
        linkedX = x + 1;
    }
}

void LevelLadderBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    Model::Levels::LevelModel* model = CurrentLevelModel();
    if (model == nullptr) return;
    const Utils::TilePos tile = Utils::TilePos::GetTilePosFromPosition(transform()->position());
    int linkedX = 0;
    int linkedY = 0;
    LinkedTile(transform()->eulerAngles().y, tile.x, tile.y, linkedX, linkedY);
    const int width = model->GetLevelWidth();
    // Both ids use the same level width, because an id means a particular tile only together with
    // the width it was computed from.
    model->RegisterLadder(Utils::TilePos::GetTileId(tile.x, tile.y, width), Utils::TilePos::GetTileId(linkedX, linkedY, width));
}

void LevelLadderBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLadderBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelLadderBehaviour",
                                      field("Content", &LevelLadderBehaviour::Content));
}

}  // namespace Game::Level::Components
