/*
 * Gives each kind of player change its own event, so a listener subscribes only to what concerns
 * it. The energy and inventory events carry a payload; the others pass nothing, so a handler has
 * to read the new state itself.
 */
#pragma once
// The player model's change events, raised synchronously right after each change.
#include "engine/Event.h"
#include "gamestate/models/player/InventoryData.h"

namespace Model::Player {

class PlayerModelEvents {
public:
    Engine::Event<> OnXpChanged;
    Engine::Event<> OnFameChanged;
    Engine::Event<const EnergyChangedEvent&> OnEnergyChanged;
    Engine::Event<> OnMansionXpChanged;
    Engine::Event<> OnPlayerLevelUp;
    Engine::Event<> OnStatisticsDigTileCounterChanged;
    Engine::Event<const InventoryMaterialsChangedEvent&> OnInventoryMaterialsChanged;
    Engine::Event<> OnQuestSeen;
    Engine::Event<> OnLocationSeen;
    Engine::Event<> OnHappenedEventsChanged;
    Engine::Event<> OnDailyPuzzleSeen;
};

}  // namespace Model::Player
