#pragma once
#include "gamestate/models/levels/pathfinding/IAStarNodeReadOnly.h"

namespace Pathfinding {

// One tile of the search grid. The search fields are scratch space of the last search
// that touched the node; each search overwrites them before it reads them.
class AStarNode : public IAStarNodeReadOnly {
public:
    AStarNode(int id, int x, int y, float z, bool isWalkable, int cost)
        : Id(id), X(x), Y(y), Z(z), IsWalkable(isWalkable), Cost(cost) {}

    int GetId() const override { return Id; }
    bool GetIsWalkable() const override { return IsWalkable; }
    bool GetIsTeleport() const override { return IsTeleport; }
    int GetX() const override { return X; }
    int GetY() const override { return Y; }
    float GetZ() const override { return Z; }

    int Id;
    int X;
    int Y;
    float Z;
    bool IsWalkable;
    bool IsTeleport = false;
    int Cost;
    int FCost = 0;
    int HCost = 0;
    int GCost = 0;
    AStarNode* Parent = nullptr;
};

}  // namespace Pathfinding
