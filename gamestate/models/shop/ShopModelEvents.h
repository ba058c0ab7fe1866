/*
 * Carries shop changes to subscribers: ShopModel raises additions and removals, and an offer
 * raises its own change when marked as seen.
 */
#pragma once
// The shop model's change callbacks.
#include "engine/Event.h"

namespace Model::Shop {

class ShopOfferModel;

struct ShopOfferEvent {
    ShopOfferModel* Offer = nullptr;
};

class ShopModelEvents {
public:
    Engine::Event<const ShopOfferEvent&> OnOfferAdded;
    Engine::Event<const ShopOfferEvent&> OnOfferRemoved;
    Engine::Event<const ShopOfferEvent&> OnOfferChanged;
};

}  // namespace Model::Shop
