#include "level/decorations/LevelFluidBehaviour.h"

#include "frame/Utils/TilePos.h"
#include "level/LevelTiles.h"
#include "gamestate/models/levels/LevelModel.h"

namespace Game::Level::Components {

void LevelFluidBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    RefreshPosition();
}

void LevelFluidBehaviour::RefreshPosition() {
    if (!Content) return;
    const Engine::Vector3 p = transform()->position();
    transform()->SetPosition({p.x, Content->FluidHeight, p.z});
}

bool LevelFluidBehaviour::IsWalkable() {
    const auto* model = CurrentLevelModel();
    if (!Content || model == nullptr) return true;
    const int tileId = TileIdOf(transform()->position());
    return Content->FluidHeight <= model->GetHeightByTileId(tileId);
}

}  // namespace Game::Level::Components
