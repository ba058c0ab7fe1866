/*
 * Gives the level commands their common log format, their access to the level models and the
 * walkability notice. The detail helpers return text with its own leading space, ready to append
 * to a command name.
 */
#include "gamestate/commands/level/LevelCommandSupport.h"

#include <stdexcept>

#include "frame/DebugLog.h"
#include "gamestate/commands/CommandModels.h"
#include "frame/services/ServiceTable.h"

namespace Commands::Level::Support {

// Name and detail are joined without a separator, so a detail must begin with a space.
void LogCommand(const std::string& name, const std::string& detail) {
    DebugLog::Log("DEBUG - COMMAND - " + name + detail);
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::string SideName(RotationSide side) {
    switch (side) {
        case RotationSide::FRONT: return "FRONT";
        case RotationSide::RIGHT: return "RIGHT";
        case RotationSide::BACK: return "BACK";
        case RotationSide::LEFT: return "LEFT";
    }
    // A stored number outside the four sides shows as its number.
    return std::to_string(static_cast<int>(side));
}

// A record without a description gives " []".
std::string DescriptionDetail(const ContentBase& content) {
    return " [" + content.Description.value_or("") + "]";
}
std::string BoolDetail(bool value) { return " [" + BoolText(value) + "]"; }
std::string SideDetail(RotationSide side) { return " [" + SideName(side) + "]"; }
std::string TileDetail(int x, int y) { return " [" + std::to_string(x) + ", " + std::to_string(y) + "]"; }
// The arrow has no space after it because TileDetail begins with one: " [1, 2] -> [1, 3]".
std::string MoveDetail(int fromX, int fromY, int toX, int toY) {
    return TileDetail(fromX, fromY) + " ->" + TileDetail(toX, toY);
}

// LevelsModel must be set before this is called; it is dereferenced without a test.
Model::Levels::LevelsModel& Levels() { return *CurrentModels().LevelsModel; }
Model::Levels::LevelsModel& Levels(const CommandContext& context) { return *context.models.LevelsModel; }

Model::Levels::LevelModel& CurrentLevel() { return CurrentLevel(CommandContext::Current()); }

// Throws when no level is loaded, so callers get a usable reference or none. It must not be kept
// past a change of level.
Model::Levels::LevelModel& CurrentLevel(const CommandContext& context) {
    auto& current = Levels(context).CurrentLevel;
    if (!current) throw std::logic_error("A level command ran outside a level");
    return *current;
}

void MarkWalkableStale() { Service<ILevelCommandNeighbours>().SetWalkableDirty(false); }
void MarkWalkableStale(const CommandContext& context) { MarkWalkableStale(context.levelNeighbours); }
// The other two overloads make the same call; false asks for a refresh that is not forced.
void MarkWalkableStale(ILevelCommandNeighbours& neighbours) { neighbours.SetWalkableDirty(false); }

}  // namespace Commands::Level::Support
