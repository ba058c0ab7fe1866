#pragma once
// The records of the design-time level editor: the tile markers a designer lays out and the
// theme whose asset lists the editor builds the level geometry from. They live in scenes and
// do nothing while the game runs; `strata-level generate` reads them.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/scene/AssetRef.h"

namespace Game::Level {

// Spelled as the scenes spell it.
enum class LeveEditorTileType { NONE = 0, FLOOR = 1, WALL = 2, BLOCKER = 3, COLUMN = 4, HOLE = 5, TRANSPARENT_BLOCKER = 6 };

struct LevelEditorTileConfig {
    int RoomId = 1;
    int ScaleID = -1;
    int VariationID = -1;
};

class LevelEditorTile : public Engine::Component {
public:
    static void RegisterType();
    LeveEditorTileType TileType = LeveEditorTileType::FLOOR;
    LevelEditorTileConfig Config;
};

class LevelEditorTheme : public Engine::Component {
public:
    static void RegisterType();
    std::shared_ptr<Engine::Texture> DiffuseSlot;
    std::shared_ptr<Engine::Texture> OcclusionSlot;
    std::shared_ptr<Engine::Texture> StructureSlot;

    std::vector<Engine::TemplateRef> Floors_1x1;
    std::vector<Engine::TemplateRef> Floors_2x2;
    std::vector<Engine::TemplateRef> Floors_3x3;
    std::vector<Engine::TemplateRef> Bridges;
    std::vector<Engine::TemplateRef> Bridges_End;
    std::vector<Engine::TemplateRef> Platforms;
    std::vector<Engine::TemplateRef> Stairs;
    std::vector<Engine::TemplateRef> Blockers_1x1;
    std::vector<Engine::TemplateRef> Blockers_2x2;
    std::vector<Engine::TemplateRef> Columns_1x1;
    std::vector<Engine::TemplateRef> ModularBlockers;
    std::vector<Engine::TemplateRef> Holes_1x1;
    std::vector<Engine::TemplateRef> Holes_1x2;
    std::vector<Engine::TemplateRef> Holes_1x3;
    std::vector<Engine::TemplateRef> WallsLarge_1x1;
    std::vector<Engine::TemplateRef> WallsLarge_1x2;
    std::vector<Engine::TemplateRef> WallsLarge_1x3;
    std::vector<Engine::TemplateRef> WallColumnsLarge_1x1;
    std::vector<Engine::TemplateRef> WallsMedium_1x1;
    std::vector<Engine::TemplateRef> WallsMedium_1x2;
    std::vector<Engine::TemplateRef> WallsMedium_1x3;
    std::vector<Engine::TemplateRef> WallColumnsMedium_1x1;
    std::vector<Engine::TemplateRef> WallsSmall_1x1;
    std::vector<Engine::TemplateRef> WallsSmall_1x2;
    std::vector<Engine::TemplateRef> WallsSmall_1x3;
    std::vector<Engine::TemplateRef> WallColumnsSmall_1x1;
};

}  // namespace Game::Level
