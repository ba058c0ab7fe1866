/*
 * Chooses which action lists run when a laser beam or an actor enters or leaves. Init must come
 * first: it keeps handles to the beam, or to the actor and floor. Execute then reads them,
 * compares the beam's colour or the actor with the configured entries and runs the enter or exit
 * list. Entries are not exclusive, so several that match run in list order.
 */
#include "level/levelactions/LevelActionSpecials.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "level/lasers/LaserBeamBehaviour.h"
#include "level/triggers/LevelTriggerFloorBehaviour.h"

namespace Game::Level::LevelActions {

std::string LevelActionSpecialBase::ToString() const {
    const std::string objectName = gameObject() ? gameObject()->name() : std::string();
    return "'" + objectName + "' [" + LevelActionBase::DottedTypeName(TypeName()) + "]";
}

void LevelActionLaserSenzorBase::Init(Components::LaserBeamBehaviour* laserBeamBehaviour,
                                      Components::LevelLaserBeamSenzorBehaviour*) {
    // Only the beam is kept; the sensor parameter is unused.
    _tempLaserBeam = Engine::Handle<Components::LaserBeamBehaviour>(laserBeamBehaviour);
}

void LevelActionLaserSenzorByLaserType::Execute(bool isOnEnter) {
    auto* beam = _tempLaserBeam.Get();
    if (beam == nullptr) {
        Engine::Log::Info("You must call Init() first!");
        return;
    }
    // The colour is read once, so an action that changes or removes the beam does not alter which
    // later entries match.
    const ::LaserBeamType colour = beam->LaserBeamType;
    const auto entries = LevelActionLaserSenzorData;
    for (const auto& entry : entries) {
        if (entry.LaserBeamType != colour) continue;
        ExecuteLevelActions(isOnEnter ? entry.ActionsOnEnter : entry.ActionsOnExit, "You have empty Action in " + ToString());
    }
}

void LevelActionTriggerFloorPlatformBase::Init(Actors::ActorBase* actor, Components::LevelTriggerFloorBehaviour* levelFloor) {
    _activatedByActor = Engine::Handle<Actors::ActorBase>(actor);
    _levelFloor = Engine::Handle<Components::LevelTriggerFloorBehaviour>(levelFloor);
}

bool LevelActionTriggerFloorPlatformData::Names(const Actors::ActorBase* actor) const {
    // Refused first, since an unset ActorComponent also yields null and would otherwise match.
    if (actor == nullptr) return false;
    if (ActorComponent.Get() == actor) return true;
    for (const auto& a : ActorComponents)
        if (a.Get() == actor) return true;
    return false;
}

bool LevelActionTriggerFloorPlatform::Admits(const Actors::ActorBase* actor) const {
    for (const auto& entry : LevelActionDraggablePlatformData)
        if (entry.Names(actor)) return true;
    return false;
}

void LevelActionTriggerFloorPlatform::Execute(bool isOnEnter) {
    auto* actor = _activatedByActor.Get();
    auto* floor = _levelFloor.Get();
    if (actor == nullptr || floor == nullptr) {
        Engine::Log::Info("You must call Init() first!");
        return;
    }
    const auto entries = LevelActionDraggablePlatformData;
    for (const auto& entry : entries) {
        if (!entry.ActorComponent && entry.ActorComponents.empty()) continue;
        if (!entry.Names(actor)) continue;
        if (isOnEnter) {
            ExecuteLevelActions(entry.ActionsOnEnter, "You have empty Action in " + ToString());
            // The handle is read again because the actions just run may have removed the floor;
            // the pointer taken at the top is not reused.
            if (auto* f = _levelFloor.Get()) f->SpawnParticleCorrect();
        } else {
            ExecuteLevelActions(entry.ActionsOnExit, "You have empty Action in " + ToString());
        }
    }
}

}  // namespace Game::Level::LevelActions
