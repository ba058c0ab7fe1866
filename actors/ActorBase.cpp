/*
 * Works out an actor's tile from its transform on each call and caches nothing, so the answer
 * follows a moving piece. It also registers the component and the drag directions with the engine
 * under string names.
 */
#include "actors/ActorBase.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/Utils/TilePos.h"

namespace Game::Level::Actors {

int ActorBase::GetTileId() const { return Utils::TilePos::GetTileIdFromPosition(transform()->position()); }
int ActorBase::GetTileX() const { return Utils::RoundToInt(transform()->position().x); }
// Tiles lie on the ground plane, so tile Y comes from world Z.
int ActorBase::GetTileY() const { return Utils::RoundToInt(transform()->position().z); }
Engine::Transform* ActorBase::GetTransform() const { return transform(); }

void ActorBase::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(Actors::ActorBase, LevelBaseComponentBehaviour, "Game.Level.Actors.ActorBase");
    ENGINE_REGISTER_ENUM(Actors::DragDirection, {"ALL", Actors::DragDirection::ALL},
                         {"HORIZONTAL", Actors::DragDirection::HORIZONTAL}, {"VERTICAL", Actors::DragDirection::VERTICAL});
}

}  // namespace Game::Level::Actors
