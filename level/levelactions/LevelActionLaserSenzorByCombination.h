#pragma once
// Runs its enter list once the beams on the calling sensor meet every entry of the
// combination, and its exit list once they no longer do. Whether the combination is met is
// one flag, shared by every sensor that lists this action and starting unset on each entry
// into the level. An empty combination is met by every call: it enters at the first call and
// never exits.
#include <vector>

#include "gamestate/commands/level/LevelActionBase.h"
#include "gamestate/records/RecordEnums.h"
#include "level/levelactions/LevelActionLaserSenzorBase.h"

namespace Game::Level::LevelActions {

struct LevelActionLaserSenzorByCombinationData {
    static void RegisterType();

    // Any colour satisfies the entry.
    bool CanBeAnyLaserBeamType = false;
    ::LaserBeamType LaserBeamType = ::LaserBeamType::WHITE;

    bool IsSatisfiedBy(::LaserBeamType colour) const { return CanBeAnyLaserBeamType || LaserBeamType == colour; }
};

class LevelActionLaserSenzorByCombination : public LevelActionLaserSenzorBase {
public:
    static void RegisterType();

    std::vector<LevelActionLaserSenzorByCombinationData> LevelActionLaserSenzorData;
    LevelActionList ActionsOnEnter;
    LevelActionList ActionsOnExit;

    void Init(Components::LaserBeamBehaviour* laserBeamBehaviour,
              Components::LevelLaserBeamSenzorBehaviour* laserBeamSenzor) override;
    // isOnEnter is not read: the sensor's present beams decide.
    void Execute(bool isOnEnter) override;

    bool IsActionActive() const { return _isActioActive; }

private:
    Engine::Handle<Components::LevelLaserBeamSenzorBehaviour> _tempLaserSenzor;
    bool _isActioActive = false;
};

}  // namespace Game::Level::LevelActions
