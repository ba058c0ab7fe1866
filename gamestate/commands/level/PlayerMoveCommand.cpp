#include "gamestate/commands/level/PlayerMoveCommand.h"

#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/level/LevelCommandSupport.h"
#include "frame/services/ServiceTable.h"

namespace Commands::Level {

namespace {

// Most steps reach no entrance and need no models: without a context given, the game's is
// taken only for a level switch.
void movePlayer(ILevelCommandNeighbours& neighbours, const CommandContext* given, int toX, int toY,
                ContentPlayer& content) {
    // Issued for every tile walked: no log line.
    const auto entrance = neighbours.GetEntrance(toX, toY);
    content.TileX = toX;
    content.TileY = toY;
    if (!entrance) return;

    const CommandContext context = given ? *given : CommandContext::Current();
    auto& levels = Support::Levels(context);
    const std::string target = entrance->EntranceToLevel.value_or("");
    levels.LastLevelId = Support::CurrentLevel(context).LevelName;
    levels.LastLevelEntranceId = entrance->EntranceId.value_or("");
    levels.CurrentLevelName = target;
    // Saved at once; no daily puzzle challenge goes along.
    neighbours.StartGameLevel(target, true, -1);
}

}  // namespace

PlayerMoveCommand::PlayerMoveCommand(int, int, int toX, int toY, ContentPlayer& content) {
    movePlayer(Service<ILevelCommandNeighbours>(), nullptr, toX, toY, content);
}

PlayerMoveCommand::PlayerMoveCommand(const CommandContext& context, int, int, int toX, int toY,
                                     ContentPlayer& content) {
    movePlayer(context.levelNeighbours, &context, toX, toY, content);
}

}  // namespace Commands::Level
