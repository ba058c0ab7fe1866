#pragma once
// The rules of the laser puzzle that need no scene: sides and yaws, the mirror's faces, the
// filter's colour rules and where a beam over the grid ends. The pieces and beams call these.
#include <array>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "gamestate/models/levels/pathfinding/AStarGrid.h"
#include "gamestate/records/ContentRecords.h"
#include "gamestate/records/RecordEnums.h"

namespace Game::Level::Lasers {

// (side + steps) modulo 4, never negative.
RotationSide AddSides(RotationSide side, int steps);
// The side seen from a piece facing `rotation`: (world - rotation) modulo 4, never negative.
RotationSide LocalSide(RotationSide worldSide, RotationSide rotation);
RotationSide OppositeSide(RotationSide side);

// Yaw 0, 90, 180, 270 for FRONT, RIGHT, BACK, LEFT; zero for any other value.
Engine::Vector3 GetEulerRotationFromLaserSide(RotationSide side);
// One tile along the side: FRONT +z, RIGHT +x, BACK -z, LEFT -x.
Engine::Vector3 SideDirection(RotationSide side);

// The beam's world side from its two markers, rounded: same x runs along z.
RotationSide CalculateRotationSide(const Engine::Vector3& pointA, const Engine::Vector3& pointB);

// A mirror's two reflecting faces: its rotation, then the side before it.
std::array<RotationSide, 2> MirrorFaces(RotationSide rotation);
// The world side a beam travelling `travel` leaves a mirror facing `rotation` by; none when
// it strikes the back.
std::optional<RotationSide> MirrorExitSide(RotationSide rotation, RotationSide travel);

// The first rule, in list order, that takes any colour or the incoming one decides; with none
// the colour stays.
LaserBeamType FilterOutputType(const std::vector<LaserFilterData>& rules, LaserBeamType incoming);

struct BeamEnd {
    Engine::Vector3 Point;  // world point where the beam stops (before any target's holder)
    int TileX = 0;
    int TileY = 0;
    int RunLength = 0;      // free tiles the beam crossed
};

// Traces a beam from the piece on (startX, startY) towards `side`: it passes lower tiles and
// tiles less than the limit above the start tile and stops on the first tile that is off the
// grid, not walkable, or at least the limit higher. `beamOrigin` is the beam object's world
// position and `pointA` its start marker's.
BeamEnd TraceBeamEnd(const Pathfinding::AStarGrid& grid, int startX, int startY, RotationSide side,
                     const Engine::Vector3& beamOrigin, const Engine::Vector3& pointA, float maximumHeight);
// The same from a run the level hub found (the free tiles in order).
BeamEnd BeamEndFromRun(const std::vector<const Pathfinding::IAStarNodeReadOnly*>& run, RotationSide side,
                       const Engine::Vector3& beamOrigin, const Engine::Vector3& pointA);

}  // namespace Game::Level::Lasers
