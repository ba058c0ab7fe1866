/*
 * Pays loot from up to three sources in turn: a loot area, a list of extra pairs and a chest. Area
 * materials and extra pairs go through one shared lambda that credits the player and collects
 * markers, which are handed over together at the end. Nothing here remembers an earlier run, so
 * running the command twice pays twice.
 */
#include "gamestate/commands/level/SpawnLootCommand.h"

#include <string>

#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/level/ILevelCommandNeighbours.h"

namespace Commands::Level {

using Definition::MaterialCategoryEnum;
using Definition::MaterialPair;

SpawnLootCommand::SpawnLootCommand(Engine::Vector3 position, int lootAreaId, int chestId,
                                   const std::optional<std::vector<MaterialPair>>& materialPairs)
    : SpawnLootCommand(CommandContext::Current(), position, lootAreaId, chestId, materialPairs) {}

SpawnLootCommand::SpawnLootCommand(const CommandContext& context, Engine::Vector3 position, int lootAreaId,
                                   int chestId, const std::optional<std::vector<MaterialPair>>& materialPairs) {
    // Area 7 gives "7," and an id of 0 or less gives an empty text, which stands for no area in
    // both log lines.
    const std::string areaText = lootAreaId > 0 ? std::to_string(lootAreaId) + "," : "";
    DebugLog::Log("DEBUG - COMMAND - SpawnLootCommand [lootAreaId: " + areaText + "]");

    auto& player = *context.models.PlayerModel;
    const auto& definitions = context.definitions;
    std::vector<LootMarkerRequest> markers;

    // Hidden tokens fly only for developers; every pair is paid.
    auto pay = [&](const MaterialPair& pair) {
        const auto& material = definitions.GetMaterialDefinition(pair.Id);
        // This test decides the marker alone; the payment below it is unconditional.
        if (material.Category != MaterialCategoryEnum::INVISIBLE_TOKENS || Constants::DEVELOPER_MODE)
            markers.push_back({position, player.GetDigTime(), pair.Id, pair.Amount});
        player.AddMaterialToInventory(pair.Id, pair.Amount, true, true);
    };

    if (lootAreaId > 0) {
        if (const auto* lootArea = definitions.GetLootAreaDefinition(lootAreaId)) {
            for (const auto& pair : lootArea->Materials) pay(pair);
        } else {
            // An unknown area is logged and skipped, and the extra pairs and the chest are still
            // paid.
            DebugLog::Log("DEBUG - Spawn loot with Id:" + std::to_string(lootAreaId) + ", doesnt exist!");
        }
    }

    std::string pairsText;
    if (materialPairs) {
        for (const auto& pair : *materialPairs) {
            pay(pair);
            pairsText += std::to_string(pair.Id) + ":" + std::to_string(pair.Amount) + ", ";
        }
    }

    // The chest does not go through the lambda: the player gets one unit of its material and the
    // chest itself, and no marker is added for it.
    if (chestId > 0) {
        const auto& chest = definitions.GetChestDefinition(chestId);
        player.AddMaterialToInventory(chest.MaterialId, 1, true, true);
        player.AddChest(chestId);
    }

    context.levelNeighbours.ShowLootMarkers(markers);
    DebugLog::Log("DEBUG - COMMAND - SpawnLootCommand [lootAreaId: " + areaText + ", materialIds:" + pairsText + "]");
}

}  // namespace Commands::Level
