#include "gamestate/commands/level/PlayerMoveCommand.h"

#include "gamestate/commands/level/LevelCommandSupport.h"

namespace Commands::Level {

PlayerMoveCommand::PlayerMoveCommand(int, int, int toX, int toY, ContentPlayer& content) {
    // Issued for every tile walked: no log line.
    auto& neighbours = LevelCommandNeighbours();
    const auto entrance = neighbours.GetEntrance(toX, toY);
    content.TileX = toX;
    content.TileY = toY;
    if (!entrance) return;

    auto& levels = Support::Levels();
    const std::string target = entrance->EntranceToLevel.value_or("");
    levels.LastLevelId = Support::CurrentLevel().LevelName;
    levels.LastLevelEntranceId = entrance->EntranceId.value_or("");
    levels.CurrentLevelName = target;
    // Saved at once; no daily puzzle challenge goes along.
    neighbours.StartGameLevel(target, true, -1);
}

}  // namespace Commands::Level
