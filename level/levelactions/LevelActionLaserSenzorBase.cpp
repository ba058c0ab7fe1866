#include "level/levelactions/LevelActionLaserSenzorBase.h"

#include "level/lasers/LaserBeamBehaviour.h"

namespace Game::Level::LevelActions {

void LevelActionLaserSenzorBase::Init(Components::LaserBeamBehaviour* laserBeamBehaviour,
                                      Components::LevelLaserBeamSenzorBehaviour*) {
    _tempLaserBeam = Engine::Handle<Components::LaserBeamBehaviour>(laserBeamBehaviour);
}

}  // namespace Game::Level::LevelActions
