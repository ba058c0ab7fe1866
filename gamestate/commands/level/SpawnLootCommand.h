#pragma once
// Pays the loot of a dug tile or a scripted drop: a loot area's materials, extra pairs and a
// chest, each shown as a marker flying from `position` (a world point).
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "gamestate/definitions/MaterialTypes.h"

namespace Commands {
struct CommandContext;
}

namespace Commands::Level {

class SpawnLootCommand {
public:
    SpawnLootCommand(Engine::Vector3 position, int lootAreaId, int chestId,
                     const std::optional<std::vector<Definition::MaterialPair>>& materialPairs);
    SpawnLootCommand(const CommandContext& context, Engine::Vector3 position, int lootAreaId, int chestId,
                     const std::optional<std::vector<Definition::MaterialPair>>& materialPairs);
};

}  // namespace Commands::Level
