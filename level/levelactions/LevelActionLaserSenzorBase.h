#pragma once
// A special action of a laser sensor: the sensor hands it the beam concerned (`Init`) and then
// says whether that beam arrived or left (`Execute`).
#include "engine/Handle.h"
#include "level/levelactions/LevelActionSpecialBase.h"

namespace Game::Level::Components {
class LaserBeamBehaviour;
class LevelLaserBeamSenzorBehaviour;
}  // namespace Game::Level::Components

namespace Game::Level::LevelActions {

class LevelActionLaserSenzorBase : public LevelActionSpecialBase {
public:
    static void RegisterType();

    // Keeps the beam until the next call; nothing clears it.
    virtual void Init(Components::LaserBeamBehaviour* laserBeamBehaviour,
                      Components::LevelLaserBeamSenzorBehaviour* laserBeamSenzor);
    virtual void Execute(bool isOnEnter) { (void)isOnEnter; }

protected:
    Engine::Handle<Components::LaserBeamBehaviour> _tempLaserBeam;
};

}  // namespace Game::Level::LevelActions
