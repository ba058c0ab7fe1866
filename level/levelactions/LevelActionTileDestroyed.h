#pragma once
// Watches the level hub's tile-destroyed signal from its start until the level ends and runs
// its list each time the signal names its tile. Not an ordinary level action: it writes no
// "DEBUG - LEVEL ACTION - " line.
#include "engine/Handle.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "level/levelactions/LevelActionSpecialBase.h"

namespace Game::Level::Components {
class LevelTileBehaviour;
}

namespace Game::Level::LevelActions {

class LevelActionTileDestroyed : public LevelActionSpecialBase {
public:
    static void RegisterType();

    LevelActionList Actions;
    Engine::Handle<Components::LevelTileBehaviour> TileDestroyed;

    // Runs `Actions` when `tileBehaviour` is `TileDestroyed`; an unset tile matches none.
    void OnTileDestroyed(Components::LevelTileBehaviour* tileBehaviour);
    void Execute();

protected:
    void Start() override;
};

}  // namespace Game::Level::LevelActions
