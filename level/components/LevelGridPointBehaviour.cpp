/*
 * Copies a marker's world height to the tile beneath it through the current level model, then
 * hides the marker.
 */
#include "level/components/LevelGridPointBehaviour.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/DebugLog.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/models/levels/LevelModel.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

void LevelGridPointBehaviour::Init() {
    Model::Levels::LevelModel* model = LevelBaseComponentBehaviour::CurrentLevelModel();
    // A session from a load skips this step, so the designer's heights do not overwrite those the
    // model already has.
    if (model != nullptr && !model->GetIsSessionFromLoad()) {
        const Engine::Vector3 p = transform()->position();
        const int x = Utils::RoundToInt(p.x);
        const int y = Utils::RoundToInt(p.z);
        const int width = model->GetLevelWidth();
        const int id = Utils::TilePos::GetTileId(x, y, width);
        // A column off the grid would wrap into the next row: refused like any id off the grid.
        if (x < 0 || x >= width)
            DebugLog::Log("Your LevelComponent '" + name() + "' has invalid TileId: " + std::to_string(id) +
                          "! Is out of playable area?!");
        else
            model->ChangeGridPointHeight(id, p.y, name());
    }
    // Runs on every path, even when no height was set.
    gameObject()->SetActive(false);
}

void LevelGridPointBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LevelGridPointBehaviour, "Game.Level.Components.LevelGridPointBehaviour");
}

}  // namespace Game::Level::Components
