#include "actors/ActorBase.h"

#include "actors/ActorDraggable.h"
#include "actors/ActorLaser.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/records/ContentRecords.h"

namespace Game::Level::Actors {

namespace {

// The laser pieces' records all carry the two flags; any other record counts as neither.
template <class F>
bool ReadLaserFlag(const ContentBase* content, F flag) {
    if (auto* c = dynamic_cast<const ContentLaserSource*>(content)) return flag(*c);
    if (auto* c = dynamic_cast<const ContentLaserMirror*>(content)) return flag(*c);
    if (auto* c = dynamic_cast<const ContentLaserFilter*>(content)) return flag(*c);
    if (auto* c = dynamic_cast<const ContentLaserSenzor*>(content)) return flag(*c);
    return false;
}

}  // namespace

int ActorBase::GetTileId() const { return Utils::TilePos::GetTileIdFromPosition(transform()->position()); }
int ActorBase::GetTileX() const { return Utils::RoundToInt(transform()->position().x); }
int ActorBase::GetTileY() const { return Utils::RoundToInt(transform()->position().z); }
Engine::Transform* ActorBase::GetTransform() const { return transform(); }

bool ActorBase::IsDraggable() const {
    const std::shared_ptr<ContentBase> content = GetContent();
    if (dynamic_cast<const ActorDraggable*>(this)) {
        auto* draggable = dynamic_cast<const ContentDraggable*>(content.get());
        return draggable && draggable->IsDraggable;
    }
    if (dynamic_cast<const ActorLaser*>(this)) {
        return ReadLaserFlag(content.get(), [](const auto& c) { return c.IsDraggable; });
    }
    return false;
}

bool ActorBase::IsRotationable() const {
    if (!dynamic_cast<const ActorLaser*>(this)) return false;
    const std::shared_ptr<ContentBase> content = GetContent();
    return ReadLaserFlag(content.get(), [](const auto& c) { return c.IsRotateable; });
}

void ActorBase::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(Actors::ActorBase, LevelBaseComponentBehaviour, "Game.Level.Actors.ActorBase");
    ENGINE_REGISTER_ENUM(Actors::DragDirection, {"ALL", Actors::DragDirection::ALL},
                         {"HORIZONTAL", Actors::DragDirection::HORIZONTAL}, {"VERTICAL", Actors::DragDirection::VERTICAL});
}

}  // namespace Game::Level::Actors
