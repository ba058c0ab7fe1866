/*
 * Converts between world positions, tile coordinates and row-by-row tile ids. World X and Z go
 * through RoundToInt first and are then kept as a pair or combined into an id. The overloads
 * without a width ask for the current level's on each call and forward to those that take one.
 */
#include "frame/Utils/TilePos.h"

#include <cmath>
#include <stdexcept>

namespace Utils {

int RoundToInt(float value) {
    // Decided in double so that a float just above a half (1.5000001) is not taken for one.
    double v = value;
    double below = std::floor(v);
    // An exact half goes to the even neighbour: 3.5 has 3 below, which is odd, so 4; -0.5 has -1
    // below, so 0.
    if (v - below == 0.5) {
        auto low = static_cast<long long>(below);
        return static_cast<int>(low % 2 == 0 ? low : low + 1);
    }
    // No tie is left here: 2.6 gives floor(3.1) = 3 and -2.6 gives ceil(-3.1) = -3.
    return static_cast<int>(v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5));
}

int TilePos::GetTileId(int posX, int posY, int width) { return posX + posY * width; }

int TilePos::GetTileIdFromPosition(float worldX, float, float worldZ, int width) {
    return GetTileId(RoundToInt(worldX), RoundToInt(worldZ), width);
}

// Undoes GetTileId for columns 0 to width - 1 and rows from 0: with width 10, (3, 2) is id 23 and
// comes back as (3, 2).
TilePos TilePos::GetLevelTilePos(int tileId, int width) {
    if (width <= 0) throw std::logic_error("TilePos needs a level width above 0");
    return TilePos(tileId % width, tileId / width);
}

int TilePos::GetTileId(int posX, int posY) { return GetTileId(posX, posY, CurrentLevelWidth()); }

int TilePos::GetTileIdFromPosition(float worldX, float worldY, float worldZ) {
    return GetTileIdFromPosition(worldX, worldY, worldZ, CurrentLevelWidth());
}

TilePos TilePos::GetTilePosFromPosition(float worldX, float, float worldZ) {
    return TilePos(RoundToInt(worldX), RoundToInt(worldZ));
}

int TilePos::GetTileIdFromPosition(const Engine::Vector3& position) {
    return GetTileIdFromPosition(position.x, position.y, position.z);
}

TilePos TilePos::GetTilePosFromPosition(const Engine::Vector3& position) {
    return GetTilePosFromPosition(position.x, position.y, position.z);
}

TilePos TilePos::GetLevelTilePos(int tileId) { return GetLevelTilePos(tileId, CurrentLevelWidth()); }

}  // namespace Utils
