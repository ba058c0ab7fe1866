/*
 * Works out by which side an arriving beam leaves, and keeps its paired output in step with that.
 * ActivateLaser may be called again for a beam already paired, for instance after the mirror's
 * rotation changed: an output that still fits is kept, and one that does not is dropped before
 * PassOn makes its replacement.
 */
#include "level/lasers/LevelLaserMirrorBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "level/components/ContentField.h"
#include "level/lasers/LaserRules.h"

namespace Game::Level::Components {

void LevelLaserMirrorBehaviour::Init() {
    InitPiece();
    RefreshRotation();
}

std::array<RotationSide, 2> LevelLaserMirrorBehaviour::GetPossibleRotationSides() const {
    return Lasers::MirrorFaces(ContentRotation());
}

void LevelLaserMirrorBehaviour::ActivateLaser(LaserBeamBehaviour* laserBeamSource) {
    if (laserBeamSource == nullptr) return;
    const auto exit = Lasers::MirrorExitSide(ContentRotation(), laserBeamSource->GetRotationSide());
    if (!exit) {
        // A beam that now strikes the back loses the output it had; without one, Take gives null
        // and DropBeam does nothing.
        DropBeam(_pairedLaserBeams.Take(laserBeamSource));
        return;
    }
    // Both sides compared here are world sides, while PassOn below takes a local one.
    if (auto* paired = _pairedLaserBeams.Find(laserBeamSource); paired != nullptr && paired->GetRotationSide() != *exit)
        DropBeam(_pairedLaserBeams.Take(laserBeamSource));
    if (_pairedLaserBeams.Find(laserBeamSource) != nullptr) return;
    // Kept before the trace: the trace may re-enter this mirror with the same beam.
    PassOn(laserBeamSource, laserBeamSource->LaserBeamType, Lasers::LocalSide(*exit, ContentRotation()));
}

void LevelLaserMirrorBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelLaserMirrorBehaviour, LevelLaserPieceBehaviour,
                                      "Game.Level.Components.LevelLaserMirrorBehaviour",
                                      field("Content", &LevelLaserMirrorBehaviour::Content));
}

}  // namespace Game::Level::Components
