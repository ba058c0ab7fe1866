/*
 * Computes the offsets that move a map island and places the dots of its path.
 * ShakeTransform::Compute and RandomTransform::Step turn curves into a position and a rotation
 * kept in the Computed_ fields, which the island handler adds together and applies to the island.
 * Step carries six phases from one call to the next, so it has to run once per frame, while
 * Compute depends on its argument and the settings alone. IslandPathParams spaces its dots between
 * two targets from their current positions and swaps the dots' material. The RegisterType
 * functions hand the fields to the engine by name.
 */
#include "world/map/MapIslandParams.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Map {

using Engine::Mathf::Lerp;
using Engine::Mathf::LerpUnclamped;

// The offset is the amplitude of an axis; its multiplier scales the time at which the curve is
// read, not the strength. With an x offset of 0.2, a multiplier of 2 and t = 0.25, the curve is
// read at 0.5, where the default Bump gives 1, so the x output is 0.2.
void ShakeTransform::Compute(float t) {
    Computed_PositionOffset = {PositionOffset.x * PosXCurve.Evaluate(t * PositionOffsetMultiply.x),
                               PositionOffset.y * PosYCurve.Evaluate(t * PositionOffsetMultiply.y),
                               PositionOffset.z * PosZCurve.Evaluate(t * PositionOffsetMultiply.z)};
    Computed_RotationOffset = {RotationOffset.x * RotXCurve.Evaluate(t * RotationOffsetMultiply.x),
                               RotationOffset.y * RotYCurve.Evaluate(t * RotationOffsetMultiply.y),
                               RotationOffset.z * RotZCurve.Evaluate(t * RotationOffsetMultiply.z)};
}

// The restart is tested before the step is added, so a result may pass 1 for one frame. With a
// duration of 1 and a frame of 0.1, 0.95 becomes 1.05; the next call starts from 0 and returns
// 0.1, dropping the overshoot.
float RandomTransform::ProcessConstants(float constTime, float duration, float frameTime) {
    const float from = constTime > 1 ? 0 : constTime;
    // Avoids dividing by zero. The axis multipliers default to zero, so an axis stands still until
    // its multiplier is set.
    if (duration == 0) return from;
    return from + frameTime / duration;
}

void RandomTransform::Step(float frameTime) {
    // The multiplier stretches the period, so a larger one makes the axis slower. A loop duration
    // of 4 and a multiplier of 0.5 give a period of 2 seconds, and a frame of 0.02 moves the phase
    // by 0.01.
    PXCConst = ProcessConstants(PXCConst, PositionLoopDuration * PosXYZConstMultiply.x, frameTime);
    PYCConst = ProcessConstants(PYCConst, PositionLoopDuration * PosXYZConstMultiply.y, frameTime);
    PZCConst = ProcessConstants(PZCConst, PositionLoopDuration * PosXYZConstMultiply.z, frameTime);
    RXCConst = ProcessConstants(RXCConst, RotationLoopDuration * RotXYZConstMultiply.x, frameTime);
    RYCConst = ProcessConstants(RYCConst, RotationLoopDuration * RotXYZConstMultiply.y, frameTime);
    RZCConst = ProcessConstants(RZCConst, RotationLoopDuration * RotXYZConstMultiply.z, frameTime);
    // Maps a curve value of 0 to the negative offset and 1 to the positive one, so the centre is
    // at 0.5, not at 0. With an offset of 2, a curve value of 0.75 gives -2 + 4 * 0.75 = 1.
    const Engine::Vector3 position{Lerp(-PositionOffset.x, PositionOffset.x, PosXCurve.Evaluate(PXCConst)),
                                   Lerp(-PositionOffset.y, PositionOffset.y, PosYCurve.Evaluate(PYCConst)),
                                   Lerp(-PositionOffset.z, PositionOffset.z, PosZCurve.Evaluate(PZCConst))};
    const Engine::Vector3 rotation{Lerp(-RotationOffset.x, RotationOffset.x, RotXCurve.Evaluate(RXCConst)),
                                   Lerp(-RotationOffset.y, RotationOffset.y, RotYCurve.Evaluate(RYCConst)),
                                   Lerp(-RotationOffset.z, RotationOffset.z, RotZCurve.Evaluate(RZCConst))};
    // The strength scales the sway but not the initial pose. At 0 the island rests exactly on its
    // initial position and rotation, which lets the handler calm the sway without shifting the
    // island.
    Computed_PositionOffset = position * RandomTransportMultiply + InitialLocalPosition;
    Computed_RotationOffset = rotation * RandomTransportMultiply + InitialLocalRotation;
}

// Reads both ends afresh on each call, so the dots follow targets that move. If either end is
// missing, the dots stay where they are.
void IslandPathParams::Layout() {
    if (!TargetA || !TargetB) return;
    const Engine::Vector3 a = TargetA->transform()->position();
    const Engine::Vector3 b = TargetB->transform()->position();
    const std::size_t n = PathPoints.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Adding one above and below the line keeps the dots off both ends: three dots land at
        // 0.25, 0.5 and 0.75. The three members written in this loop are working values and end up
        // describing the last dot.
        LerpConst = static_cast<float>(i + 1) / static_cast<float>(n + 1);
        // The bow is added to world positions, so CurveOffset points along the world axes whatever
        // the direction of the path. By default the middle one of three dots is raised by the full
        // offset, 1 along z.
        DynOffsetPosition = CurveOffset * ZOffsetCurve.Evaluate(LerpConst);
        DynPosition = Engine::Vector3{LerpUnclamped(a.x, b.x, LerpConst), LerpUnclamped(a.y, b.y, LerpConst),
                                      LerpUnclamped(a.z, b.z, LerpConst)} +
                      DynOffsetPosition;
        // A missing dot still counts in n, so it leaves a gap and its neighbours keep their
        // places.
        if (PathPoints[i]) PathPoints[i]->transform()->SetPosition(DynPosition);
    }
}

