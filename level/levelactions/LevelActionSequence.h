#pragma once
// A timed script: each entry's action runs in the first frame its delay has passed since the
// start; entries due in the same frame run in list order. While it runs, the in-level screen
// is covered, saving is locked and the level camera is locked; all three are given back in
// the first frame after the largest delay.
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "gamestate/commands/level/LevelActionBase.h"

namespace Game::Level::LevelActions::Camera {

struct LevelActionSequenceData {
    static void RegisterType();

    Engine::Handle<LevelActionBase> Action;
    float Delay = 0.0f;
    // Already run in the present run.
    bool isStarted = false;
};

class LevelActionSequence : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<LevelActionSequenceData> ActionData;
    bool ShowCinematicStripes = true;
    Engine::Handle<Engine::Transform> FocusOn;
    bool FocusBackToPlayer = false;
    bool StopPlayerActions = false;
    bool ResetCameraSkewMode = false;

    // Starts a run; a run in progress restarts from now (every entry runs again) and keeps
    // the covering and saving lock it already holds.
    void Execute() override;

    bool IsStarted() const { return _isStarted; }
    bool IsFinished() const { return _isFinished; }
    bool IsRunning() const { return _isStarted && !_isFinished; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Finish();

    // The frame time of the latest start (double, as the engine keeps it, so long sessions
    // keep the frame grain).
    double _timeStarted = 0.0;
    bool _isStarted = false;
    bool _isFinished = false;
    // Whether this sequence holds one saving lock and one covering level (given back once).
    bool _holdsLocks = false;
    std::uint64_t _runs = 0;
};

}  // namespace Game::Level::LevelActions::Camera
