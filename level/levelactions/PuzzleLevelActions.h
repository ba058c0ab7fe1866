#pragma once
// The one-shot level actions the packaged puzzles use to reach their pieces: open doors, set a
// valve, a decoration or an NPC to a state, start a socket puzzle. Each writes the base line
// first, then reports an empty reference ("You have empty Door in <action>") and skips it.
#include <vector>

#include "engine/Handle.h"
#include "gamestate/commands/level/LevelActionBase.h"

namespace Game::Level::Components {
class LevelDoorBehaviour;
class LevelFluidValveBehaviour;
class LevelDecorationBehaviour;
class LevelNPCBehaviour;
class LevelSocketPuzzleBehaviour;
}  // namespace Game::Level::Components

namespace Game::Level::LevelActions {

class LevelActionDoorEnable : public LevelActionBase {
public:
    std::vector<Engine::Handle<Components::LevelDoorBehaviour>> Doors;
    void Execute() override;
};

class LevelActionFluidValveSetVolume : public LevelActionBase {
public:
    Engine::Handle<Components::LevelFluidValveBehaviour> Valve;
    std::int32_t FluidStateSetTo = 0;
    void Execute() override;
};

class LevelActionDecorationSetState : public LevelActionBase {
public:
    std::vector<Engine::Handle<Components::LevelDecorationBehaviour>> Decorations;
    std::int32_t StateIndex = 0;
    void Execute() override;
};

class LevelActionNPCSetState : public LevelActionBase {
public:
    Engine::Handle<Components::LevelNPCBehaviour> NPC;
    std::int32_t StateIndex = 0;
    void Execute() override;
};

class LevelActionSocketPuzzleStart : public LevelActionBase {
public:
    Engine::Handle<Components::LevelSocketPuzzleBehaviour> SocketPuzzle;
    void Execute() override;
};

}  // namespace Game::Level::LevelActions
