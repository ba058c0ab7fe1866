#include "actors/ActorBase.h"

#include "engine/Transform.h"
#include "frame/Utils/TilePos.h"

namespace Game::Level::Actors {

int ActorBase::GetTileX() const { return Utils::RoundToInt(transform()->position().x); }
int ActorBase::GetTileY() const { return Utils::RoundToInt(transform()->position().z); }

}  // namespace Game::Level::Actors