// Rebuilds the renderer list from PathPoints each time, so dots added or removed since the last
// call are taken into account. Dots that are gone or have no mesh renderer are passed over.
void IslandPathParams::SetMaterial(const std::shared_ptr<Engine::Material>& material) {
    PathPointsMeshRenderers.clear();
    for (const auto& dot : PathPoints)
        if (dot)
            if (auto* renderer = dot->GetComponent<Engine::MeshRenderer>()) PathPointsMeshRenderers.emplace_back(renderer);
    for (const auto& renderer : PathPointsMeshRenderers) renderer->SetSharedMaterial(material);
}

// The field names are strings separate from the member pointers, so renaming a member in C++ does
// not rename the registered field.
void ParticleSystemParams::RegisterType() {
    ENGINE_REGISTER_RECORD(ParticleSystemParams, "Game.Map.ParticleSystemParams",
                           field("ArriveParticleSystem", &ParticleSystemParams::ArriveParticleSystem),
                           field("PostArriveParticleSystem", &ParticleSystemParams::PostArriveParticleSystem),
                           field("LeaveParticleSystem", &ParticleSystemParams::LeaveParticleSystem),
                           field("ShakeParticleSystem", &ParticleSystemParams::ShakeParticleSystem));
}

void ShakeTransform::RegisterType() {
    using S = ShakeTransform;
    // The two computed outputs are registered along with the settings; Compute and Reset overwrite
    // them.
    ENGINE_REGISTER_RECORD(S, "Game.Map.ShakeTransform", field("ShakeDuration", &S::ShakeDuration),
                           field("PositionOffset", &S::PositionOffset),
                           field("PositionOffsetMultiply", &S::PositionOffsetMultiply), field("PosXCurve", &S::PosXCurve),
                           field("PosYCurve", &S::PosYCurve), field("PosZCurve", &S::PosZCurve),
                           field("RotationOffset", &S::RotationOffset),
                           field("RotationOffsetMultiply", &S::RotationOffsetMultiply), field("RotXCurve", &S::RotXCurve),
                           field("RotYCurve", &S::RotYCurve), field("RotZCurve", &S::RotZCurve),
                           field("Computed_PositionOffset", &S::Computed_PositionOffset),
                           field("Computed_RotationOffset", &S::Computed_RotationOffset));
}

void RandomTransform::RegisterType() {
    using R = RandomTransform;
    // Includes the six running phases, not just settings. Step continues from whatever values they
    // hold.
    ENGINE_REGISTER_RECORD(
        R, "Game.Map.RandomTransform", field("RandomTransportMultiply", &R::RandomTransportMultiply),
        field("RandomTransportBlendCurve", &R::RandomTransportBlendCurve),
        field("InitialLocalPosition", &R::InitialLocalPosition), field("InitialLocalRotation", &R::InitialLocalRotation),
        field("PositionOffset", &R::PositionOffset), field("RotationOffset", &R::RotationOffset),
        field("PosXCurve", &R::PosXCurve), field("PosYCurve", &R::PosYCurve), field("PosZCurve", &R::PosZCurve),
        field("PXCConst", &R::PXCConst), field("PYCConst", &R::PYCConst), field("PZCConst", &R::PZCConst),
        field("PosXYZConstMultiply", &R::PosXYZConstMultiply), field("RotXCurve", &R::RotXCurve),
        field("RotYCurve", &R::RotYCurve), field("RotZCurve", &R::RotZCurve), field("RXCConst", &R::RXCConst),
        field("RYCConst", &R::RYCConst), field("RZCConst", &R::RZCConst),
        field("RotXYZConstMultiply", &R::RotXYZConstMultiply), field("PositionLoopDuration", &R::PositionLoopDuration),
        field("RotationLoopDuration", &R::RotationLoopDuration), field("PositionConstDelta", &R::PositionConstDelta),
        field("RotationConstDelta", &R::RotationConstDelta), field("Computed_PositionOffset", &R::Computed_PositionOffset),
        field("Computed_RotationOffset", &R::Computed_RotationOffset));
}

void ArriveLeaveTransform::RegisterType() {
    using A = ArriveLeaveTransform;
    ENGINE_REGISTER_RECORD(A, "Game.Map.ArriveLeaveTransform", field("ArriveDuration", &A::ArriveDuration),
                           field("ArriveCurve", &A::ArriveCurve), field("LeaveDuration", &A::LeaveDuration),
                           field("LeaveCurve", &A::LeaveCurve));
}

void IslandPathParams::RegisterType() {
    using P = IslandPathParams;
    // Also registers the working values of Layout and the renderer list, which are refilled as the
    // dots are placed or the material is changed.
    ENGINE_REGISTER_RECORD(P, "Game.Map.IslandPathParams", field("TargetA", &P::TargetA), field("TargetB", &P::TargetB),
                           field("RadiusOffset", &P::RadiusOffset), field("ZOffsetCurve", &P::ZOffsetCurve),
                           field("CurveOffset", &P::CurveOffset), field("PathPoints", &P::PathPoints),
                           field("LerpConst", &P::LerpConst), field("DynPosition", &P::DynPosition),
                           field("DynOffsetPosition", &P::DynOffsetPosition),
                           field("PathPointsMeshRenderers", &P::PathPointsMeshRenderers),
                           field("LockedMaterial", &P::LockedMaterial), field("UnlockedMaterial", &P::UnlockedMaterial));
}

}  // namespace Game::Map
