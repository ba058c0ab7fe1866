#pragma once
// The one-shot level actions on laser pieces: which may be dragged or turned, a sensor's
// active flag, and which beams of a source shine. The flag actions only set the record; the
// new values count where they are next read (a tap, a beam reaching a sensor).
#include <vector>

#include "engine/Handle.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "gamestate/records/RecordEnums.h"

namespace Game::Level::Components {
class LevelLaserBeamFilterBehaviour;
class LevelLaserBeamSenzorBehaviour;
class LevelLaserMirrorBehaviour;
class LevelLaserSourceBehaviour;
}  // namespace Game::Level::Components

namespace Game::Level::LevelActions {

namespace LaserFilters {
class LevelActionLaserFilterSetDraggable : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Components::LevelLaserBeamFilterBehaviour>> LaserFilters;
    bool IsDraggable = false;
    void Execute() override;
};

class LevelActionLaserFilterSetRotationable : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Components::LevelLaserBeamFilterBehaviour>> LaserFilters;
    bool IsRotationable = false;
    void Execute() override;
};
}  // namespace LaserFilters

namespace LaserMirrors {
class LevelActionLaserMirrorSetDraggable : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Components::LevelLaserMirrorBehaviour>> LaserMirrors;
    bool IsDraggable = false;
    void Execute() override;
};

class LevelActionLaserMirrorSetRotationable : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Components::LevelLaserMirrorBehaviour>> LaserMirrors;
    bool IsRotationable = false;
    void Execute() override;
};
}  // namespace LaserMirrors

namespace LaserSenzors {
class LevelActionLaserSenzorSetActive : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Components::LevelLaserBeamSenzorBehaviour>> LaserSenzors;
    bool IsActive = false;
    void Execute() override;
};

class LevelActionLaserSenzorSetDraggable : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Components::LevelLaserBeamSenzorBehaviour>> LaserSenzors;
    bool IsDraggable = false;
    void Execute() override;
};

// The level scenes point this one at laser filters: the filter's record takes the flag.
class LevelActionLaserSenzorSetRotationable : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Components::LevelLaserBeamFilterBehaviour>> LaserSenzors;
    bool IsRotationable = false;
    void Execute() override;
};
}  // namespace LaserSenzors

namespace LaserSources {
// Which beams of a source a scripted action switches: those leaving its side `Rotation`.
struct LaserSourceActivationData {
    static void RegisterType();

    RotationSide Rotation = RotationSide::FRONT;
    bool IsActivate = false;
};

// Switches the listed beams, then rebuilds the source's glow and beams once.
class LevelActionLaserSourceSetBeamActivation : public LevelActionBase {
public:
    static void RegisterType();

    Engine::Handle<Components::LevelLaserSourceBehaviour> LaserSource;
    std::vector<LaserSourceActivationData> Data;
    void Execute() override;
};

class LevelActionLaserSourceSetDraggable : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Components::LevelLaserSourceBehaviour>> LaserSources;
    bool IsDraggable = false;
    void Execute() override;
};

class LevelActionLaserSourceSetRotationable : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Components::LevelLaserSourceBehaviour>> LaserSources;
    bool IsRotationable = false;
    void Execute() override;
};
}  // namespace LaserSources

}  // namespace Game::Level::LevelActions
