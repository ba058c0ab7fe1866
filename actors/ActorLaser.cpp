/*
 * Ties a laser piece to the level hub and manages its rotate marker and drag path. Init registers
 * the piece, and OnDestroy unregisters it, force-clears its queue and removes the rotate marker
 * before the base teardown runs. Whether the piece can be dragged or turned is read from its
 * record at each call, so there is no copy to keep in step.
 */
#include "actors/ActorLaser.h"

#include "actors/ActorDraggable.h"
#include "actors/ActorsUi.h"
#include "engine/GameObject.h"
#include "frame/AppContext.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/records/ContentRecords.h"
#include "level/core/ILevelComponentHub.h"

namespace Game::Level::Actors {

namespace {

// The laser pieces' records all carry the two flags; any other record counts as neither.
template <class F>
bool ReadLaserFlag(const ContentBase* content, F flag) {
    // The casts try four separate record types, so the flag reader is a generic lambda that is
    // compiled for each of them. A null record fails every cast and ends at false.
    if (auto* c = dynamic_cast<const ContentLaserSource*>(content)) return flag(*c);
    if (auto* c = dynamic_cast<const ContentLaserMirror*>(content)) return flag(*c);
    if (auto* c = dynamic_cast<const ContentLaserFilter*>(content)) return flag(*c);
    if (auto* c = dynamic_cast<const ContentLaserSenzor*>(content)) return flag(*c);
    return false;
}

}  // namespace

void ActorLaser::ShowDragPath(const std::vector<const Pathfinding::IAStarNodeReadOnly*>& path, int centerX,
                              int centerY, bool isHorizontal) {
    // The laser's markers carry no point position.
    _pathShowingObjects = ShowDragPathMarkers(path, centerX, centerY, isHorizontal, std::nullopt, _draggbaleMaterial);
}

void ActorLaser::HideDraggablePath() { HideDragPathMarkers(_pathShowingObjects); }

void ActorLaser::ShowRotateMarker() {
    // Hiding first destroys the earlier marker before its handle is overwritten, so a repeated
    // call still leaves one.
    HideRotateMarker();
    _laserRotateMarker = Service<IActorsUi>().CreateLaserRotateMarker(transform());
}

void ActorLaser::HideRotateMarker() {
    if (Engine::GameObject* marker = _laserRotateMarker.Get()) Engine::Destroy(marker);
    _laserRotateMarker.Reset();
}

bool ActorLaser::IsDraggable() const {
    const std::shared_ptr<ContentBase> content = GetContent();
    return ReadLaserFlag(content.get(), [](const auto& c) { return c.IsDraggable; });
}

bool ActorLaser::IsRotationable() const {
    const std::shared_ptr<ContentBase> content = GetContent();
    return ReadLaserFlag(content.get(), [](const auto& c) { return c.IsRotateable; });
}

void ActorLaser::Init() {
    ActorBase::Init();
    if (auto* hub = ILevelComponentHub::Current()) hub->RegisterActorLaser(this);
    // Both are needed: the record must let the piece turn, and the component must ask for the
    // marker.
    if (IsRotationable() && ShowRotationMarker) ShowRotateMarker();
}

void ActorLaser::OnDestroy() {
    // The hub is looked up afresh; when none is current, the rest of the teardown still runs.
    if (auto* hub = ILevelComponentHub::Current()) hub->UnregisterActorLaser(this);
    _actionQueue.ClearQueue(true);
    HideRotateMarker();
    ActorBase::OnDestroy();
}

}  // namespace Game::Level::Actors
