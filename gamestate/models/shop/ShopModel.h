#pragma once
// The shop: the generated offers and the earliest time the special-offer popup may open again.
// The offers' records are shared with the shop record it was built from and with its export.
#include <cstdint>
#include <memory>
#include <vector>

#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/shop/ShopModelEvents.h"
#include "gamestate/models/shop/ShopOfferModel.h"
#include "gamestate/records/ShopSession.h"

namespace Model::Shop {

class IReadOnlyShopModel {
public:
    virtual ~IReadOnlyShopModel() = default;
    virtual bool HasNotSeenOffer() const = 0;
    // The first offer of that category in the list's current order; null when none.
    virtual ShopOfferModel* GetFirstOfferByCategory(std::int32_t category) const = 0;
};

class ShopModel : public IReadOnlyShopModel {
public:
    // `definitions` must outlive the model. A saved offer without an offer definition is
    // logged and left out.
    ShopModel(const ShopSession& session, const Definition::Definitions& definitions);
    ShopModel(const ShopModel&) = delete;
    ShopModel& operator=(const ShopModel&) = delete;

    bool HasNotSeenOffer() const override;
    ShopOfferModel* GetFirstOfferByCategory(std::int32_t category) const override;

    ShopOfferModel* FindOfferByDefinitionId(std::int32_t offerDefinitionId) const;
    void AddOffer(std::shared_ptr<ShopOfferModel> offer);
    // Raises the removal also when the offer was not listed.
    void RemoveOffer(const std::shared_ptr<ShopOfferModel>& offer);
    void RemoveOffer(ShopOfferModel* offer);
    void SetNextSpecialOfferPopupTime(const DateTime& time) { NextSpecialOfferPopupAt = time; }
    // Debug time shift; a minimum popup time stays where it is.
    void MoveTimeForward(std::int32_t seconds);
    std::shared_ptr<ShopSession> Export() const;

    ShopModelEvents& GetEvents() { return Events; }

    std::vector<std::shared_ptr<ShopOfferModel>> Offers;
    ShopModelEvents Events;
    DateTime NextSpecialOfferPopupAt = DateTime::MinValue();
};

}  // namespace Model::Shop
