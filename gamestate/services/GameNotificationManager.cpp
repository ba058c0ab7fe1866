/*
 * Picks the one hint the camp badge shows and tells listeners after each pick. The constructor
 * hooks Refresh to player and camp events, and Refresh stores what Evaluate returns before raising
 * the change event. Evaluate reads models and settings without changing them.
 */
#include "gamestate/services/GameNotificationManager.h"

#include <stdexcept>

#include "frame/AppContext.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/definitions/ValueParsers.h"

namespace {

// The settings are read afresh on every evaluation.
std::int32_t setting(const char* key) {
    return Definition::Values::ParseInt(Commands::CurrentDefinitions().GetConfigDefinition(key).Value);
}

}  // namespace

GameNotificationManager::GameNotificationManager() {
    Models& models = Commands::CurrentModels();
    _models = AppContext::Models;
    auto& player = models.PlayerModel->Events;
    player.OnHappenedEventsChanged.Add(this, [this] { OnChange(); });
    player.OnInventoryMaterialsChanged.Add(this, [this](const auto&) { Refresh(); });
    auto& camp = models.CampModel->Events;
    camp.OnSpiritSlotBought.Add(this, [this] { OnChange(); });
    camp.OnSpiritChanged.Add(this, [this] { OnChange(); });
    Refresh();
}

// The handlers capture this, so they must be removed before the object goes while the models live
// on.
GameNotificationManager::~GameNotificationManager() {
    auto models = _models.lock();
    if (!models) return;
    models->PlayerModel->Events.OnHappenedEventsChanged.RemoveOwner(this);
    models->PlayerModel->Events.OnInventoryMaterialsChanged.RemoveOwner(this);
    models->CampModel->Events.OnSpiritSlotBought.RemoveOwner(this);
    models->CampModel->Events.OnSpiritChanged.RemoveOwner(this);
}

void GameNotificationManager::Refresh() {
    // Stored before the event is raised, so a listener that asks for the active type gets the new
    // one.
    _active = Evaluate();
    OnGameNotificationChanged.Raise();
}

// The order of the checks is the priority: the first that holds wins, and moving one changes which
// badge the player sees.
GameNotificationType GameNotificationManager::Evaluate() const {
    Models& models = Commands::CurrentModels();
    const auto& player = *models.PlayerModel;
    const auto& camp = *models.CampModel;
    const auto& definitions = Commands::CurrentDefinitions();

    if (!player.IsHappenedEvent(HappenedEventId::OUT_OF_ENERGY)) return GameNotificationType::NONE;
    // The limit is inclusive: with a setting of 3 the hint still shows after 3 opened chests and
    // stops at 4.
    if (!player.GetChestsWhichICanOpen().empty() &&
        player.StatisticsChestOpenedCounter <= setting("game_notification_condition_chest_open_max"))
        return GameNotificationType::CHEST_OPEN;
    const auto& cards = definitions.GetCampSpiritSummoningCardsDefinition();
    if ((player.HasPlayerMaterials(cards.BasicPrice, true) || player.HasPlayerMaterials(cards.EpicPrice, true) ||
         player.HasPlayerMaterials(cards.GemPrice, true)) &&
        player.StatisticsSummonSpiritCounter <= setting("game_notification_condition_spirit_summon_max"))
        return GameNotificationType::SPIRIT_SUMMON;
    const double fame = player.GetFame();
    for (const auto* slot : definitions.GetSpiritSlotDefinitions()) {
        if (camp.IsSpiritSlotPurchased(slot->Id) || !player.HasPlayerMaterials(slot->Prices, true) ||
            fame < slot->FameToUnlock)
            continue;
        if (static_cast<std::int64_t>(camp.InventorySpirits.size()) <=
            setting("game_notification_condition_spirit_unlock_slot_max"))
            return GameNotificationType::SPIRIT_UNLOCK_SLOT;
        // The spirit limit does not depend on the slot, so once one buyable slot fails it, later
        // slots would fail too. Control goes on to the placement check.
        break;
    }
    if (camp.CanPlaceSpiritIntoSlot()) return GameNotificationType::SPIRIT_PLACEMENT;
    return GameNotificationType::NONE;
}
