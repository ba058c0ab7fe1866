/*
 * Registers the tile marker and the theme of the level editor as scene components. The marker's
 * registration also covers its two helper types, the tile type enum and the config record, while
 * the theme needs only textures and template lists. A member added to either class stays out of
 * the scene data until it gets a field entry here.
 */
#include "level/editor/LevelEditorTile.h"

#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Level {

void LevelEditorTile::RegisterType() {
    using Tile = LeveEditorTileType;
    // Pairs each enum value with its name, for example "HOLE" with 5. A new tile type needs an
    // entry here as well as in the enum.
    ENGINE_REGISTER_ENUM(LeveEditorTileType, {"NONE", Tile::NONE}, {"FLOOR", Tile::FLOOR}, {"WALL", Tile::WALL},
                         {"BLOCKER", Tile::BLOCKER}, {"COLUMN", Tile::COLUMN}, {"HOLE", Tile::HOLE},
                         {"TRANSPARENT_BLOCKER", Tile::TRANSPARENT_BLOCKER});
    // The record is nested in the tile's Config field. A new one starts with RoomId 1 and with
    // ScaleID and VariationID at -1.
    ENGINE_REGISTER_RECORD(LevelEditorTileConfig, "Game.Level.LevelEditorTileConfig",
                           field("RoomId", &LevelEditorTileConfig::RoomId),
                           field("ScaleID", &LevelEditorTileConfig::ScaleID),
                           field("VariationID", &LevelEditorTileConfig::VariationID));
    // Both fields have types registered just above, so the three registrations belong together.
    ENGINE_REGISTER_COMPONENT(LevelEditorTile, "Game.Level.LevelEditorTile", field("TileType", &LevelEditorTile::TileType),
                              field("Config", &LevelEditorTile::Config));
}

void LevelEditorTheme::RegisterType() {
    using Theme = LevelEditorTheme;
    // Three texture slots come first, then the template lists. The wall lists repeat the same four
    // shapes (1x1, 1x2, 1x3 and column) for large, medium and small, so a new wall shape takes
    // three entries.
    ENGINE_REGISTER_COMPONENT(
        LevelEditorTheme, "Game.Level.LevelEditorTheme", field("DiffuseSlot", &Theme::DiffuseSlot),
        field("OcclusionSlot", &Theme::OcclusionSlot), field("StructureSlot", &Theme::StructureSlot),
        field("Floors_1x1", &Theme::Floors_1x1), field("Floors_2x2", &Theme::Floors_2x2),
        field("Floors_3x3", &Theme::Floors_3x3), field("Bridges", &Theme::Bridges),
        field("Bridges_End", &Theme::Bridges_End), field("Platforms", &Theme::Platforms), field("Stairs", &Theme::Stairs),
        field("Blockers_1x1", &Theme::Blockers_1x1), field("Blockers_2x2", &Theme::Blockers_2x2),
        field("Columns_1x1", &Theme::Columns_1x1), field("ModularBlockers", &Theme::ModularBlockers),
        field("Holes_1x1", &Theme::Holes_1x1), field("Holes_1x2", &Theme::Holes_1x2), field("Holes_1x3", &Theme::Holes_1x3),
        field("WallsLarge_1x1", &Theme::WallsLarge_1x1), field("WallsLarge_1x2", &Theme::WallsLarge_1x2),
        field("WallsLarge_1x3", &Theme::WallsLarge_1x3), field("WallColumnsLarge_1x1", &Theme::WallColumnsLarge_1x1),
        field("WallsMedium_1x1", &Theme::WallsMedium_1x1), field("WallsMedium_1x2", &Theme::WallsMedium_1x2),
        field("WallsMedium_1x3", &Theme::WallsMedium_1x3), field("WallColumnsMedium_1x1", &Theme::WallColumnsMedium_1x1),
        field("WallsSmall_1x1", &Theme::WallsSmall_1x1), field("WallsSmall_1x2", &Theme::WallsSmall_1x2),
        field("WallsSmall_1x3", &Theme::WallsSmall_1x3), field("WallColumnsSmall_1x1", &Theme::WallColumnsSmall_1x1));
}

}  // namespace Game::Level
