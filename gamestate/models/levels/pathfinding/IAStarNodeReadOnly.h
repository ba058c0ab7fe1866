#pragma once

namespace Pathfinding {

// How the rest of the game sees a grid node: a path hands these out, and they keep
// pointing at the live node, so later height or walkability changes show through.
class IAStarNodeReadOnly {
public:
    virtual ~IAStarNodeReadOnly() = default;
    virtual int GetId() const = 0;
    virtual bool GetIsWalkable() const = 0;
    virtual bool GetIsTeleport() const = 0;
    virtual int GetX() const = 0;
    virtual int GetY() const = 0;
    virtual float GetZ() const = 0;
};

}  // namespace Pathfinding
