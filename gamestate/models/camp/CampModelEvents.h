/*
 * Gathers the camp's change notifications in one object that the camp model owns and hands to
 * listeners. Events without a record only say that something changed, so a handler reads the new
 * state back from the model.
 */
#pragma once
// The camp model's change callbacks, raised synchronously right after each change.
#include <cstdint>

#include "engine/Event.h"

namespace Model::Camp {

struct CampTrailerChargeChangedEvent {
    std::int32_t TrailerId = 0;
};

// `Level` travels with the id, so a handler needs no lookup to learn the level.
struct CampTrailerLevelUpEvent {
    std::int32_t Id = 0;
    std::int32_t Level = 0;
};

class CampModelEvents {
public:
    Engine::Event<> OnCampLevelUp;
    Engine::Event<> OnSignChargeChanged;
    Engine::Event<> OnMuseumArtifactsChanged;
    Engine::Event<> OnMuseumChargeChanged;
    Engine::Event<const CampTrailerChargeChangedEvent&> OnTrailerChargeChanged;
    Engine::Event<const CampTrailerLevelUpEvent&> OnTrailerLevelUp;
    Engine::Event<> OnTrailerDecorationPlaced;
    Engine::Event<> OnTrailerDecorationBought;
    Engine::Event<> OnTrailerNpcAdded;
    Engine::Event<> OnTrailerNpcMoved;
    Engine::Event<> OnSpiritSlotBought;
    Engine::Event<> OnSpiritChanged;
    Engine::Event<> OnEnergyCapacityMaxChanged;
};

}  // namespace Model::Camp
