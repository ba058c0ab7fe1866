/*
 * Moves a map island: its constant sway, its shake, and its arrival, departure and unlocking.
 * Update adds the outputs of FloatTransform and ShakeParams and writes the sum to TransformRoot,
 * so the routines steer that root by changing those two records instead of touching it. The unlock
 * sequence also moves the locked and unlocked roots directly. Unlocking, arriving, leaving and the
 * resets first stop the running routines, because these write the same fields; a shake is started
 * without stopping the others and plays on top.
 */
#include "world/map/MapSceneIslandHandler.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Map {

namespace {

// A missing reference object counts as the local origin.
Engine::Vector3 IslandLocalPositionOf(const Engine::Handle<Engine::GameObject>& object) {
    return object ? object->transform()->localPosition() : Engine::Vector3{};
}

// A curve value outside 0 to 1 carries the island past an end: from 0 to 10 at 1.1 gives 11.
Engine::Vector3 IslandBlendUnclamped(Engine::Vector3 a, Engine::Vector3 b, float t) { return a + (b - a) * t; }

// The object has to be switched on first, since Start turns the particle objects off.
void PlayIslandParticles(const Engine::Handle<Engine::ParticleSystem>& particles) {
    if (!particles) return;
    particles->gameObject()->SetActive(true);
    particles->Play();
}

}  // namespace

void MapSceneIslandHandler::Start() {
    Call_RandomConstsValues();
    for (const auto* particles : {&ParticleEventParams.ArriveParticleSystem, &ParticleEventParams.PostArriveParticleSystem,
                                  &ParticleEventParams.LeaveParticleSystem, &ParticleEventParams.ShakeParticleSystem})
        if (*particles) (*particles)->gameObject()->SetActive(false);
}

void MapSceneIslandHandler::Update() {
    // The sway is advanced before the root is placed, so the root shows this frame's values.
    FloatTransform.Step(Engine::Time::deltaTime);
    if (TransformRoot) {
        Engine::Transform* root = TransformRoot->transform();
        root->SetLocalPosition(FloatTransform.Computed_PositionOffset + ShakeParams.Computed_PositionOffset);
        root->SetLocalEulerAngles(FloatTransform.Computed_RotationOffset + ShakeParams.Computed_RotationOffset);
    }
    // Runs after the root has moved, so a path end attached below it is read at its new position.
    LevelPaths.Layout();
}

void MapSceneIslandHandler::Call_UnlockMe() {
    if (!HasReferencePoints()) return;
    StopAllRoutines();
    // Stays set until UnlockSequence ends or another call stops that sequence.
    _unlocking = true;
    StartRoutine(UnlockSequence());
}

void MapSceneIslandHandler::Call_ShakeMe() {
    // The flag is lowered while a shake runs, so further taps are ignored until it has finished.
    if (CanShakeMe) StartRoutine(ShakeSequence());
}

// Separate random phases keep the axes, and neighbouring islands, from swaying in step.
void MapSceneIslandHandler::Call_RandomConstsValues() {
    FloatTransform.PXCConst = Engine::Random::Value();
    FloatTransform.PYCConst = Engine::Random::Value();
    FloatTransform.PZCConst = Engine::Random::Value();
    FloatTransform.RXCConst = Engine::Random::Value();
    FloatTransform.RYCConst = Engine::Random::Value();
    FloatTransform.RZCConst = Engine::Random::Value();
}

// Shows both states at once, at the local origin and with full sway. The routines are stopped
// first, or a running sequence would move the roots again.
void MapSceneIslandHandler::Call_ResetToEditorState() {
    if (!HasReferencePoints()) return;
    StopAllRoutines();
    _unlocking = false;
    FloatTransform.RandomTransportMultiply = 1;
    for (auto* root : {&LockedStateRoot, &UnlockedStateRoot})
        if (*root) {
            (*root)->SetActive(true);
            (*root)->transform()->SetLocalPosition({});
        }
}

void MapSceneIslandHandler::Call_ResetToLockedState() {
    if (!HasReferencePoints()) return;
    StopAllRoutines();
    _unlocking = false;
    if (UnlockedStateRoot) UnlockedStateRoot->SetActive(false);
    if (LockedStateRoot) {
        LockedStateRoot->SetActive(true);
        LockedStateRoot->transform()->SetLocalPosition({});
    }
}

