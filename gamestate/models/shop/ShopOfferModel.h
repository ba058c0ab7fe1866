#pragma once
// One generated shop offer: its saved record (the very object the shop record holds) and the
// offer definition it was made from.
#include <memory>
#include <string>

#include "gamestate/definitions/shop/ShopDefinitions.h"
#include "gamestate/records/ShopSession.h"

namespace Model::Shop {

class ShopModelEvents;

class ShopOfferModel {
public:
    // `definition` and `events` must outlive the offer.
    ShopOfferModel(std::shared_ptr<ShopOfferSession> session, const ::Definition::Shop::OfferDefinition& definition,
                   ShopModelEvents& events);

    bool IsSeen() const { return Session->Seen; }
    bool IsForFree() const;
    bool IsForVideoReward() const;
    bool IsSoldOut() const;
    // Still valid at the exact expiry instant.
    bool IsExpired(const DateTime& serverTime) const { return serverTime > Session->ExpireAt; }
    void MarkAsSeen();
    // "ShopOfferSession: DefinitionId=…, GeneratedAt=…, ExpireAt=…, BoughtCount=…, Seen=…, Reward=…"
    std::string ToString() const;

    std::shared_ptr<ShopOfferSession> Session;
    const ::Definition::Shop::OfferDefinition* Definition;

private:
    ShopModelEvents* _events;
};

}  // namespace Model::Shop
