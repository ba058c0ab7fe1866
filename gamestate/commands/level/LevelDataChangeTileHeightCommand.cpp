/*
 * Writes new heights into the current level and tells the rest of the level about them once, after
 * the loop. The constructor does the whole job, so creating the object runs the command. Pairs
 * that already match are skipped, and when no tile on the map differs the neighbours hear nothing.
 */
#include "gamestate/commands/level/LevelDataChangeTileHeightCommand.h"

#include <algorithm>
#include <string>

#include "frame/DebugLog.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/level/LevelCommandSupport.h"

namespace Commands::Level {

using namespace Support;

LevelDataChangeTileHeightCommand::LevelDataChangeTileHeightCommand(const std::vector<int>& tileIds,
                                                                   const std::vector<float>& newHeights)
    : LevelDataChangeTileHeightCommand(CommandContext::Current(), tileIds, newHeights) {}

LevelDataChangeTileHeightCommand::LevelDataChangeTileHeightCommand(const CommandContext& context,
                                                                   const std::vector<int>& tileIds,
                                                                   const std::vector<float>& newHeights) {
    LogCommand("LevelDataChangeTileHeightCommand");
    if (tileIds.size() != newHeights.size())
        DebugLog::Log("DEBUG - LevelDataChangeTileHeightCommand got " + std::to_string(tileIds.size()) +
                          " tiles and " + std::to_string(newHeights.size()) + " heights; the extra ones are ignored",
                      true);

    auto& level = CurrentLevel(context);
    bool changed = false;
    const std::size_t count = std::min(tileIds.size(), newHeights.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int tileId = tileIds[i];
        // The negative test comes first because the cast would turn -1 into a huge index. With 100
        // heights, 99 is on the map while -1 and 100 are not.
        const bool onMap = tileId >= 0 && static_cast<std::size_t>(tileId) < level.HeightMap.size();
        // A tile off the map is logged by the model and changes nothing.
        if (onMap && level.HeightMap[static_cast<std::size_t>(tileId)] == newHeights[i]) continue;
        level.ChangeGridPointHeight(tileId, newHeights[i], "Called from command");
        changed = changed || onMap;
    }
    // Resubmitting heights the level already has ends here, without a walkable rebuild or notices.
    if (!changed) return;

    auto& neighbours = context.levelNeighbours;
    MarkWalkableStale(neighbours);
    // Both lists are passed on as received, so they can include tiles skipped above.
    neighbours.OnTileHeightChanged(tileIds, newHeights);
    neighbours.OnActorMoved(nullptr);
}

}  // namespace Commands::Level
