#pragma once
// The laser puzzle's contract between beams and the pieces that emit or receive them.
#include "engine/Math.h"
#include "frame/Utils/TilePos.h"

namespace Game::Level::Components {

class LaserBeamBehaviour;

// A piece that emits beams.
class ILaserBeamSource {
public:
    virtual ~ILaserBeamSource() = default;
    // Whether the piece still emits that beam.
    virtual bool IsLaserBeamActive(LaserBeamBehaviour* laserBeam) = 0;
    virtual Utils::TilePos GetTilePos() = 0;
};

// A piece a beam can end on.
class ILaserBeamTarget {
public:
    virtual ~ILaserBeamTarget() = default;
    // The beam now ends on the piece; called again after every re-trace that still ends there.
    virtual void ActivateLaser(LaserBeamBehaviour* laserBeamSource) = 0;
    // The beam no longer ends on the piece (also for a beam that is not active on it).
    virtual void DeactivateLaser(LaserBeamBehaviour* laserBeamSource) = 0;
    virtual Engine::Vector3 GetPositionOfLaserTarget() = 0;
};

}  // namespace Game::Level::Components
