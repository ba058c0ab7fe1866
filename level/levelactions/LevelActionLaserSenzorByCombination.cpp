/*
 * Compares the beams now on the sensor with the configured entries and runs a list only when the
 * result changes. Init must come before Execute, since it supplies the sensor whose beams are
 * counted. Repeated calls with the same outcome do nothing, because the flag remembers which list
 * ran last.
 */
#include "level/levelactions/LevelActionLaserSenzorByCombination.h"

#include <algorithm>
#include <cstddef>

#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "level/lasers/LaserBeamBehaviour.h"
#include "level/lasers/LevelLaserBeamSenzorBehaviour.h"

namespace Game::Level::LevelActions {

void LevelActionLaserSenzorByCombination::Init(Components::LaserBeamBehaviour* laserBeamBehaviour,
                                               Components::LevelLaserBeamSenzorBehaviour* laserBeamSenzor) {
    _tempLaserSenzor = Engine::Handle<Components::LevelLaserBeamSenzorBehaviour>(laserBeamSenzor);
    // Set as the base class does, though Execute here decides from the sensor and does not read
    // the beam.
    _tempLaserBeam = Engine::Handle<Components::LaserBeamBehaviour>(laserBeamBehaviour);
}

void LevelActionLaserSenzorByCombination::Execute(bool) {
    const auto* senzor = _tempLaserSenzor.Get();
    if (senzor == nullptr) {
        Engine::Log::Info("You must call Init() first!");
        return;
    }
    const auto beams = senzor->GetActiveLasers();
    std::size_t matched = 0;
    // Counts entries, not beams, and a beam is not used up by a match. One white beam therefore
    // meets both entries of {WHITE, any colour}, giving 2 of 2, and extra beams of other colours
    // do no harm.
    for (const auto& entry : LevelActionLaserSenzorData) {
        if (std::any_of(beams.begin(), beams.end(),
                        [&entry](const Components::LaserBeamBehaviour* beam) { return entry.IsSatisfiedBy(beam->LaserBeamType); }))
            ++matched;
    }
    const std::size_t required = LevelActionLaserSenzorData.size();
    if (matched == required && !_isActioActive) {
        ExecuteLevelActions(ActionsOnEnter, "You have empty ActionsOnEnter in " + ToString());
        // Set after the list has run, so an action in it still sees IsActionActive() as false.
        _isActioActive = true;
    }
    // Cannot follow the enter branch in the same call, because both counts are fixed by then and
    // were equal there.
    if (_isActioActive && matched != required) {
        ExecuteLevelActions(ActionsOnExit, "You have empty ActionsOnExit in " + ToString());
        _isActioActive = false;
    }
}

void LevelActionLaserSenzorByCombinationData::RegisterType() {
    ENGINE_REGISTER_RECORD(LevelActionLaserSenzorByCombinationData,
                           "Game.Level.LevelActions.LevelActionLaserSenzorByCombinationData",
                           field("CanBeAnyLaserBeamType", &LevelActionLaserSenzorByCombinationData::CanBeAnyLaserBeamType),
                           field("LaserBeamType", &LevelActionLaserSenzorByCombinationData::LaserBeamType));
}

void LevelActionLaserSenzorByCombination::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionLaserSenzorByCombination, LevelActionLaserSenzorBase,
                                      "Game.Level.LevelActions.LevelActionLaserSenzorByCombination",
                                      field("LevelActionLaserSenzorData", &LevelActionLaserSenzorByCombination::LevelActionLaserSenzorData),
                                      field("ActionsOnEnter", &LevelActionLaserSenzorByCombination::ActionsOnEnter),
                                      field("ActionsOnExit", &LevelActionLaserSenzorByCombination::ActionsOnExit));
}

}  // namespace Game::Level::LevelActions
