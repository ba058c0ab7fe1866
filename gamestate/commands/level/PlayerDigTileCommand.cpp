/*
 * Removes one tile and settles what follows from it: dig counts, the exchange of energy for
 * experience, the puzzle check and a possible rank-up of the location. The constructor taking a
 * context does the work; the other passes the current context on. The rank is read before and
 * after the tile is counted, and a rise between the two pays keys. A dig that gets past the
 * removed check raises OnDigTile once, whichever way it leaves.
 */
#include "gamestate/commands/level/PlayerDigTileCommand.h"

#include <string>
#include <vector>

#include "frame/DebugLog.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/level/LevelCommandSupport.h"

namespace Commands::Level {

using Definition::MaterialPair;
using Definition::SpecialMaterialIdsEnum;
using Definition::ToId;
using namespace Support;

namespace {

// One tile can count up to three times: with ChestId 5, a loot area that holds a camp chest and no
// loot materials, the result is 2.
int countChests(const Definition::Definitions& definitions, const ContentTile& tile) {
    int chests = 0;
    if (tile.ChestId > 0) ++chests;
    if (definitions.IsCampChestInLootArea(tile.LootAreaId)) ++chests;
    if (tile.LootMaterials && definitions.IsCampChestInLootMaterials(*tile.LootMaterials)) ++chests;
    return chests;
}

// The keys for reaching a rank; a location without an entry for it pays none.
int keysForRank(const Definition::Level::LocationDefinition& location, int rank) {
    // Rank 1 reads entry 0. For rank 0 the cast wraps to a huge index, but the range test rejects
    // it before the list is read.
    const auto index = static_cast<std::size_t>(rank - 1);
    if (rank < 1 || index >= location.KeysRewardCount.size()) {
        DebugLog::Log("DEBUG - Location " + std::to_string(location.Id) + " has no key reward for rank " +
                          std::to_string(rank),
                      true);
        return 0;
    }
    return location.KeysRewardCount[index];
}

}  // namespace

PlayerDigTileCommand::PlayerDigTileCommand(int x, int y, ContentTile& contentTile, int energy, bool IsWithLoot)
    : PlayerDigTileCommand(CommandContext::Current(), x, y, contentTile, energy, IsWithLoot) {}

PlayerDigTileCommand::PlayerDigTileCommand(const CommandContext& context, int x, int y, ContentTile& contentTile,
                                           int energy, bool IsWithLoot) {
    LogCommand("DigTile", TileDetail(x, y));
    if (contentTile.IsRemoved) return;

    auto& neighbours = context.levelNeighbours;
    auto& levels = Levels(context);
    auto& level = CurrentLevel(context);
    auto& player = *context.models.PlayerModel;
    const auto& definitions = context.definitions;

    const auto* location = definitions.GetLocationDefinitionByLevelName(level.LevelName);
    if (!location)
        DebugLog::Log("DEBUG - Level " + level.LevelName + " is not in any location; the dig raises no rank", true);
    // Has to be read before the counts change, or a rise could not be seen. Without a location
    // both ranks stay 0, so no keys are paid.
    const int oldRank = location ? levels.GetLevelRankInLocation(location->Id) : 0;

    contentTile.IsRemoved = true;
    level.TilesDigCount += 1;
    const int newRank = location ? levels.GetLevelRankInLocation(location->Id) : 0;
    if (contentTile.IsPermanent) level.TilesPermanentDigCount += 1;
    level.ChestsDigCount += countChests(definitions, contentTile);

    // Without loot no energy is taken and no experience given, yet the tile still counts and can
    // raise the rank.
    if (IsWithLoot) {
        player.AddMaterialToInventory(ToId(SpecialMaterialIdsEnum::XP), energy, true, true);
        player.AddMaterialToInventory(ToId(SpecialMaterialIdsEnum::ENERGY), -energy, false, true);
        Model::Player::EnergyChangedEvent changed;
        changed.EnergyAdded = -energy;
        player.Events.OnEnergyChanged.Raise(changed);
    }

    player.AddStatisticsDigTileCount();
    MarkWalkableStale(context);
    neighbours.CheckPuzzleChallangeCompletion();

    Model::Levels::OnDigTileEvent dug;
    if (location) {
        // This level's own count against the whole location's total.
        if (newRank == 0 && levels.GetLevelRankInLocationByTileCount(location->Id, level.TilesDigCount + 1) == 1)
            player.AddHappenedEvent(HappenedEventId::RATING_STAR_BEFORE_FIRST_EVER);
        // If the lookup first gives rank 1 at 10 tiles, the ninth dig records the earlier event (9
        // + 1 reaches it) and the tenth records this one (10 - 1 does not).
        if (newRank == 1 && levels.GetLevelRankInLocationByTileCount(location->Id, level.TilesDigCount - 1) == 0)
            player.AddHappenedEvent(HappenedEventId::RATING_STAR_AFTER_FIRST_EVER);

        if (oldRank < newRank) {
            const int keys = keysForRank(*location, newRank);
            const int keyId = ToId(SpecialMaterialIdsEnum::SPECIAL_KEY_1);
            player.AddMaterialToInventory(keyId, keys, true, true);
            // Ranks 1 and 2 announce their keys through the event and return, so the raise at the
            // end does not repeat it. From rank 3 on, the popup shows the keys and the event
            // leaves its key and rank fields unset.
            if (newRank < 3) {
                dug.KeysAmountOnRankUp = keys;
                dug.Rank = newRank;
                levels.Events.OnDigTile.Raise(dug);
                return;
            }
            // Everything is credited here once; the popup only shows it.
            std::vector<MaterialPair> rewards;
            for (const auto& reward : location->FinishRewards) {
                player.AddMaterialToInventory(reward.Id, reward.Amount, true, true);
                rewards.push_back(reward);
            }
            // The keys were already paid above; they join the list for display.
            rewards.emplace_back(keyId, keys);
            neighbours.OpenRewardsPopup(LOCATION_COMPLETED_TITLE, rewards, true, RewardsPopupCause::LocationCompleted,
                                        "");
        }
    }
    levels.Events.OnDigTile.Raise(dug);
}

}  // namespace Commands::Level
