#pragma once
// A map island's motion: the endless floating sway, the shake on a tap, the unlock sequence
// (the locked island sinks away, the open one rises into place), moves of the floating base,
// the dotted path to its neighbour and the path dots' locked and open colours. Nothing of it
// is stored in the game state.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "world/map/MapIslandParams.h"

namespace Game::Map {

class MapSceneIslandHandler : public Engine::Component {
public:
    bool UpdateInEditor = false;
    bool CanShakeMe = true;
    ParticleSystemParams ParticleEventParams;
    ShakeTransform ShakeParams;
    Engine::Handle<Engine::GameObject> TransformRoot;
    Engine::Handle<Engine::GameObject> StartPosition, FloatPosition, LeavePosition;
    Engine::Handle<Engine::GameObject> LockedStateRoot, UnlockedStateRoot;
    RandomTransform FloatTransform;
    ArriveLeaveTransform ArriveLeaveParams;
    IslandPathParams LevelPaths;

    // Only with all three reference points: stops every routine, then plays the unlock.
    void Call_UnlockMe();
    // Ignored while a shake runs.
    void Call_ShakeMe();
    void Call_RandomConstsValues();
    void Call_ResetToEditorState();
    void Call_ResetToLockedState();
    void Call_Arrive();
    void Call_Leave();
    void Call_ForceSetToFloat();
    void Call_ForceSetToHiddenState();

    // The unlock sequence is running (tests and the map's screenshots wait on it).
    bool IsUnlocking() const { return _unlocking; }

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;

private:
    bool HasReferencePoints() const { return StartPosition && FloatPosition && LeavePosition; }
    Engine::Routine ShakeSequence();
    Engine::Routine UnlockSequence();
    Engine::Routine ChangeMainPosition(int direction, float duration, Engine::Curve curve);

    bool _unlocking = false;
};

}  // namespace Game::Map
