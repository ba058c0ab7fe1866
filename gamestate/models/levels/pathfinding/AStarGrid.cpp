/*
 * Keeps the level's tile array and applies later changes to it: walkability, heights, and ladder
 * and teleport links. A tile's id is its index in the array, and ids outside it yield no node.
 * ForEachNeighbour draws on the links for a teleport's exit and for steps beyond the height limit.
 */
#include "gamestate/models/levels/pathfinding/AStarGrid.h"

#include <stdexcept>
#include <string>

namespace Pathfinding {

AStarGrid::AStarGrid(int sizeX, int sizeY, std::vector<AStarNode> tiles)
    : SizeX(sizeX), SizeY(sizeY), _tiles(std::move(tiles)) {
    // Checks _tiles because the parameter is already moved from. The sign tests come first, before
    // the unsigned casts; a 3 x 2 grid needs exactly 6 nodes.
    if (sizeX < 0 || sizeY < 0 || _tiles.size() != static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY))
        throw std::invalid_argument("AStarGrid: " + std::to_string(_tiles.size()) + " nodes for a grid of " +
                                    std::to_string(sizeX) + " x " + std::to_string(sizeY));
}

std::vector<AStarNode*> AStarGrid::GetNeighboursNodes(const AStarNode& node, float maximumHeight,
                                                      bool includeCenterNode) {
    std::vector<AStarNode*> result;
    ForEachNeighbour(node, maximumHeight, includeCenterNode, [&](AStarNode& n) { result.push_back(&n); });
    return result;
}

void AStarGrid::UpdateWalkableData(const std::vector<bool>& walkableData) {
    // A short list leaves the remaining tiles unchanged; surplus entries are ignored.
    const std::size_t count = std::min(walkableData.size(), _tiles.size());
    for (std::size_t i = 0; i < count; ++i) _tiles[i].IsWalkable = walkableData[i];
}

void AStarGrid::RegisterTeleportsConnections(const std::vector<Link>& teleportData) {
    for (const Link& link : teleportData) {
        _teleportConnections.push_back(link);
        // Only the source is flagged, so a link {4, 9} leaves 9 an ordinary tile.
        if (AStarNode* from = NodeById(link[0])) from->IsTeleport = true;
    }
}

void AStarGrid::RegisterLaddersConnections(const std::vector<Link>& laddersData) {
    _ladderConnections.insert(_ladderConnections.end(), laddersData.begin(), laddersData.end());
}

void AStarGrid::ChangeHeightNodeById(int tileId, float height) {
    if (AStarNode* node = NodeById(tileId)) node->Z = height;
}

AStarNode* AStarGrid::GetTeleportConnectionPair(const IAStarNodeReadOnly& node) {
    const int id = node.GetId();
    // The earliest registered link wins when a tile has several.
    for (const Link& link : _teleportConnections)
        if (link[0] == id) return NodeById(link[1]);
    return nullptr;
}

AStarNode* AStarGrid::NodeById(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= _tiles.size()) return nullptr;
    return &_tiles[static_cast<std::size_t>(id)];
}

// Links are one-way: {2, 5} permits 2 to 5, not 5 to 2.
bool AStarGrid::HasLadder(int fromId, int toId) const {
    for (const Link& link : _ladderConnections)
        if (link[0] == fromId && link[1] == toId) return true;
    return false;
}

}  // namespace Pathfinding
