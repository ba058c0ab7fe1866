#pragma once
// A marker of one tile: its world position names the tile, its world y a height. The points
// under the level's "Grid" object set the tile heights on the first visit of a level; points
// elsewhere are tile references for designers (landing tiles, area tiles, action targets).
#include "engine/Component.h"

namespace Game::Level::Components {

class LevelGridPointBehaviour : public Engine::Component {
public:
    static void RegisterType();

    // Called by the level helper for each point under "Grid", before any level component
    // starts: on a first visit the tile takes the point's height; the point is then hidden.
    void Init();
};

}  // namespace Game::Level::Components
