/*
 * Takes a pickup once, adds its materials to the player's inventory and then shows them in one of
 * two ways. Payment comes before the display choice, so the inventory is the same whichever is
 * used. ShowPopupOnTake selects the popup path, which returns before the current level is looked
 * up; the marker path needs that level for the tile's position and height.
 */
#include "gamestate/commands/level/PlayerPickupItemCommand.h"

#include <vector>

#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/level/LevelCommandSupport.h"

namespace Commands::Level {

using Definition::MaterialPair;
using namespace Support;

PlayerPickupItemCommand::PlayerPickupItemCommand(int tileId, ContentPickup& content)
    : PlayerPickupItemCommand(CommandContext::Current(), tileId, content) {}

PlayerPickupItemCommand::PlayerPickupItemCommand(const CommandContext& context, int tileId, ContentPickup& content) {
    LogCommand("PlayerPickupItemCommand", DescriptionDetail(content));
    // A pickup already taken has nothing left to give.
    if (content.IsPickedup) return;
    // Set before anything is paid, so a second command on the same record gives nothing.
    content.IsPickedup = true;

    auto& player = *context.models.PlayerModel;
    const std::vector<MaterialPair> pairs = content.MaterialPairs.value_or(std::vector<MaterialPair>{});
    for (const auto& pair : pairs) player.AddMaterialToInventory(pair.Id, pair.Amount, true, true);
    MarkWalkableStale(context);

    auto& neighbours = context.levelNeighbours;
    if (content.ShowPopupOnTake) {
        // The first material that may be shown supplies the title and text, while the popup
        // receives the full list. If the first of three pairs is hidden, the second names the
        // popup; if none may be shown, no popup opens.
        for (const auto& pair : pairs) {
            if (!Constants::CanShowMaterial(pair.Id)) continue;
            const auto& material = context.definitions.GetMaterialDefinition(pair.Id);
            neighbours.OpenWarningPopup(material.LocaName, material.LocaDesc, pairs);
            break;
        }
        return;
    }

    auto& level = CurrentLevel(context);
    const auto tile = Utils::TilePos::GetLevelTilePos(tileId, level.LevelWidth);
    // The tile's y becomes the world z, because the world y holds the height.
    const Engine::Vector3 position(static_cast<float>(tile.x), level.GetHeightByTileId(tileId),
                                   static_cast<float>(tile.y));
    std::vector<LootMarkerRequest> markers;
    for (const auto& pair : pairs) markers.push_back({position, player.GetDigTime(), pair.Id, pair.Amount});
    neighbours.ShowLootMarkers(markers);
}

}  // namespace Commands::Level
