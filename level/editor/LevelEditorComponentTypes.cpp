#include "level/editor/LevelEditorComponentTypes.h"

#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentRegistration.h"
#include "level/editor/CreatorHelpers.h"
#include "level/editor/DeveloperNote.h"
#include "level/editor/LevelEditor.h"
#include "level/editor/LevelEditorTile.h"

namespace Game::Level {

void RegisterLevelEditorComponentTypes() {
    using Tile = LeveEditorTileType;
    ENGINE_REGISTER_ENUM(LeveEditorTileType, {"NONE", Tile::NONE}, {"FLOOR", Tile::FLOOR}, {"WALL", Tile::WALL},
                         {"BLOCKER", Tile::BLOCKER}, {"COLUMN", Tile::COLUMN}, {"HOLE", Tile::HOLE},
                         {"TRANSPARENT_BLOCKER", Tile::TRANSPARENT_BLOCKER});
    ENGINE_REGISTER_RECORD(LevelEditorTileConfig, "Game.Level.LevelEditorTileConfig",
                           field("RoomId", &LevelEditorTileConfig::RoomId),
                           field("ScaleID", &LevelEditorTileConfig::ScaleID),
                           field("VariationID", &LevelEditorTileConfig::VariationID));
    ENGINE_REGISTER_COMPONENT(LevelEditorTile, "Game.Level.LevelEditorTile", field("TileType", &LevelEditorTile::TileType),
                              field("Config", &LevelEditorTile::Config));
    using Theme = LevelEditorTheme;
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

    using Editor = LevelEditor::LevelEditor;
    ENGINE_REGISTER_COMPONENT(Editor, "Game.Level.LevelEditor.LevelEditor", field("ThemePrefab", &Editor::ThemePrefab),
                              field("LevelEditorTilePrefab", &Editor::LevelEditorTilePrefab),
                              field("LevelRoomHandlerPrefab", &Editor::LevelRoomHandlerPrefab),
                              field("HolderTarget", &Editor::HolderTarget), field("HolderSource", &Editor::HolderSource),
                              field("HolderTargetOverride", &Editor::HolderTargetOverride),
                              field("HolderLogicPart", &Editor::HolderLogicPart),
                              field("HolderSetupRooms", &Editor::HolderSetupRooms),
                              field("SetupLight", &Editor::SetupLight), field("MAX_SIZE", &Editor::MAX_SIZE));

    using Room = CreatorHelpers::CreatorHelperRoom;
    ENGINE_REGISTER_COMPONENT(Room, "Game.Level.CreatorHelpers.CreatorHelperRoom", field("TargetHolder", &Room::TargetHolder),
                              field("PointA", &Room::PointA), field("PointB", &Room::PointB),
                              field("RefTile", &Room::RefTile), field("RefWall", &Room::RefWall),
                              field("RefCorner", &Room::RefCorner), field("AutoamticPlacing", &Room::AutoamticPlacing),
                              field("XCount", &Room::XCount), field("YCount", &Room::YCount),
                              field("PlacedTiles", &Room::PlacedTiles), field("PolyLinePoints", &Room::PolyLinePoints));
    using Wall = CreatorHelpers::CreatorHelperWall;
    ENGINE_REGISTER_COMPONENT(Wall, "Game.Level.CreatorHelpers.CreatorHelperWall", field("TargetHolder", &Wall::TargetHolder),
                              field("LeftWallSide", &Wall::LeftWallSide), field("RightWallSide", &Wall::RightWallSide),
                              field("RefWallLeft", &Wall::RefWallLeft), field("RefWallRight", &Wall::RefWallRight),
                              field("RefCornerInner", &Wall::RefCornerInner),
                              field("RefCornerOuter", &Wall::RefCornerOuter), field("RefCorner", &Wall::RefCorner),
                              field("AutoamticPlacing", &Wall::AutoamticPlacing),
                              field("PlacedTiles", &Wall::PlacedTiles), field("PolyLinePoints", &Wall::PolyLinePoints));

    ENGINE_REGISTER_COMPONENT(DeveloperNote, "DeveloperNote", field("Text", &DeveloperNote::Text),
                              field("Target", &DeveloperNote::Target));
}

}  // namespace Game::Level