// Moves the island as a whole through FloatTransform.InitialLocalPosition and leaves the locked
// and unlocked roots alone.
void MapSceneIslandHandler::Call_Arrive() {
    if (!HasReferencePoints()) return;
    StopAllRoutines();
    _unlocking = false;
    StartRoutine(ChangeMainPosition(1, ArriveLeaveParams.ArriveDuration, ArriveLeaveParams.ArriveCurve));
}

void MapSceneIslandHandler::Call_Leave() {
    if (!HasReferencePoints()) return;
    StopAllRoutines();
    _unlocking = false;
    StartRoutine(ChangeMainPosition(-1, ArriveLeaveParams.LeaveDuration, ArriveLeaveParams.LeaveCurve));
}

// Jumps to the floating place with full sway; the root itself follows in the next Update.
void MapSceneIslandHandler::Call_ForceSetToFloat() {
    FloatTransform.InitialLocalPosition = IslandLocalPositionOf(FloatPosition);
    FloatTransform.RandomTransportMultiply = 1;
}

// With a strength of 0 the sway adds nothing, so the island rests exactly at LeavePosition.
void MapSceneIslandHandler::Call_ForceSetToHiddenState() {
    FloatTransform.InitialLocalPosition = IslandLocalPositionOf(LeavePosition);
    FloatTransform.RandomTransportMultiply = 0;
}

Engine::Routine MapSceneIslandHandler::ShakeSequence() {
    CanShakeMe = false;
    // A reference to the member, so the test after the wait sees the handle's current state.
    const auto& particles = ParticleEventParams.ShakeParticleSystem;
    if (particles) {
        particles->gameObject()->SetActive(true);
        // Stopping now and playing a frame later restarts an effect still running from an earlier
        // shake.
        particles->Stop();
    }
    co_await Engine::Wait::NextFrame();
    if (particles) particles->Play();
    co_await Engine::Wait::NextFrame();
    float t = 0;
    ShakeParams.Compute(t);
    co_await Engine::Wait::NextFrame();
    while (true) {
        // Progress is a share of the duration: with 0.5 seconds, a frame of 0.1 adds 0.2.
        t += Engine::Time::deltaTime / ShakeParams.ShakeDuration;
        if (t > 1) {
            // Clears the offsets, whatever the curves end on, so the island returns to its plain
            // sway.
            ShakeParams.Reset();
            CanShakeMe = true;
            co_await Engine::Wait::NextFrame();
            co_return;
        }
        ShakeParams.Compute(t);
        co_await Engine::Wait::NextFrame();
    }
}

