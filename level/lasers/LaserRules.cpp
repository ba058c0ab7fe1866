/*
 * Works out beam sides and end points from the arguments alone, keeping no state between calls.
 * Sides are numbers modulo 4, so turning, reversing and converting between world and local sides
 * all go through AddSides. TraceBeamEnd asks the grid search for the free tiles and hands them to
 * BeamEndFromRun, which a caller that already has the tiles can use directly.
 */
#include "level/lasers/LaserRules.h"

#include "frame/Utils/TilePos.h"
#include "gamestate/models/levels/pathfinding/AStar.h"

namespace Game::Level::Lasers {

RotationSide AddSides(RotationSide side, int steps) {
    // C++ keeps the sign of the dividend in %, so 4 is added before the second %: a sum of -1
    // gives -1, then 3.
    const int value = ((static_cast<int>(side) + steps) % 4 + 4) % 4;
    return static_cast<RotationSide>(value);
}

RotationSide LocalSide(RotationSide worldSide, RotationSide rotation) {
    return AddSides(worldSide, -static_cast<int>(rotation));
}

RotationSide OppositeSide(RotationSide side) { return AddSides(side, 2); }

Engine::Vector3 GetEulerRotationFromLaserSide(RotationSide side) {
    switch (side) {
        case RotationSide::FRONT: return {0.0f, 0.0f, 0.0f};
        case RotationSide::RIGHT: return {0.0f, 90.0f, 0.0f};
        case RotationSide::BACK: return {0.0f, 180.0f, 0.0f};
        case RotationSide::LEFT: return {0.0f, 270.0f, 0.0f};
    }
    return {0.0f, 0.0f, 0.0f};
}

Engine::Vector3 SideDirection(RotationSide side) {
    switch (side) {
        case RotationSide::FRONT: return {0.0f, 0.0f, 1.0f};
        case RotationSide::RIGHT: return {1.0f, 0.0f, 0.0f};
        case RotationSide::BACK: return {0.0f, 0.0f, -1.0f};
        case RotationSide::LEFT: return {-1.0f, 0.0f, 0.0f};
    }
    return {0.0f, 0.0f, 0.0f};
}

RotationSide CalculateRotationSide(const Engine::Vector3& pointA, const Engine::Vector3& pointB) {
    const int ax = Utils::RoundToInt(pointA.x), bx = Utils::RoundToInt(pointB.x);
    const int az = Utils::RoundToInt(pointA.z), bz = Utils::RoundToInt(pointB.z);
    // With x equal, two markers on the same tile come out as BACK; with x different, z is ignored,
    // so x decides for a diagonal pair.
    if (ax == bx) return az < bz ? RotationSide::FRONT : RotationSide::BACK;
    return ax < bx ? RotationSide::RIGHT : RotationSide::LEFT;
}

std::array<RotationSide, 2> MirrorFaces(RotationSide rotation) { return {rotation, AddSides(rotation, -1)}; }

std::optional<RotationSide> MirrorExitSide(RotationSide rotation, RotationSide travel) {
    // The face struck looks against the travel. With rotation 0 the faces are 0 and 3: travel 2
    // strikes 0 and leaves by 3, travel 1 strikes 3 and leaves by 0, travel 0 strikes 2, which is
    // no face.
    const RotationSide struck = OppositeSide(travel);
    const auto faces = MirrorFaces(rotation);
    if (struck == faces[0]) return faces[1];
    if (struck == faces[1]) return faces[0];
    return std::nullopt;
}

LaserBeamType FilterOutputType(const std::vector<LaserFilterData>& rules, LaserBeamType incoming) {
    for (const LaserFilterData& rule : rules)
        if (rule.CanBeFromAnyType || rule.laserBeamTypeFrom == incoming) return rule.laserBeamTypeTo;
    return incoming;
}

BeamEnd TraceBeamEnd(const Pathfinding::AStarGrid& grid, int startX, int startY, RotationSide side,
                     const Engine::Vector3& beamOrigin, const Engine::Vector3& pointA, float maximumHeight) {
    const auto run = Pathfinding::AStar::GetPossibleStraightPathToSideLaserBeam(startX, startY, 0, side, grid,
                                                                              maximumHeight);
    return BeamEndFromRun(run, side, beamOrigin, pointA);
}

BeamEnd BeamEndFromRun(const std::vector<const Pathfinding::IAStarNodeReadOnly*>& run, RotationSide side,
                       const Engine::Vector3& beamOrigin, const Engine::Vector3& pointA) {
    const Engine::Vector3 d = SideDirection(side);
    BeamEnd end;
    end.RunLength = static_cast<int>(run.size());
    if (run.empty()) {
        end.Point = beamOrigin + d;
    } else {
        const auto* last = run.back();
        const bool alongX = side == RotationSide::RIGHT || side == RotationSide::LEFT;
        // The run ends on the last free tile and the beam one tile further: RIGHT with a last tile
        // at x 7 ends at x 8. The grid's Y is world z, and the other two coordinates come from the
        // start marker.
        end.Point = alongX ? Engine::Vector3{static_cast<float>(last->GetX()), pointA.y, pointA.z} + d
                           : Engine::Vector3{pointA.x, pointA.y, static_cast<float>(last->GetY())} + d;
    }
    end.TileX = Utils::RoundToInt(end.Point.x);
    end.TileY = Utils::RoundToInt(end.Point.z);
    return end;
}

}  // namespace Game::Level::Lasers
