/*
 * Matches the actor kept by Init against the entries and runs the enter or exit lists of those
 * that name it. Names is the shared test: Admits asks whether some entry passes it, Execute runs
 * the ones that do. A change to what counts as a match therefore belongs in Names. Init has to
 * come before Execute, which otherwise logs and returns.
 */
#include "level/levelactions/LevelActionTriggerFloorPlatform.h"

#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "level/triggers/ITriggerFloor.h"

namespace Game::Level::LevelActions {

bool LevelActionTriggerFloorPlatformData::Names(const Actors::ActorBase* actor) const {
    // A null actor must fail here, because an unset handle's Get() is null too and would compare
    // equal.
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
    // Copied because an action may lead to another Init, which would replace the member during the
    // loop.
    const Engine::Handle<Actors::ActorBase> actor = _activatedByActor;
    if (!actor || !_levelFloor) {
        Engine::Log::Info("You must call Init() first!");
        return;
    }
    // A copy: an action run here may change this list.
    const auto entries = LevelActionDraggablePlatformData;
    for (const auto& entry : entries) {
        if (!entry.ActorComponent && entry.ActorComponents.empty()) continue;
        // Looked up anew for each entry: if earlier actions destroyed the actor, Get() gives null
        // and Names fails. An actor named by entries 1 and 3 runs both.
        if (!entry.Names(actor.Get())) continue;
        if (isOnEnter) {
            ExecuteLevelActions(entry.ActionsOnEnter, "You have empty ActionsOnEnter in " + ToString());
            // The floor is held as its base component type, so the cast finds the interface; a
            // removed floor gives null and shows no particle.
            if (auto* floor = dynamic_cast<Components::ITriggerFloor*>(_levelFloor.Get())) floor->SpawnParticleCorrect();
        } else {
            ExecuteLevelActions(entry.ActionsOnExit, "You have empty ActionsOnExit in " + ToString());
        }
    }
}

void LevelActionTriggerFloorPlatformData::RegisterType() {
    ENGINE_REGISTER_RECORD(LevelActionTriggerFloorPlatformData, "Game.Level.LevelActions.LevelActionTriggerFloorPlatformData",
                           field("ActorComponent", &LevelActionTriggerFloorPlatformData::ActorComponent),
                           field("ActorComponents", &LevelActionTriggerFloorPlatformData::ActorComponents),
                           field("ActionsOnEnter", &LevelActionTriggerFloorPlatformData::ActionsOnEnter),
                           field("ActionsOnExit", &LevelActionTriggerFloorPlatformData::ActionsOnExit));
}

void LevelActionTriggerFloorPlatform::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionTriggerFloorPlatform, LevelActionTriggerFloorPlatformBase,
                                      "Game.Level.LevelActions.LevelActionTriggerFloorPlatform",
                                      field("LevelActionDraggablePlatformData", &LevelActionTriggerFloorPlatform::LevelActionDraggablePlatformData));
}

}  // namespace Game::Level::LevelActions
