#pragma once
// What the mirror and the filter share: each beam arriving is paired with one beam the piece
// passes on, which goes when the arriving one leaves, and counts as shining while it starts on
// the piece's row or column.
#include "level/lasers/LaserBeamPairs.h"
#include "level/lasers/LevelLaserPieceBehaviour.h"

namespace Game::Level::Components {

class LevelLaserPassThroughBehaviour : public LevelLaserPieceBehaviour, public ILaserBeamTarget, public ILaserBeamSource {
public:
    void DeactivateLaser(LaserBeamBehaviour* laserBeamSource) override;
    Engine::Vector3 GetPositionOfLaserTarget() override { return LevelLaserPieceBehaviour::GetPositionOfLaserTarget(); }
    bool IsLaserBeamActive(LaserBeamBehaviour* laserBeam) override;
    Utils::TilePos GetTilePos() override { return LevelLaserPieceBehaviour::GetTilePos(); }

    // The beam passed on for an incoming one, or null.
    LaserBeamBehaviour* GetOutput(LaserBeamBehaviour* incoming) { return _pairedLaserBeams.Find(incoming); }

protected:
    // Starts the beam passed on for `incoming` (`colour`, at local side `side`) and pairs the two,
    // unless its trace destroyed the piece or the incoming beam, or paired that beam meanwhile.
    void PassOn(LaserBeamBehaviour* incoming, ::LaserBeamType colour, RotationSide side);

    LaserBeamPairs _pairedLaserBeams;
};

}  // namespace Game::Level::Components