Engine::Routine MapSceneIslandHandler::UnlockSequence() {
    co_await Engine::Wait::NextFrame();
    // The unlocked island waits hidden at the start position while the locked one is still on
    // show.
    if (UnlockedStateRoot) {
        UnlockedStateRoot->SetActive(false);
        UnlockedStateRoot->transform()->SetLocalPosition(IslandLocalPositionOf(StartPosition));
    }
    if (LockedStateRoot) LockedStateRoot->SetActive(true);
    // Remembers the sway strength to put it back at the end.
    const float s0 = FloatTransform.RandomTransportMultiply;
    co_await Engine::Wait::NextFrame();

    // Calm down over half a second.
    const Engine::Curve& blend = FloatTransform.RandomTransportBlendCurve;
    float t = 0;
    // The blend curve gives the share of calm: a strength of 0.8 and a curve value of 0.5 leave
    // 0.4.
    FloatTransform.RandomTransportMultiply = Engine::Mathf::Lerp(s0, 0, blend.Evaluate(t));
    while (true) {
        co_await Engine::Wait::NextFrame();
        // Doubling the frame time makes t reach 1 in half a second.
        t += 2 * Engine::Time::deltaTime;
        if (t > 1) break;
        FloatTransform.RandomTransportMultiply = Engine::Mathf::Lerp(s0, 0, blend.Evaluate(t));
    }
    co_await Engine::Wait::NextFrame();

    // Leave.
    PlayIslandParticles(ParticleEventParams.LeaveParticleSystem);
    t = 0;
    while (t <= 1) {
        // The root is tested and the reference positions are read on every pass, since either may
        // change between frames.
        if (LockedStateRoot)
            LockedStateRoot->transform()->SetLocalPosition(IslandBlendUnclamped(
                IslandLocalPositionOf(FloatPosition), IslandLocalPositionOf(LeavePosition), ArriveLeaveParams.LeaveCurve.Evaluate(t)));
        t += Engine::Time::deltaTime / ArriveLeaveParams.LeaveDuration;
        co_await Engine::Wait::NextFrame();
    }
    // Nothing suspends between hiding the locked root and placing the unlocked one, so the swap
    // happens within one frame.
    if (LockedStateRoot) LockedStateRoot->SetActive(false);

    // Arrive.
    PlayIslandParticles(ParticleEventParams.ArriveParticleSystem);
    if (UnlockedStateRoot) UnlockedStateRoot->SetActive(true);
    t = 0;
    while (t <= 1) {
        if (UnlockedStateRoot)
            UnlockedStateRoot->transform()->SetLocalPosition(IslandBlendUnclamped(
                IslandLocalPositionOf(StartPosition), IslandLocalPositionOf(FloatPosition), ArriveLeaveParams.ArriveCurve.Evaluate(t)));
        t += Engine::Time::deltaTime / ArriveLeaveParams.ArriveDuration;
        co_await Engine::Wait::NextFrame();
    }
    PlayIslandParticles(ParticleEventParams.PostArriveParticleSystem);

    // Wake up over two seconds.
    t = 0;
    while (t <= 1) {
        FloatTransform.RandomTransportMultiply = Engine::Mathf::Lerp(0, 1, blend.Evaluate(t));
        // Half the frame time makes the blend last two seconds.
        t += 0.5f * Engine::Time::deltaTime;
        co_await Engine::Wait::NextFrame();
    }
    // Puts back the strength read at the start, which need not be the 1 blended towards above.
    FloatTransform.RandomTransportMultiply = s0;
    _unlocking = false;
}

// The curve is taken by value so that the routine keeps its own copy across the waits. The end
// points are read once, so moving the reference objects later does not alter a running move. A
// direction of 1 arrives and -1 leaves.
Engine::Routine MapSceneIslandHandler::ChangeMainPosition(int direction, float duration, Engine::Curve curve) {
    Engine::Vector3 from{}, to{};
    if (direction == 1) {
        from = IslandLocalPositionOf(StartPosition);
        to = IslandLocalPositionOf(FloatPosition);
    } else if (direction == -1) {
        from = IslandLocalPositionOf(FloatPosition);
        to = IslandLocalPositionOf(LeavePosition);
    }
    co_await Engine::Wait::NextFrame();
    float t = 1;
    while (t > 0) {
        // t counts down from 1, so the curve is read forwards from 0. With a duration of 2 and
        // frames of 0.1, it is read at 0, 0.05, 0.1 and so on.
        FloatTransform.InitialLocalPosition = IslandBlendUnclamped(from, to, curve.Evaluate(1 - t));
        t -= Engine::Time::deltaTime / duration;
        co_await Engine::Wait::NextFrame();
    }
    co_await Engine::Wait::NextFrame();
}

void MapSceneIslandHandler::RegisterType() {
    // The record types are registered ahead of the component that has them as fields.
    ParticleSystemParams::RegisterType();
    ShakeTransform::RegisterType();
    RandomTransform::RegisterType();
    ArriveLeaveTransform::RegisterType();
    IslandPathParams::RegisterType();
    using H = MapSceneIslandHandler;
    ENGINE_REGISTER_COMPONENT(H, "Game.Map.MapSceneIslandHandler", field("UpdateInEditor", &H::UpdateInEditor),
                              field("CanShakeMe", &H::CanShakeMe), field("ParticleEventParams", &H::ParticleEventParams),
                              field("ShakeParams", &H::ShakeParams), field("TransformRoot", &H::TransformRoot),
                              field("StartPosition", &H::StartPosition), field("FloatPosition", &H::FloatPosition),
                              field("LeavePosition", &H::LeavePosition), field("LockedStateRoot", &H::LockedStateRoot),
                              field("UnlockedStateRoot", &H::UnlockedStateRoot), field("FloatTransform", &H::FloatTransform),
                              field("ArriveLeaveParams", &H::ArriveLeaveParams), field("LevelPaths", &H::LevelPaths));
}

}  // namespace Game::Map
