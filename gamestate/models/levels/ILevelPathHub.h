#pragma once

namespace Model::Levels {

// The level hub as the level model's path queries see it: the walkable flags are the hub's
// to keep, and it brings them up to date (only when stale) before each search.
class ILevelPathHub {
public:
    virtual ~ILevelPathHub() = default;
    virtual void UpdateWalkableData() = 0;
};

}  // namespace Model::Levels
