/*
 * Stores the beam from the latest Init in a handle that derived classes read in their own Execute.
 */
#include "level/levelactions/LevelActionLaserSenzorBase.h"

#include "engine/scene/ComponentRegistration.h"
#include "level/lasers/LaserBeamBehaviour.h"

namespace Game::Level::LevelActions {

void LevelActionLaserSenzorBase::Init(Components::LaserBeamBehaviour* laserBeamBehaviour,
                                      Components::LevelLaserBeamSenzorBehaviour*) {
    // The sensor argument is ignored here, so a derived class that needs it must override Init and
    // keep it.
    _tempLaserBeam = Engine::Handle<Components::LaserBeamBehaviour>(laserBeamBehaviour);
}

void LevelActionLaserSenzorBase::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionLaserSenzorBase, LevelActionSpecialBase,
                                      "Game.Level.LevelActions.LevelActionLaserSenzorBase");
}

}  // namespace Game::Level::LevelActions
