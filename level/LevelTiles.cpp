/*
 * Turns a world position into a tile id using the current level's width, giving -1 when there is
 * no model or its width is not positive.
 */
#include "level/LevelTiles.h"

#include "frame/Utils/TilePos.h"
#include "gamestate/models/levels/LevelModel.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level {

int TileIdOf(const Engine::Vector3& position) {
    const auto* model = Components::LevelBaseComponentBehaviour::CurrentLevelModel();
    if (model == nullptr || model->GetLevelWidth() <= 0) return -1;
    return Utils::TilePos::GetTileIdFromPosition(position.x, position.y, position.z, model->GetLevelWidth());
}

}  // namespace Game::Level
