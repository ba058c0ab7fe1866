/*
 * Carries out the player's camp actions on the camp and player models. A command does its work in
 * its constructor, so creating one runs it; the form without a context forwards to the other with
 * CommandContext::Current(). The usual path is to look up definitions, check the request, change
 * the models and then raise a camp event, so that listeners see the finished state. A refused
 * request returns normally after a log line or a popup, while an id or level without a definition
 * ends in DefinitionNotFoundError.
 */
#include "gamestate/commands/camp/CampCommands.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "frame/DebugLog.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/GameUi.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "frame/services/ServiceTable.h"

namespace Commands::Camp {

using Definition::MaterialPair;
using Definition::SpecialMaterialIdsEnum;
using Definition::ToId;
using Model::Camp::CampModel;

namespace {

// Neither accessor checks for null: the context's models must already hold a camp and a player
// model.
CampModel& Camp(const CommandContext& context) { return *context.models.CampModel; }
Model::Player::PlayerModel& Player(const CommandContext& context) { return *context.models.PlayerModel; }

const char* const NOT_ENOUGH_TITLE = "Not enought materials!";

// Does not look at the balance, so callers run HasPlayerMaterials first. A price of 5 is booked as
// an addition of -5.
void pay(Model::Player::PlayerModel& player, const std::vector<MaterialPair>& prices) {
    for (const auto& pair : prices) player.AddMaterialToInventory(pair.Id, -pair.Amount, true, true);
}

void give(Model::Player::PlayerModel& player, const std::vector<MaterialPair>& rewards) {
    for (const auto& pair : rewards) player.AddMaterialToInventory(pair.Id, pair.Amount, true, true);
}

bool contains(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Takes out one entry at most: removing 7 from {7, 7, 9} leaves {7, 9}, and an absent id leaves
// the list as it was. Spirits rely on this, since the same spirit can be owned more than once.
void removeFirst(std::vector<std::int32_t>& list, std::int32_t id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) list.erase(it);
}

// The shared steps of the three charge commands, on one building's count and clock.
template <class Definition>
void charge(const CommandContext& context, const Definition& definition, std::int32_t& chargeCount,
            DateTime& chargeTimestamp, std::int32_t newChargeCount, const Engine::Transform* worldPosition) {
    // Limits the request to 0..ChargeCountMax. With a maximum of 5, a request of 9 becomes 5 and
    // one of -2 becomes 0. The lower bound is applied last, so the result is never negative even
    // if the maximum is.
    const std::int32_t c = std::max(std::min(newChargeCount, definition.ChargeCountMax), 0);
    // Rewards are paid for the charges taken out: going from 5 to 2 gives 3. The subtraction is
    // done in 64 bits so that it cannot overflow.
    const std::int64_t given = static_cast<std::int64_t>(chargeCount) - c;
    // An equal or higher count pays nothing, but the clock and the count below are still written.
    if (given > 0) {
        // The template parameter hides the Definition namespace inside this function; MaterialPair
        // is reachable through the using-declaration above.
        std::vector<MaterialPair> paid;
        for (const auto& pair : definition.ChargeRewards) {
            std::int64_t amount = given * pair.Amount;
            // Keeps the narrowing below in range: 3 charges of 1,000,000,000 make 3,000,000,000,
            // which is cut to 2,147,483,647.
            amount = std::clamp<std::int64_t>(amount, std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max());
            // Handing on the same context books the reward on the same models as the charge.
            Material::MaterialAddCommand(context, pair.Id, static_cast<std::int32_t>(amount));
            paid.emplace_back(pair.Id, static_cast<std::int32_t>(amount));
        }
        // Without a position only the markers are left out; the rewards have already been granted.
        // The markers show the multiplied, clamped amounts, not those of a single charge.
        if (worldPosition != nullptr) Service<IGameUi>().ShowLootMarkers(worldPosition->position(), paid);
    }
    // Restarts the charge clock at the context's server time, on every call and not just when
    // something was collected.
    chargeTimestamp = context.serverTime;
    chargeCount = c;
}

// Being noreturn, it lets callers use a pointer right after their null check without an else
// branch. The table name and the id end up in the exception.
[[noreturn]] void missing(const std::string& what, std::int32_t id) {
    throw Definition::DefinitionNotFoundError(what, std::to_string(id));
}

}  // namespace

CampChargeMuseumCommand::CampChargeMuseumCommand(std::int32_t newChargeCount, const Engine::Transform* worldPosition)
    : CampChargeMuseumCommand(CommandContext::Current(), newChargeCount, worldPosition) {}

CampChargeMuseumCommand::CampChargeMuseumCommand(const CommandContext& context, std::int32_t newChargeCount,
                                                 const Engine::Transform* worldPosition) {
    DebugLog::Log("DEBUG - COMMAND - CampChargeMuseumCommand,.. newChargeCount: " + std::to_string(newChargeCount));
    auto& camp = Camp(context);
    const auto* definition = camp.Museum->GetDefinition();
    // The level is reported as the missing key, because the museum's definition depends on it.
    if (definition == nullptr) missing("camp_museum", camp.Museum->Level);
    // Count and timestamp go in by reference, so charge writes straight into the museum model.
    charge(context, *definition, camp.Museum->ChargeCount, camp.Museum->ChargeTimestamp, newChargeCount, worldPosition);
    // Raised even when no reward was paid, since the timestamp has changed in any case.
    camp.Events.OnMuseumChargeChanged.Raise();
}

CampChargeSignCommand::CampChargeSignCommand(std::int32_t newChargeCount, const Engine::Transform* worldPosition)
    : CampChargeSignCommand(CommandContext::Current(), newChargeCount, worldPosition) {}

CampChargeSignCommand::CampChargeSignCommand(const CommandContext& context, std::int32_t newChargeCount,
                                             const Engine::Transform* worldPosition) {
    DebugLog::Log("DEBUG - COMMAND - CampChargeSignCommand,.. newChargeCount: " + std::to_string(newChargeCount));
    auto& camp = Camp(context);
    const auto* definition = camp.Sign->GetDefinition();
    // Checked before charge runs, so a sign without a definition leaves count, clock and inventory
    // untouched.
    if (definition == nullptr) missing("camp_sign", camp.Sign->Level);
    charge(context, *definition, camp.Sign->ChargeCount, camp.Sign->ChargeTimestamp, newChargeCount, worldPosition);
    camp.Events.OnSignChargeChanged.Raise();
}

CampChargeTrailerCommand::CampChargeTrailerCommand(std::int32_t trailerId, std::int32_t newChargeCount,
                                                   const Engine::Transform* worldPosition)
    : CampChargeTrailerCommand(CommandContext::Current(), trailerId, newChargeCount, worldPosition) {}

CampChargeTrailerCommand::CampChargeTrailerCommand(const CommandContext& context, std::int32_t trailerId,
                                                   std::int32_t newChargeCount,
                                                   const Engine::Transform* worldPosition) {
    DebugLog::Log("DEBUG - COMMAND - CampChargeTrailerCommand,.. TrailerId:" + std::to_string(trailerId) +
                  ", newChargeCount: " + std::to_string(newChargeCount));
    auto& camp = Camp(context);
    auto* trailer = camp.GetCampTrailer(trailerId);
    // Two separate lookups can fail: the camp may not have this trailer, or the trailer's level
    // may have no definition. The table name in the exception tells them apart.
    if (trailer == nullptr) missing("camp_trailers", trailerId);
    const auto* definition = trailer->GetDefinition();
    if (definition == nullptr) missing("camp_trailer_levels", trailer->Level);
    charge(context, *definition, trailer->ChargeCount, trailer->ChargeTimestamp, newChargeCount, worldPosition);
    // Carries the trailer id, unlike the museum and sign events, because a camp can have several
    // trailers.
    camp.Events.OnTrailerChargeChanged.Raise(Model::Camp::CampTrailerChargeChangedEvent{trailerId});
}

CampMuseumArtifactAssembleCommand::CampMuseumArtifactAssembleCommand(std::int32_t artifactId)
    : CampMuseumArtifactAssembleCommand(CommandContext::Current(), artifactId) {}

CampMuseumArtifactAssembleCommand::CampMuseumArtifactAssembleCommand(const CommandContext& context,
                                                                     std::int32_t artifactId) {
    DebugLog::Log("DEBUG - COMMAND - CampMuseumArtifactAssembleCommand,.. artifactId:" + std::to_string(artifactId));
    const auto& artifact = context.definitions.GetCampArtifactDefinition(artifactId);
    auto& camp = Camp(context);
    auto& player = Player(context);
    // Both refusals come before the first change, so a failed assembly costs no parts.
    if (!player.HasPlayerMaterial(artifact.PartMaterial, true)) {
        Engine::Log::Error("Cannot assemble artifact! Not enough resources! " + std::to_string(artifactId));
        return;
    }
    if (camp.Museum->HasArtifact(artifactId)) {
        Engine::Log::Error("Cannot assemble artifact! Artifact is already in inventory! " + std::to_string(artifactId));
        return;
    }
    // The artifact goes into the museum's inventory, not into a display slot;
    // CampMuseumArtifactPlaceCommand does that as a separate step.
    camp.Museum->AddArtifactToInventory(artifactId);
    player.AddMaterialToInventory(artifact.PartMaterial.Id, -artifact.PartMaterial.Amount, true, true);
}

CampMuseumArtifactPlaceCommand::CampMuseumArtifactPlaceCommand(std::int32_t slotIndex, std::int32_t artifactId)
    : CampMuseumArtifactPlaceCommand(CommandContext::Current(), slotIndex, artifactId) {}

CampMuseumArtifactPlaceCommand::CampMuseumArtifactPlaceCommand(const CommandContext& context, std::int32_t slotIndex,
                                                               std::int32_t artifactId) {
    DebugLog::Log("DEBUG - COMMAND - CampMuseumArtifactPlaceCommand,.. ");
    auto& camp = Camp(context);
    auto& museum = *camp.Museum;
    const auto* definition = museum.GetDefinition();
    if (definition == nullptr) missing("camp_museum", museum.Level);
    // Slot indexes start at 0 and the museum's current definition sets the limit: with 3 slots, 0
    // to 2 are accepted.
    if (slotIndex < 0 || slotIndex >= definition->ArtifactSlots) {
        Engine::Log::Error("Invalid slot index! Cannot place artifact!");
        return;
    }
    // The model's list may be shorter than the definition allows, so it grows just far enough.
    // With one entry and slotIndex 2, two are added, built with 2 and 3: the number passed is the
    // position plus one.
    while (static_cast<std::int32_t>(museum.ArtifactSlots.size()) <= slotIndex)
        museum.ArtifactSlots.emplace_back(static_cast<std::int32_t>(museum.ArtifactSlots.size()) + 1);
    // The reference is taken after the loop because growing the vector can move its elements.
    auto& slot = museum.ArtifactSlots[static_cast<std::size_t>(slotIndex)];
    // The artifact already in the slot goes back to the inventory before the new one is taken out.
    // Placing the same id again therefore adds it and removes it, and the slot ends up with what
    // it had.
    if (slot.ArtifactDefId > 0) museum.AddArtifactToInventory(slot.ArtifactDefId);
    museum.RemoveArtifactFromInventory(artifactId);
    slot.ArtifactDefId = artifactId;
    camp.Events.OnMuseumArtifactsChanged.Raise();
}

CampMuseumArtifactRemoveCommand::CampMuseumArtifactRemoveCommand(std::int32_t slotIndex)
    : CampMuseumArtifactRemoveCommand(CommandContext::Current(), slotIndex) {}

CampMuseumArtifactRemoveCommand::CampMuseumArtifactRemoveCommand(const CommandContext& context,
                                                                 std::int32_t slotIndex) {
    DebugLog::Log("DEBUG - COMMAND - CampMuseumArtifactRemoveCommand,.. SlotIndex:" + std::to_string(slotIndex));
    auto& camp = Camp(context);
    auto& museum = *camp.Museum;
    // The bound is the list as it stands, not the definition's slot count. A slot that the
    // museum's level allows but that was never added to the list is refused here.
    if (slotIndex < 0 || slotIndex >= static_cast<std::int32_t>(museum.ArtifactSlots.size())) {
        Engine::Log::Error("Invalid slot index! Cannot remove artifact! " + std::to_string(slotIndex));
        return;
    }
    auto& slot = museum.ArtifactSlots[static_cast<std::size_t>(slotIndex)];
    // An id of 0 or less means an empty slot, so there is nothing to hand back; the event below is
    // raised all the same.
    if (slot.ArtifactDefId > 0) museum.AddArtifactToInventory(slot.ArtifactDefId);
    slot.ArtifactDefId = 0;
    camp.Events.OnMuseumArtifactsChanged.Raise();
}

CampOpenChestCommand::CampOpenChestCommand(std::int32_t chestMaterialId, std::int32_t chestId, bool isRandom)
    : CampOpenChestCommand(CommandContext::Current(), chestMaterialId, chestId, isRandom) {}

CampOpenChestCommand::CampOpenChestCommand(const CommandContext& context, std::int32_t chestMaterialId,
                                           std::int32_t chestId, bool isRandom) {
    DebugLog::Log("DEBUG - COMMAND - CampOpenChestCommand");
    auto& player = Player(context);
    // The chest is checked as one unit of a material, while its lock and content come from the
    // chest definition under a separate id.
    if (!player.HasPlayerMaterial(chestMaterialId, 1)) {
        Engine::Log::Error("Cannot open chest! Chest it not in inventory! " + std::to_string(chestMaterialId));
        return;
    }
    const auto& chest = context.definitions.GetChestDefinition(chestId);
    // The last check before anything is taken: a player who cannot pay the lock keeps the chest.
    if (!player.HasPlayerMaterials(chest.Lock, true)) {
        Engine::Log::Error("Cannot open chest! Not enough materials to unlock it! " + std::to_string(chestMaterialId));
        return;
    }
    // The chest and its lock price are taken before the content is given, so the content cannot
    // help to pay for its own lock.
    player.AddMaterialToInventory(chestMaterialId, -1, true, true);
    pay(player, chest.Lock);
    give(player, chest.Content);
    // A chest that is not random is also taken off the player's chests by its id; for a random one
    // only the material is used up.
    if (!isRandom) player.RemoveChest(chestId);
    player.StatisticsChestOpenedCounter += 1;
}

CampSpiritAddToSlotCommand::CampSpiritAddToSlotCommand(std::int32_t oldSpiritId, std::int32_t newSpiritId)
    : CampSpiritAddToSlotCommand(CommandContext::Current(), oldSpiritId, newSpiritId) {}

CampSpiritAddToSlotCommand::CampSpiritAddToSlotCommand(const CommandContext& context, std::int32_t oldSpiritId,
                                                       std::int32_t newSpiritId) {
    DebugLog::Log("DEBUG - COMMAND - CampSpiritAddToSlotCommand,.. oldSpiritId:" + std::to_string(oldSpiritId) +
                  ", newSpiritId:" + std::to_string(newSpiritId));
    const auto& definitions = context.definitions;
    // Looked up first, so an unknown spirit stops the command before anything moved.
    if (oldSpiritId > 0) definitions.GetSpiritDefinition(oldSpiritId);
    if (newSpiritId > 0) definitions.GetSpiritDefinition(newSpiritId);
    auto& camp = Camp(context);
    // An id of 0 or less stands for no spirit. Old 4 with new 0 just empties a place, old 0 with
    // new 7 just fills one, and 4 with 7 swaps them.
    if (oldSpiritId > 0) {
        removeFirst(camp.Spirits, oldSpiritId);
        camp.InventorySpirits.push_back(oldSpiritId);
    }
    if (newSpiritId > 0) {
        // The spirit moves from the inventory list to the active one, the reverse of the step
        // above.
        removeFirst(camp.InventorySpirits, newSpiritId);
        camp.Spirits.push_back(newSpiritId);
    }
    // Has to follow both moves, so that the maximum is worked out from the final spirits, and
    // precede the event, so that listeners read the new value.
    camp.RecalculateEnergyCapacityMax();
    camp.Events.OnSpiritChanged.Raise();
}

CampSpiritSlotBuyCommand::CampSpiritSlotBuyCommand(std::int32_t slotId)
    : CampSpiritSlotBuyCommand(CommandContext::Current(), slotId) {}

CampSpiritSlotBuyCommand::CampSpiritSlotBuyCommand(const CommandContext& context, std::int32_t slotId) {
    DebugLog::Log("DEBUG - COMMAND - CampSpiritSlotBuy,.. slot id:" + std::to_string(slotId));
    const auto* slot = context.definitions.GetSpiritSlotDefinition(slotId);
    // This lookup reports an unknown slot with null, so the command turns that into the exception
    // itself.
    if (slot == nullptr) missing("camp_spirit_slots", slotId);
    auto& camp = Camp(context);
    if (!Player(context).HasPlayerMaterials(slot->Prices, true)) {
        // Being short of materials is shown to the player in a popup here, where most other
        // purchases in the camp just log it.
        Service<IGameUi>().OpenWarningPopup(NOT_ENOUGH_TITLE, "You don't have enought materials to buy spirit slot!");
        return;
    }
    // Stops a repeated purchase before payment, so it costs nothing and the list holds the slot id
    // once.
    if (contains(camp.InventorySpiritSlots, slotId)) {
        Engine::Log::Info("You already have spirit slot " + std::to_string(slotId));
        return;
    }
    pay(Player(context), slot->Prices);
    camp.InventorySpiritSlots.push_back(slotId);
    camp.Events.OnSpiritSlotBought.Raise();
}

CampSummonCardBuyCommand::CampSummonCardBuyCommand(std::int32_t spiritId, const std::vector<MaterialPair>& prices)
    : CampSummonCardBuyCommand(CommandContext::Current(), spiritId, prices) {}

CampSummonCardBuyCommand::CampSummonCardBuyCommand(const CommandContext& context, std::int32_t spiritId,
                                                   const std::vector<MaterialPair>& prices) {
    DebugLog::Log("DEBUG - COMMAND - CampSummonCardBuyCommand,.. spiritId:" + std::to_string(spiritId));
    // The result is not needed: the lookup is there so that an unknown spirit ends the command
    // before anything is paid.
    context.definitions.GetSpiritDefinition(spiritId);
    auto& player = Player(context);
    // Prices come from the caller, not from a definition, and the same list is used for the check
    // and the payment.
    if (!player.HasPlayerMaterials(prices, true)) {
        Engine::Log::Error("Cannot buy spirit! Not enough materials to buy it! " + std::to_string(spiritId));
        return;
    }
    pay(player, prices);
    auto& camp = Camp(context);
    // Has no check for an owned spirit: buying the same one twice adds two entries, which can be
    // put into slots one at a time. The new spirit starts in the inventory, so the energy maximum
    // is not recalculated here.
    camp.InventorySpirits.push_back(spiritId);
    player.StatisticsSummonSpiritCounter += 1;
    camp.Events.OnSpiritChanged.Raise();
}

namespace {

// The first trailer, in camp order, whose resident is the NPC.
Model::Camp::CampTrailerModel* trailerOfNpc(const Definition::Definitions& definitions, CampModel& camp,
                                            std::int32_t npcId) {
    // The match uses the resident named in each trailer's definition, not the NPCs the trailer
    // model holds, so it also works before the NPC has been added. Trailers without a definition
    // are skipped.
    for (auto& trailer : camp.Trailers) {
        const auto* definition = definitions.GetCampTrailerDefinition(trailer->Id);
        if (definition != nullptr && definition->NpcId == npcId) return trailer.get();
    }
    // Both callers take null to mean that the NPC has no trailer in this camp, and return without
    // a change or an event.
    return nullptr;
}

}  // namespace

CampTrailerAddNpcToTrailerInventoryCommand::CampTrailerAddNpcToTrailerInventoryCommand(std::int32_t npcId)
    : CampTrailerAddNpcToTrailerInventoryCommand(CommandContext::Current(), npcId) {}

CampTrailerAddNpcToTrailerInventoryCommand::CampTrailerAddNpcToTrailerInventoryCommand(const CommandContext& context,
                                                                                       std::int32_t npcId) {
    DebugLog::Log("DEBUG - COMMAND - CampTrailerAddNpcToTrailerInventoryCommand,.. npcId:" + std::to_string(npcId));
    auto& camp = Camp(context);
    auto* trailer = trailerOfNpc(context.definitions, camp, npcId);
    if (trailer == nullptr) return;
    trailer->AddNpcToInventory(npcId);
    // Clears the mark that CampVisitedCommand sets, so the camp counts as having a change the
    // player has not seen.
    Player(context).RemoveHappenedEvent(HappenedEventId::CAMP_CHANGE_SEEN);
    camp.Events.OnTrailerNpcAdded.Raise();
}

CampTrailerDecorationBuyCommand::CampTrailerDecorationBuyCommand(std::int32_t decorationId)
    : CampTrailerDecorationBuyCommand(CommandContext::Current(), decorationId) {}

CampTrailerDecorationBuyCommand::CampTrailerDecorationBuyCommand(const CommandContext& context,
                                                                 std::int32_t decorationId) {
    DebugLog::Log("DEBUG - COMMAND - CampTrailerDecorationBuyCommand,.. decorationId:" + std::to_string(decorationId));
    auto& camp = Camp(context);
    // Ownership is tested before the definition is looked up and the price checked, so a second
    // purchase ends here without a charge.
    if (contains(camp.InventoryDecorations, decorationId)) {
        Engine::Log::Info("You cant buy decoration which you already have!");
        return;
    }
    const auto* decoration = context.definitions.GetCampTrailerDecorationDefinition(decorationId);
    if (decoration == nullptr) missing("camp_trailer_decorations", decorationId);
    if (!Player(context).HasPlayerMaterials(decoration->Prices, true)) {
        Engine::Log::Error("Cannot buy trailer decoration! Not enough materials to buy it! " +
                           std::to_string(decorationId));
        return;
    }
    pay(Player(context), decoration->Prices);
    // Buying only records ownership; the decoration appears in a trailer slot once
    // CampTrailerDecorationPlaceCommand runs.
    camp.InventoryDecorations.push_back(decorationId);
    camp.Events.OnTrailerDecorationBought.Raise();
}

CampTrailerDecorationPlaceCommand::CampTrailerDecorationPlaceCommand(std::int32_t decorationId)
    : CampTrailerDecorationPlaceCommand(CommandContext::Current(), decorationId) {}

CampTrailerDecorationPlaceCommand::CampTrailerDecorationPlaceCommand(const CommandContext& context,
                                                                     std::int32_t decorationId) {
    DebugLog::Log("DEBUG - COMMAND - CampTrailerDecorationPlaceCommand,.. DecorationId:" + std::to_string(decorationId));
    const auto* decoration = context.definitions.GetCampTrailerDecorationDefinition(decorationId);
    if (decoration == nullptr) missing("camp_trailer_decorations", decorationId);
    auto& camp = Camp(context);
    // The decoration's definition decides the trailer, so the caller passes no trailer id and
    // cannot put a decoration into another one.
    auto* trailer = camp.GetCampTrailer(decoration->TrailerId);
    if (trailer == nullptr) missing("camp_trailers", decoration->TrailerId);
    // Reached only after both lookups, so an unknown decoration throws while a known one that is
    // not owned is merely logged.
    if (!contains(camp.InventoryDecorations, decorationId)) {
        Engine::Log::Info("You cant place decoration which you dont have!");
        return;
    }
    // There is one slot per decoration type: placing 12 where 9 of the same type stood overwrites
    // 9. Neither leaves InventoryDecorations, so 9 can be placed again without buying it.
    trailer->DecorationSlots[decoration->DecorationType] = decorationId;
    camp.Events.OnTrailerDecorationPlaced.Raise();
}

CampTrailerMoveNpcToTrailerFromInventoryCommand::CampTrailerMoveNpcToTrailerFromInventoryCommand(std::int32_t npcId)
    : CampTrailerMoveNpcToTrailerFromInventoryCommand(CommandContext::Current(), npcId) {}

CampTrailerMoveNpcToTrailerFromInventoryCommand::CampTrailerMoveNpcToTrailerFromInventoryCommand(
    const CommandContext& context, std::int32_t npcId) {
    DebugLog::Log("DEBUG - COMMAND - CampTrailerMoveNpcToTrailerFromInventoryCommand,.. npcId:" +
                  std::to_string(npcId));
    auto& camp = Camp(context);
    auto* trailer = trailerOfNpc(context.definitions, camp, npcId);
    if (trailer == nullptr) return;
    // Second half of the NPC's arrival: CampTrailerAddNpcToTrailerInventoryCommand puts the NPC
    // into the trailer's inventory, and this call takes it on from there.
    trailer->MoveNpcFromInvetoryToTrailer(npcId);
    // Listeners to either event are told of a move, those for an added NPC first.
    camp.Events.OnTrailerNpcAdded.Raise();
    camp.Events.OnTrailerNpcMoved.Raise();
}

CampTrailerUpgradeCommand::CampTrailerUpgradeCommand(std::int32_t trailerId)
    : CampTrailerUpgradeCommand(CommandContext::Current(), trailerId) {}

CampTrailerUpgradeCommand::CampTrailerUpgradeCommand(const CommandContext& context, std::int32_t trailerId) {
    DebugLog::Log("DEBUG - COMMAND - CampUpgradeTrailerCommand");
    auto& camp = Camp(context);
    auto* trailer = camp.GetCampTrailer(trailerId);
    if (trailer == nullptr) missing("camp_trailers", trailerId);
    // The definition of the level above decides both the requirement and the rewards: a trailer on
    // level 2 looks up level 3. No definition means the trailer is already at its highest level.
    const auto* next = context.definitions.GetCampTrailerLevelDefinition(trailer->Level + 1);
    if (next == nullptr) {
        DebugLog::Log("DEBUG - Cant upgrade camp trailer - ID:" + std::to_string(trailerId) +
                      ", there is no more trailer in definitions!");
        return;
    }
    // Fame is a threshold and not a price: nothing is deducted, and having exactly the required
    // amount is enough.
    if (Player(context).GetFame() < next->FameReq) {
        Service<IGameUi>().OpenWarningPopup(NOT_ENOUGH_TITLE, "You don't have enought fame!");
        DebugLog::Log("DEBUG - Cant upgrade camp trailer - ID:" + std::to_string(trailer->Id) +
                      ", missing fame to upgrade!");
        return;
    }
    // These are the rewards of the level being reached, granted before the level number goes up.
    give(Player(context), next->Rewards);
    trailer->Level += 1;
    // Sends the level after the increase, so a listener gets 3 when a trailer goes from 2 to 3.
    camp.Events.OnTrailerLevelUp.Raise(Model::Camp::CampTrailerLevelUpEvent{trailerId, trailer->Level});
}

CampVisitedCommand::CampVisitedCommand() : CampVisitedCommand(CommandContext::Current()) {}

CampVisitedCommand::CampVisitedCommand(const CommandContext& context) {
    // Sets the mark that stays until an NPC is next added to a trailer's inventory.
    Player(context).AddHappenedEvent(HappenedEventId::CAMP_CHANGE_SEEN);
}

}  // namespace Commands::Camp
