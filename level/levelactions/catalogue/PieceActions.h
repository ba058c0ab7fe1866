#pragma once
// The one-shot level actions that act on placed pieces of the level: blockers, decorations
// and their water, doors, draggable blocks, fluid valves, NPCs, rooms, socket puzzles,
// trigger floors and levers. Each writes the base line first; an empty reference (or a
// piece without its record) writes "You have empty <Kind> in <action>" and is skipped. A
// state index that would leave the piece's list of states is refused with an error line.
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "gamestate/commands/level/LevelActionBase.h"

namespace Game::Level::Components {
class LevelDecorationBehaviour;
class LevelDecorationWaterBehaviour;
class LevelDoorBehaviour;
class LevelDraggableBehaviour;
class LevelFluidValveBehaviour;
class LevelGridPointBehaviour;
class LevelNPCBehaviour;
class LevelRoomBehaviour;
class LevelSocketPuzzleBehaviour;
class LevelTileBlockerBehaviour;
class LevelTriggerFloorBehaviour;
class LevelTriggerLeverBehaviour;
}  // namespace Game::Level::Components

namespace Game::Level::LevelActions {

template <class T>
using PieceList = std::vector<Engine::Handle<T>>;

namespace Blocker {
class LevelActionBlockerActivator : public LevelActionBase {
public:
    static void RegisterType();

    PieceList<Components::LevelTileBlockerBehaviour> Blockers;
    bool SetToActive = false;
    void Execute() override;
};
}  // namespace Blocker

namespace DecorationWaters {
class LevelActionDecorationWaterSetActive : public LevelActionBase {
public:
    static void RegisterType();

    PieceList<Components::LevelDecorationWaterBehaviour> decorationWaters;
    bool isActive = false;
    void Execute() override;
};
}  // namespace DecorationWaters

namespace Decorations {
class LevelActionDecorationAddState : public LevelActionBase {
public:
    static void RegisterType();

    PieceList<Components::LevelDecorationBehaviour> Decorations;
    std::int32_t AddToState = 0;
    bool StopOnLastIndex = false;
    void Execute() override;
};

class LevelActionDecorationSetActive : public LevelActionBase {
public:
    static void RegisterType();

    PieceList<Components::LevelDecorationBehaviour> Decorations;
    bool isActive = false;
    void Execute() override;
};

class LevelActionDecorationSetState : public LevelActionBase {
public:
    static void RegisterType();

    PieceList<Components::LevelDecorationBehaviour> Decorations;
    std::int32_t StateIndex = 0;
    void Execute() override;
};
}  // namespace Decorations

namespace Doors {
class LevelActionDoorDisable : public LevelActionBase {
public:
    static void RegisterType();

    PieceList<Components::LevelDoorBehaviour> Doors;
    void Execute() override;
};

class LevelActionDoorEnable : public LevelActionBase {
public:
    static void RegisterType();

    PieceList<Components::LevelDoorBehaviour> Doors;
    void Execute() override;
};

class LevelActionDoorToggle : public LevelActionBase {
public:
    static void RegisterType();

    PieceList<Components::LevelDoorBehaviour> Doors;
    void Execute() override;
};
}  // namespace Doors

namespace Draggables {
// Puts the block on the grid point at once: no path, no animation, no height check.
class LevelActionDraggableMove : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Components::LevelDraggableBehaviour> Draggable;
    Engine::Handle<Components::LevelGridPointBehaviour> TargetPosition;
    void Execute() override;
};

class LevelActionDraggableSetIsDraggable : public LevelActionBase {
public:
    static void RegisterType();

    PieceList<Components::LevelDraggableBehaviour> Draggables;
    bool IsDraggable = false;
    void Execute() override;
};

// The two blocks trade tiles and places at once.
class LevelActionDraggbaleSwap : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Components::LevelDraggableBehaviour> DraggbaleA;
    Engine::Handle<Components::LevelDraggableBehaviour> DraggbaleB;
    void Execute() override;
};
}  // namespace Draggables

namespace FluidValves {
class LevelActionFluidValveAddVolume : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Components::LevelFluidValveBehaviour> Valve;
    std::int32_t AddToValveState = 0;
    bool StopOnLastIndex = false;
    void Execute() override;
};

class LevelActionFluidValveMaxVolume : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Components::LevelFluidValveBehaviour> Valve;
    void Execute() override;
};

class LevelActionFluidValveMinVolume : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Components::LevelFluidValveBehaviour> Valve;
    void Execute() override;
};

class LevelActionFluidValveSetVolume : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Components::LevelFluidValveBehaviour> Valve;
    std::int32_t FluidStateSetTo = 0;
    void Execute() override;
};
}  // namespace FluidValves

namespace Npc {
class LevelActionNPCSetState : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Components::LevelNPCBehaviour> NPC;
    std::int32_t StateIndex = 0;
    void Execute() override;
};

// The NPC's next state.
class LevelActionNpcAddState : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Components::LevelNPCBehaviour> NPC;
    void Execute() override;
};
}  // namespace Npc

namespace Rooms {
class LevelActionRoomSetVisibility : public LevelActionBase {
public:
    static void RegisterType();

    PieceList<Components::LevelRoomBehaviour> Rooms;
    bool IsVisible = false;
    void Execute() override;
};
}  // namespace Rooms

namespace SocketPuzzles {
class LevelActionSocketPuzzleStart : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Components::LevelSocketPuzzleBehaviour> SocketPuzzle;
    void Execute() override;
};
}  // namespace SocketPuzzles

namespace TriggerFloors {
class LevelActionTriggerFloorLock : public LevelActionBase {
public:
    static void RegisterType();

    PieceList<Components::LevelTriggerFloorBehaviour> TriggerFloors;
    bool Lock = false;
    void Execute() override;
};
}  // namespace TriggerFloors

namespace TriggerLevers {
class LevelActionTriggerLeverLock : public LevelActionBase {
public:
    static void RegisterType();

    PieceList<Components::LevelTriggerLeverBehaviour> Levers;
    bool Lock = false;
    void Execute() override;
};

class LevelActionTriggerLeverOpen : public LevelActionBase {
public:
    static void RegisterType();

    PieceList<Components::LevelTriggerLeverBehaviour> Levers;
    void Execute() override;
};
}  // namespace TriggerLevers

}  // namespace Game::Level::LevelActions
