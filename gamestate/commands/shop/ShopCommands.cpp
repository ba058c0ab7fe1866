/*
 * Adds, sells and marks shop offers, and plans when the special offer popup may open next. The
 * shop model holds that one time: adding a special offer starts it when none is planned, and
 * closing the popup replaces it. The new time comes from the offer's lifetime, two settings in
 * minutes and the server time.
 */
#include "gamestate/commands/shop/ShopCommands.h"

#include <stdexcept>

#include "frame/DebugLog.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/definitions/ValueParsers.h"
#include "gamestate/models/ModelDates.h"

namespace Commands::Shop {

namespace {

// Only offers of this category have a say in the popup time.
constexpr std::int32_t SPECIAL_OFFER_CATEGORY = 1;

// A setting's whole minutes; anything else counts as −1 minute.
std::int32_t minutesSetting(const Definition::Definitions& definitions, const char* key) {
    const auto& setting = definitions.GetConfigDefinition(key);
    std::int32_t minutes = 0;
    // With -1 the computed time lies one minute before the given one, so it is already past.
    if (!Definition::Values::TryParseInt(setting.Value, minutes)) return -1;
    return minutes;
}

DateTime plusMinutes(const DateTime& time, std::int32_t minutes) {
    // Widened to double before the multiplication: 40,000,000 minutes are 2,400,000,000 seconds,
    // more than 32 bits hold.
    return ModelDates::AddSeconds(time, static_cast<double>(minutes) * 60.0);
}

// `generated` + life × percent ÷ 100 in whole ticks, truncated, without overflow.
DateTime pointOfLife(const DateTime& generated, const DateTime& expire, std::int64_t percent) {
    const std::int64_t life = expire.Ticks - generated.Ticks;
    // Dividing first keeps the product small, and the remainder is worked out apart so that it is
    // not lost. A life of 1,255 ticks at 90 percent gives 12 × 90 = 1,080 plus 55 × 90 / 100 = 49,
    // together 1,129.
    const std::int64_t part = life / 100 * percent + life % 100 * percent / 100;
    return ModelDates::AddTicks(generated, part);
}

}  // namespace

ShopAddOfferCommand::ShopAddOfferCommand(std::shared_ptr<Model::Shop::ShopOfferModel> offerModel)
    : ShopAddOfferCommand(CommandContext::Current(), std::move(offerModel)) {}

ShopAddOfferCommand::ShopAddOfferCommand(const CommandContext& context,
                                         std::shared_ptr<Model::Shop::ShopOfferModel> offerModel) {
    auto& shop = *context.models.ShopModel;
    // Read before the move below, which leaves offerModel empty.
    const bool special = offerModel->Definition->CategoryId == SPECIAL_OFFER_CATEGORY;
    shop.AddOffer(std::move(offerModel));
    // MaxValue means that no popup is planned. A time already set stays, so a further special
    // offer does not bring it forward.
    if (special && shop.NextSpecialOfferPopupAt == DateTime::MaxValue())
        shop.NextSpecialOfferPopupAt = context.serverTime;
}

ShopBuyCommand::ShopBuyCommand(Model::Shop::ShopOfferModel& offer)
    : ShopBuyCommand(CommandContext::Current(), offer) {}

ShopBuyCommand::ShopBuyCommand(const CommandContext& context, Model::Shop::ShopOfferModel& offer) {
    DebugLog::Log("DEBUG - COMMAND - ShopBuyCommand");
    auto& player = *context.models.PlayerModel;
    // The whole price is checked before the first material is taken. A purchase that fails here
    // ends silently, and the caller can tell by the unchanged BoughtCount.
    if (!player.HasPlayerMaterials(offer.Definition->Price, true)) return;
    for (const auto& pair : offer.Definition->Price) player.AddMaterialToInventory(pair.Id, -pair.Amount, true, true);
    if (offer.Session->Reward)
        for (const auto& pair : *offer.Session->Reward) player.AddMaterialToInventory(pair.Id, pair.Amount, true, true);
    // Counted last, once the price and any reward are booked.
    offer.Session->BoughtCount += 1;
}

ShopMarkOfferSeenCommand::ShopMarkOfferSeenCommand(Model::Shop::ShopOfferModel& offer) {
    DebugLog::Log("DEBUG - COMMAND - ShopMarkOfferSeenCommand");
    offer.MarkAsSeen();
}

// The context goes unused, because marking touches nothing but the offer.
ShopMarkOfferSeenCommand::ShopMarkOfferSeenCommand(const CommandContext&, Model::Shop::ShopOfferModel& offer)
    : ShopMarkOfferSeenCommand(offer) {}

DateTime SpecialOfferPopupClosedCommand::NextPopupTime(const ShopOfferSession& offer, Purchased purchased,
                                                       const DateTime& now, std::int32_t repeatMinutes,
                                                       std::int32_t afterPurchaseMinutes) {
    switch (purchased) {
        case Purchased::Yes: {
            DateTime next = plusMinutes(now, afterPurchaseMinutes);
            // The later of the two times: for an offer expiring at minute 100, a purchase at 20
            // with a wait of 30 gives 100, and a wait of 120 gives 140.
            return next < offer.ExpireAt ? offer.ExpireAt : next;
        }
        case Purchased::No: {
            const DateTime r = plusMinutes(now, repeatMinutes);
            const DateTime p50 = pointOfLife(offer.GeneratedAt, offer.ExpireAt, 50);
            const DateTime p90 = pointOfLife(offer.GeneratedAt, offer.ExpireAt, 90);
            // Up to half of the offer's life the popup waits for the halfway point, or longer if
            // the repeat wait ends later. With a life from minute 0 to 100 and a wait of 10,
            // closing at 20 gives 50 and closing at 45 gives 55.
            if (!(p50 < now)) return p50 < r ? r : p50;
            // In the second half the next point is 90 percent, provided the repeat wait is over by
            // then: closing at 60 gives 90.
            if (!(p90 < now) && !(p90 < r)) return p90;
            // Otherwise the offer's end is the earliest time: closing at 85 gives 100, since the
            // wait ends at 95, and closing at 95 gives 105.
            return offer.ExpireAt < r ? r : offer.ExpireAt;
        }
    }
    throw std::out_of_range("purchased");
}

SpecialOfferPopupClosedCommand::SpecialOfferPopupClosedCommand(const Model::Shop::ShopOfferModel& shopOfferModel,
                                                               Purchased purchased)
    : SpecialOfferPopupClosedCommand(CommandContext::Current(), shopOfferModel, purchased) {}

SpecialOfferPopupClosedCommand::SpecialOfferPopupClosedCommand(const CommandContext& context,
                                                               const Model::Shop::ShopOfferModel& shopOfferModel,
                                                               Purchased purchased) {
    // Checked before the settings are read. The throw in NextPopupTime covers callers that use it
    // directly.
    if (purchased != Purchased::Yes && purchased != Purchased::No) throw std::out_of_range("purchased");
    // Both settings are read in either case; NextPopupTime uses the one that fits the answer.
    const std::int32_t repeat = minutesSetting(context.definitions, "special_offer_popup_repeat_minutes");
    const std::int32_t afterPurchase =
        minutesSetting(context.definitions, "special_offer_popup_show_after_purchase_minutes");
    const DateTime next = NextPopupTime(*shopOfferModel.Session, purchased, context.serverTime, repeat, afterPurchase);
    context.models.ShopModel->SetNextSpecialOfferPopupTime(next);
}

}  // namespace Commands::Shop
