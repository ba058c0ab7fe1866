#pragma once
// The commands that change the shop: adding a generated offer, buying one, marking one seen,
// and scheduling the special-offer popup after it closes.
#include <cstdint>
#include <memory>

#include "gamestate/models/shop/ShopOfferModel.h"

namespace Commands {
struct CommandContext;
}

namespace Commands::Shop {

// Each command also takes the context it works on first; without one it runs on
// CommandContext::Current().

// A special offer (category 1) added while the popup time is the maximum date sets it to now.
class ShopAddOfferCommand {
public:
    explicit ShopAddOfferCommand(std::shared_ptr<Model::Shop::ShopOfferModel> offerModel);
    ShopAddOfferCommand(const CommandContext& context, std::shared_ptr<Model::Shop::ShopOfferModel> offerModel);
};

// Pays the price and adds the reward when the player has the price; otherwise nothing.
// Expiry and the purchase limit are the shop popup's to test.
class ShopBuyCommand {
public:
    explicit ShopBuyCommand(Model::Shop::ShopOfferModel& offer);
    ShopBuyCommand(const CommandContext& context, Model::Shop::ShopOfferModel& offer);
};

class ShopMarkOfferSeenCommand {
public:
    explicit ShopMarkOfferSeenCommand(Model::Shop::ShopOfferModel& offer);
    // The offer is all it changes: it runs without models too.
    ShopMarkOfferSeenCommand(const CommandContext& context, Model::Shop::ShopOfferModel& offer);
};

class SpecialOfferPopupClosedCommand {
public:
    enum class Purchased : std::int32_t { No = 0, Yes = 1 };

    // Throws std::out_of_range for a value of `purchased` that is neither.
    SpecialOfferPopupClosedCommand(const Model::Shop::ShopOfferModel& shopOfferModel, Purchased purchased);
    SpecialOfferPopupClosedCommand(const CommandContext& context, const Model::Shop::ShopOfferModel& shopOfferModel,
                                   Purchased purchased);

    // The next time the popup may open, from the offer's life and the two settings' minutes.
    static DateTime NextPopupTime(const ShopOfferSession& offer, Purchased purchased, const DateTime& now,
                                  std::int32_t repeatMinutes, std::int32_t afterPurchaseMinutes);
};

}  // namespace Commands::Shop
