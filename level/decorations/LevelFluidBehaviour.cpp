/*
 * Places a fluid surface at the height in its record and decides whether its tile can be walked.
 * Both use the record's FluidHeight, not the object's current y, so walkability does not wait for
 * a moving surface.
 */
#include "level/decorations/LevelFluidBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "frame/Utils/TilePos.h"
#include "level/LevelTiles.h"
#include "gamestate/models/levels/LevelModel.h"
#include "level/components/ContentField.h"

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
    // Without a record or a level model the fluid blocks nothing.
    if (!Content || model == nullptr) return true;
    const int tileId = TileIdOf(transform()->position());
    // Equal heights still count as walkable: on a tile at 1.0, fluid at 1.0 lets walkers pass and
    // 1.1 does not.
    return Content->FluidHeight <= model->GetHeightByTileId(tileId);
}

void LevelFluidBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelFluidBehaviour, LevelBaseComponentBehaviour, "Game.Level.Components.LevelFluidBehaviour",
                                      field("Content", &LevelFluidBehaviour::Content));
}

}  // namespace Game::Level::Components
