#pragma once
// What the level commands share: their log line, its detail texts, the current level and
// the walkable notice.
#include <string>

#include "gamestate/commands/level/ILevelCommandNeighbours.h"
#include "gamestate/models/levels/LevelsModel.h"

namespace Commands {
struct CommandContext;
}
#include "gamestate/records/ContentRecords.h"
#include "gamestate/records/RecordEnums.h"

namespace Commands::Level::Support {

// "DEBUG - COMMAND - " + name + detail, as an information line.
void LogCommand(const std::string& name, const std::string& detail = "");

// "True" or "False".
std::string BoolText(bool value);
// FRONT, RIGHT, BACK or LEFT.
std::string SideName(RotationSide side);

// " [" + the record's description + "]"
std::string DescriptionDetail(const ContentBase& content);
// " [True]" / " [False]"
std::string BoolDetail(bool value);
// " [FRONT]" ...
std::string SideDetail(RotationSide side);
// " [x, y]"
std::string TileDetail(int x, int y);
// " [fromX, fromY] -> [toX, toY]"
std::string MoveDetail(int fromX, int fromY, int toX, int toY);

// The levels model of the running game; throws std::logic_error before start-up built it.
Model::Levels::LevelsModel& Levels();
Model::Levels::LevelsModel& Levels(const CommandContext& context);
// The level being played; throws std::logic_error outside a level.
Model::Levels::LevelModel& CurrentLevel();
Model::Levels::LevelModel& CurrentLevel(const CommandContext& context);

// The next path query rebuilds the walkable flags.
void MarkWalkableStale();
void MarkWalkableStale(const CommandContext& context);
void MarkWalkableStale(ILevelCommandNeighbours& neighbours);

}  // namespace Commands::Level::Support
