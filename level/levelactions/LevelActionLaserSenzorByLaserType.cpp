/*
 * Picks the entries whose colour equals that of the beam given to Init and runs their enter or
 * exit lists, as the flag passed to Execute says. Init has to precede each Execute that concerns a
 * different beam, otherwise the colour of the earlier one is used.
 */
#include "level/levelactions/LevelActionLaserSenzorByLaserType.h"

#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "level/lasers/LaserBeamBehaviour.h"

namespace Game::Level::LevelActions {

void LevelActionLaserSenzorByLaserType::Init(Components::LaserBeamBehaviour* laserBeamBehaviour,
                                             Components::LevelLaserBeamSenzorBehaviour* laserBeamSenzor) {
    LevelActionLaserSenzorBase::Init(laserBeamBehaviour, laserBeamSenzor);
}

void LevelActionLaserSenzorByLaserType::Execute(bool isOnEnter) {
    const auto* beam = _tempLaserBeam.Get();
    // Also reached when Init was given a null beam, not only when it was never called.
    if (beam == nullptr) {
        Engine::Log::Info("You must call Init() first!");
        return;
    }
    // Read once before any action runs, so an action that recolours or removes the beam cannot
    // change which of the remaining entries match.
    const ::LaserBeamType colour = beam->LaserBeamType;
    // A copy: an action run here may change this list.
    const auto entries = LevelActionLaserSenzorData;
    for (const auto& entry : entries) {
        // The loop does not stop at the first match: two WHITE entries both run for a white beam,
        // in list order. A colour with no entry runs nothing and logs nothing.
        if (entry.LaserBeamType != colour) continue;
        if (isOnEnter)
            ExecuteLevelActions(entry.ActionsOnEnter, "You have empty ActionsOnEnter in " + ToString());
        else
            ExecuteLevelActions(entry.ActionsOnExit, "You have empty ActionsOnExit in " + ToString());
    }
}

void LevelActionLaserSenzorByLaserTypeData::RegisterType() {
    ENGINE_REGISTER_RECORD(LevelActionLaserSenzorByLaserTypeData, "Game.Level.LevelActions.LevelActionLaserSenzorByLaserTypeData",
                           field("LaserBeamType", &LevelActionLaserSenzorByLaserTypeData::LaserBeamType),
                           field("ActionsOnEnter", &LevelActionLaserSenzorByLaserTypeData::ActionsOnEnter),
                           field("ActionsOnExit", &LevelActionLaserSenzorByLaserTypeData::ActionsOnExit));
}

void LevelActionLaserSenzorByLaserType::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionLaserSenzorByLaserType, LevelActionLaserSenzorBase,
                                      "Game.Level.LevelActions.LevelActionLaserSenzorByLaserType",
                                      field("LevelActionLaserSenzorData", &LevelActionLaserSenzorByLaserType::LevelActionLaserSenzorData));
}

}  // namespace Game::Level::LevelActions
