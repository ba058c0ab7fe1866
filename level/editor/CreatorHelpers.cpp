/*
 * Registers the room and wall drawing aids as scene components, pairing each registered member
 * with its key. Each class has its own RegisterType, and neither does any placing.
 */
#include "level/editor/CreatorHelpers.h"

#include "engine/scene/ComponentRegistration.h"

namespace Game::Level::CreatorHelpers {

void CreatorHelperRoom::RegisterType() {
    using Room = CreatorHelperRoom;
    // The key "AutoamticPlacing" repeats the member's spelling; with only the string changed,
    // scenes that use the old key would no longer match. The two static timing constants are not
    // registered.
    ENGINE_REGISTER_COMPONENT(Room, "Game.Level.CreatorHelpers.CreatorHelperRoom", field("TargetHolder", &Room::TargetHolder),
                              field("PointA", &Room::PointA), field("PointB", &Room::PointB),
                              field("RefTile", &Room::RefTile), field("RefWall", &Room::RefWall),
                              field("RefCorner", &Room::RefCorner), field("AutoamticPlacing", &Room::AutoamticPlacing),
                              field("XCount", &Room::XCount), field("YCount", &Room::YCount),
                              field("PlacedTiles", &Room::PlacedTiles), field("PolyLinePoints", &Room::PolyLinePoints));
}

void CreatorHelperWall::RegisterType() {
    using Wall = CreatorHelperWall;
    // Several fields repeat those of the room, but the classes share no base that holds them, so a
    // change to a common field such as PlacedTiles has to be made in both.
    ENGINE_REGISTER_COMPONENT(Wall, "Game.Level.CreatorHelpers.CreatorHelperWall", field("TargetHolder", &Wall::TargetHolder),
                              field("LeftWallSide", &Wall::LeftWallSide), field("RightWallSide", &Wall::RightWallSide),
                              field("RefWallLeft", &Wall::RefWallLeft), field("RefWallRight", &Wall::RefWallRight),
                              field("RefCornerInner", &Wall::RefCornerInner),
                              field("RefCornerOuter", &Wall::RefCornerOuter), field("RefCorner", &Wall::RefCorner),
                              field("AutoamticPlacing", &Wall::AutoamticPlacing),
                              field("PlacedTiles", &Wall::PlacedTiles), field("PolyLinePoints", &Wall::PolyLinePoints));
}

}  // namespace Game::Level::CreatorHelpers
