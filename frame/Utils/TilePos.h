#pragma once
// Integer tile coordinates of the level grid. Tile (x, y) is world (X, Z); the height is not
// part of it. Tile ids are x + y * W with W the width of the current level, so they only mean
// something while a level is current. No equality of its own: callers compare x and y.
#include <functional>

#include "engine/Math.h"

namespace Utils {

// Nearest integer, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
int RoundToInt(float value);

class TilePos {
public:
    int x;
    int y;

    TilePos(int x, int y) : x(x), y(y) {}

    // These read the width of the current level and throw std::logic_error without one.
    static int GetTileId(int posX, int posY);
    static int GetTileIdFromPosition(float worldX, float worldY, float worldZ);
    static TilePos GetTilePosFromPosition(float worldX, float worldY, float worldZ);
    static TilePos GetLevelTilePos(int tileId);

    static int GetTileIdFromPosition(const Engine::Vector3& position);
    static TilePos GetTilePosFromPosition(const Engine::Vector3& position);

    // The same with the width given.
    static int GetTileId(int posX, int posY, int width);
    static int GetTileIdFromPosition(float worldX, float worldY, float worldZ, int width);
    static TilePos GetLevelTilePos(int tileId, int width);

    // The width of the current level's model; throws std::logic_error when no level is
    // current (or its grid is not built yet, width 0).
    static int CurrentLevelWidth();
};

// What CurrentLevelWidth reads: the game's levels model, installed at boot.
class ICurrentLevelWidth {
public:
    virtual ~ICurrentLevelWidth() = default;
    // 0 when no level is current.
    virtual int Width() = 0;
    // No level: 0.
    static ICurrentLevelWidth& NullService();
};

}  // namespace Utils
