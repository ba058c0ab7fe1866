#pragma once
// The designer-set parameter records of a map island's handler: its particles, tap shake,
// floating sway, arrival and departure timing and the dotted path to its neighbour.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Curve.h"

namespace Game::Map {

namespace IslandCurves {
inline Engine::Curve Bump() { return Engine::Curve({{0, 0, 0, 0}, {0.5f, 1, 1, 1}, {1, 0, 0, 0}}); }
inline Engine::Curve Ramp() { return Engine::Curve({{0, 0, 0, 1}, {1, 1, 0, 1}}); }
inline Engine::Curve Peak() { return Engine::Curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}); }
inline Engine::Curve Flat() { return Engine::Curve({{0, 0, 0, 0}, {1, 0, 0, 0}}); }
}  // namespace IslandCurves

struct ParticleSystemParams {
    Engine::Handle<Engine::ParticleSystem> ArriveParticleSystem, PostArriveParticleSystem, LeaveParticleSystem,
        ShakeParticleSystem;
    static void RegisterType();
};

struct ShakeTransform {
    float ShakeDuration = 1;
    Engine::Vector3 PositionOffset{};
    Engine::Vector3 PositionOffsetMultiply{1, 1, 1};
    Engine::Curve PosXCurve = IslandCurves::Bump(), PosYCurve = IslandCurves::Bump(), PosZCurve = IslandCurves::Bump();
    Engine::Vector3 RotationOffset{};
    Engine::Vector3 RotationOffsetMultiply{1, 1, 1};
    Engine::Curve RotXCurve = IslandCurves::Bump(), RotYCurve = IslandCurves::Bump(), RotZCurve = IslandCurves::Bump();
    Engine::Vector3 Computed_PositionOffset{};
    Engine::Vector3 Computed_RotationOffset{};

    // The shake's outputs at progress t (unclamped).
    void Compute(float t);
    void Reset() { Computed_PositionOffset = Computed_RotationOffset = {}; }
    static void RegisterType();
};

struct RandomTransform {
    float RandomTransportMultiply = 1;
    Engine::Curve RandomTransportBlendCurve = IslandCurves::Flat();
    Engine::Vector3 InitialLocalPosition{}, InitialLocalRotation{};
    Engine::Vector3 PositionOffset{}, RotationOffset{};
    Engine::Curve PosXCurve = IslandCurves::Bump(), PosYCurve = IslandCurves::Bump(), PosZCurve = IslandCurves::Bump();
    float PXCConst = 0, PYCConst = 0, PZCConst = 0;
    Engine::Vector3 PosXYZConstMultiply{};
    Engine::Curve RotXCurve = IslandCurves::Bump(), RotYCurve = IslandCurves::Bump(), RotZCurve = IslandCurves::Bump();
    float RXCConst = 0, RYCConst = 0, RZCConst = 0;
    Engine::Vector3 RotXYZConstMultiply{};
    float PositionLoopDuration = 1, RotationLoopDuration = 1;
    float PositionConstDelta = 0, RotationConstDelta = 0;
    Engine::Vector3 Computed_PositionOffset{}, Computed_RotationOffset{};

    // One phase step: a phase past 1 restarts at 0. A zero period holds the phase.
    static float ProcessConstants(float constTime, float duration, float frameTime);
    // Advances the six phases by the frame time and computes the outputs.
    void Step(float frameTime);
    static void RegisterType();
};

struct ArriveLeaveTransform {
    float ArriveDuration = 1;
    Engine::Curve ArriveCurve = IslandCurves::Ramp();
    float LeaveDuration = 1;
    Engine::Curve LeaveCurve = IslandCurves::Ramp();
    static void RegisterType();
};

struct IslandPathParams {
    Engine::Handle<Engine::GameObject> TargetA, TargetB;
    float RadiusOffset = 0;
    Engine::Curve ZOffsetCurve = IslandCurves::Peak();
    Engine::Vector3 CurveOffset{0, 0, 1};
    std::vector<Engine::Handle<Engine::GameObject>> PathPoints;
    float LerpConst = 0;
    Engine::Vector3 DynPosition{}, DynOffsetPosition{};
    std::vector<Engine::Handle<Engine::MeshRenderer>> PathPointsMeshRenderers;
    std::shared_ptr<Engine::Material> LockedMaterial, UnlockedMaterial;

    void SetLockedMaterial() { SetMaterial(LockedMaterial); }
    void SetUnlockedMaterial() { SetMaterial(UnlockedMaterial); }
    // Places the dots evenly between the two ends, never on them, bowed by the curve.
    void Layout();
    static void RegisterType();

private:
    void SetMaterial(const std::shared_ptr<Engine::Material>& material);
};

}  // namespace Game::Map
