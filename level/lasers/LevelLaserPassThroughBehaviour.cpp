/*
 * Creates, pairs and drops the beams a piece passes on. PassOn starts the output first and records
 * the pair afterwards, so it must check what the trace changed in between. DeactivateLaser unpairs
 * before it drops, so a nested call finds no pair.
 */
#include "level/lasers/LevelLaserPassThroughBehaviour.h"

#include "frame/Utils/TilePos.h"

namespace Game::Level::Components {

void LevelLaserPassThroughBehaviour::PassOn(LaserBeamBehaviour* incoming, ::LaserBeamType colour, RotationSide side) {
    Engine::Handle<LevelLaserPassThroughBehaviour> self(this);
    Engine::Handle<LaserBeamBehaviour> incomingHandle(incoming);
    LaserBeamBehaviour* made = CreateBeamByType(colour, side, GetBeamHolderTransform(), this);
    // The piece itself is checked first, because the lines below use its members.
    if (!self || made == nullptr) return;
    if (!incomingHandle || _pairedLaserBeams.Find(incoming) != nullptr) {
        // A nested activation paired it meanwhile, or the incoming beam is gone: one beam out.
        DropBeam(made);
        return;
    }
    _pairedLaserBeams.Set(incoming, made);
}

void LevelLaserPassThroughBehaviour::DeactivateLaser(LaserBeamBehaviour* laserBeamSource) {
    DropBeam(_pairedLaserBeams.Take(laserBeamSource));
}

bool LevelLaserPassThroughBehaviour::IsLaserBeamActive(LaserBeamBehaviour* laserBeam) {
    if (!_pairedLaserBeams.IsOutput(laserBeam)) return false;
    const Engine::Vector3 a = transform()->position(), b = laserBeam->transform()->position();
    // Sharing either coordinate is enough: for a piece on (3, 5), a beam at (3, 8) counts and one
    // at (4, 6) does not.
    return Utils::RoundToInt(a.x) == Utils::RoundToInt(b.x) || Utils::RoundToInt(a.z) == Utils::RoundToInt(b.z);
}

}  // namespace Game::Level::Components
