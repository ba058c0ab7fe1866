#pragma once
// Runs, for the beam that arrives or leaves, every entry of the beam's colour; remembers
// nothing between calls.
#include <vector>

#include "gamestate/commands/level/LevelActionBase.h"
#include "gamestate/records/RecordEnums.h"
#include "level/levelactions/LevelActionLaserSenzorBase.h"

namespace Game::Level::LevelActions {

struct LevelActionLaserSenzorByLaserTypeData {
    static void RegisterType();

    ::LaserBeamType LaserBeamType = ::LaserBeamType::WHITE;
    LevelActionList ActionsOnEnter;
    LevelActionList ActionsOnExit;
};

class LevelActionLaserSenzorByLaserType : public LevelActionLaserSenzorBase {
public:
    static void RegisterType();

    std::vector<LevelActionLaserSenzorByLaserTypeData> LevelActionLaserSenzorData;

    void Init(Components::LaserBeamBehaviour* laserBeamBehaviour,
              Components::LevelLaserBeamSenzorBehaviour* laserBeamSenzor) override;
    void Execute(bool isOnEnter) override;
};

}  // namespace Game::Level::LevelActions
