#pragma once
#include <array>
#include <vector>

#include "gamestate/models/levels/pathfinding/AStarHelper.h"
#include "gamestate/models/levels/pathfinding/AStarNode.h"

namespace Pathfinding {

// The search grid of one level: one node per tile, row-major by tile id, plus the
// one-way ladder and teleport links. The grid owns its nodes and never moves them, so
// paths can hold plain pointers into it; it is therefore neither copied nor moved.
class AStarGrid {
public:
    using Link = std::array<int, 2>;  // {fromId, toId}

    // `tiles` must hold sizeX * sizeY nodes in row-major order.
    AStarGrid(int sizeX, int sizeY, std::vector<AStarNode> tiles);
    AStarGrid(const AStarGrid&) = delete;
    AStarGrid& operator=(const AStarGrid&) = delete;

    AStarNode* GetNode(int x, int y) {
        if (x < 0 || y < 0 || x >= SizeX || y >= SizeY) return nullptr;
        return &_tiles[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(SizeX)];
    }
    const AStarNode* GetNode(int x, int y) const { return const_cast<AStarGrid*>(this)->GetNode(x, y); }

    std::vector<AStarNode*> GetNeighboursNodes(const AStarNode& node, float maximumHeight, bool includeCenterNode);

    // Calls visit(AStarNode&) for each neighbour in neighbour order, without building a list.
    template <class Visit>
    void ForEachNeighbour(const AStarNode& node, float maximumHeight, bool includeCenterNode, Visit&& visit);

    void UpdateWalkableData(const std::vector<bool>& walkableData);
    void RegisterTeleportsConnections(const std::vector<Link>& teleportData);
    void RegisterLaddersConnections(const std::vector<Link>& laddersData);
    void ChangeHeightNodeById(int tileId, float height);
    AStarNode* GetTeleportConnectionPair(const IAStarNodeReadOnly& node);

    const std::vector<Link>& GetLadderConnections() const { return _ladderConnections; }
    const std::vector<Link>& GetTeleportConnections() const { return _teleportConnections; }

    const int SizeX;
    const int SizeY;

private:
    friend class AStar;  // the search walks the node array directly

    AStarNode* NodeById(int id);
    bool HasLadder(int fromId, int toId) const;

    std::vector<AStarNode> _tiles;
    std::vector<Link> _ladderConnections;
    std::vector<Link> _teleportConnections;
};

template <class Visit>
void AStarGrid::ForEachNeighbour(const AStarNode& node, float maximumHeight, bool includeCenterNode, Visit&& visit) {
    if (node.IsTeleport) {
        // A teleport always jumps: its link target is its only neighbour, tested for nothing.
        if (AStarNode* exit = GetTeleportConnectionPair(node)) visit(*exit);
        return;
    }
    auto consider = [&](AStarNode* candidate) {
        if (candidate == nullptr) return;
        if (!AStarHelper::IsTooHigh(node.Z, candidate->Z, maximumHeight, false)) {
            if (candidate->IsWalkable) visit(*candidate);
        } else if (HasLadder(node.Id, candidate->Id)) {
            visit(*candidate);
        }
    };
    consider(GetNode(node.X - 1, node.Y));
    consider(GetNode(node.X, node.Y - 1));
    if (includeCenterNode) consider(GetNode(node.X, node.Y));
    consider(GetNode(node.X, node.Y + 1));
    consider(GetNode(node.X + 1, node.Y));
}

}  // namespace Pathfinding
