/*
 * Tracks which beam holds the sensor and runs the listed actions on arrival and on leaving.
 * ActivateLaser takes the beam only when the sensor is free, and DeactivateLaser answers only for
 * a listed beam; both update the flag and the list before calling RunSpecials, so an action that
 * calls back in sees the new state.
 */
#include "level/lasers/LevelLaserBeamSenzorBehaviour.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "frame/DebugLog.h"
#include "level/components/ContentField.h"

namespace Game::Level::Components {

void LevelLaserBeamSenzorBehaviour::Init() {
    InitPiece();
    RefreshRotation();
}

bool LevelLaserBeamSenzorBehaviour::IsListed(LaserBeamBehaviour* beam) const {
    for (const auto& b : _activeLasers)
        if (b.Get() == beam) return true;
    return false;
}

void LevelLaserBeamSenzorBehaviour::ActivateLaser(LaserBeamBehaviour* laserBeamSource) {
    if (laserBeamSource == nullptr) return;
    // A beam destroyed without leaving no longer holds the sensor.
    if (_isSenzorActivatedByBeam &&
        std::none_of(_activeLasers.begin(), _activeLasers.end(), [](const auto& b) { return static_cast<bool>(b); })) {
        _activeLasers.clear();
        _isSenzorActivatedByBeam = false;
    }
    // A second beam arriving while the first still holds the sensor is not listed, so its later
    // leaving has no effect either.
    if (_isSenzorActivatedByBeam || !Content || !Content->IsActive || IsListed(laserBeamSource)) return;
    _isSenzorActivatedByBeam = true;
    _activeLasers.emplace_back(laserBeamSource);
    RunSpecials(laserBeamSource, true);
}

void LevelLaserBeamSenzorBehaviour::DeactivateLaser(LaserBeamBehaviour* laserBeamSource) {
    if (!_isSenzorActivatedByBeam || !Content || !Content->IsActive || !IsListed(laserBeamSource)) return;
    _isSenzorActivatedByBeam = false;
    // Handles whose beam is already gone are swept out together with the leaving one.
    std::erase_if(_activeLasers, [laserBeamSource](const auto& b) { return b.Get() == laserBeamSource || !b; });
    RunSpecials(laserBeamSource, false);
}

void LevelLaserBeamSenzorBehaviour::RunSpecials(LaserBeamBehaviour* beam, bool isOnEnter) {
    // The actions run from a copy of the list, so one that changes LevelActionsSpecials does not
    // disturb the loop. Each handle is looked up only at its turn, because an earlier action may
    // have destroyed a later one.
    const auto specials = LevelActionsSpecials;
    Engine::Handle<LaserBeamBehaviour> beamHandle(beam);
    for (const auto& special : specials) {
        auto* action = special.Get();
        if (action == nullptr) {
            DebugLog::Log("You have empty Action in " + ToString(), true);
            continue;
        }
        // The beam is looked up again for each action, so one destroyed by an earlier action is
        // passed as null instead of as a stale pointer.
        action->Init(beamHandle.Get(), this);
        action->Execute(isOnEnter);
    }
}

std::vector<LaserBeamBehaviour*> LevelLaserBeamSenzorBehaviour::GetActiveLasers() const {
    std::vector<LaserBeamBehaviour*> beams;
    // Beams already destroyed are left out, so the result can be shorter than the stored list.
    for (const auto& b : _activeLasers)
        if (auto* beam = b.Get()) beams.push_back(beam);
    return beams;
}

void LevelLaserBeamSenzorBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLaserBeamSenzorBehaviour, LevelLaserPieceBehaviour,
                                      "Game.Level.Components.LevelLaserBeamSenzorBehaviour",
                                      field("LevelActionsSpecials", &LevelLaserBeamSenzorBehaviour::LevelActionsSpecials),
                                      field("Content", &LevelLaserBeamSenzorBehaviour::Content));
}

}  // namespace Game::Level::Components
