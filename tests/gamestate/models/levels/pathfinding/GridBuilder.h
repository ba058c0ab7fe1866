#pragma once
// Small grids written as text for the path search tests: one string per row, row 0 first
// (so the text reads upside down compared to the grid picture). '.' is a walkable tile at
// height 0, '#' a blocked tile at height 0, a digit a walkable tile of that height.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamestate/models/levels/pathfinding/AStar.h"

namespace PathfindingTest {

inline std::unique_ptr<Pathfinding::AStarGrid> MakeGrid(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(rows[0].size());
    std::vector<Pathfinding::AStarNode> nodes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const float z = (c >= '0' && c <= '9') ? static_cast<float>(c - '0') : 0.0f;
            nodes.emplace_back(x + y * width, x, y, z, c != '#', 1);
        }
    return std::make_unique<Pathfinding::AStarGrid>(width, height, std::move(nodes));
}

inline std::unique_ptr<Pathfinding::AStarGrid> FlatGrid(int width, int height) {
    return MakeGrid(std::vector<std::string>(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.')));
}

using Tile = std::pair<int, int>;

template <class Path>
std::vector<Tile> Tiles(const Path& path) {
    std::vector<Tile> out;
    for (const auto* node : path) out.emplace_back(node->GetX(), node->GetY());
    return out;
}

}  // namespace PathfindingTest
