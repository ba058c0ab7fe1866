/*
 * Joins saved shop offers to their definitions, answers lookups over the resulting list and raises
 * events as offers are added, removed or marked as seen. Each offer model works directly on its
 * session object, so a change made through the model is at once a change of the record. The
 * model's own event object is handed to the offers it loads, which ties those offers to its
 * lifetime.
 */
#include "gamestate/models/shop/ShopModel.h"

#include <algorithm>
#include <string>

#include "frame/DebugLog.h"
#include "gamestate/definitions/DefinitionErrors.h"
#include "gamestate/models/ModelDates.h"

namespace Model::Shop {

using Definition::SpecialMaterialIdsEnum;
using Definition::ToId;

namespace {

// A marker price is exactly one entry of the given material with amount 0. A single FREE entry of
// amount 0 matches, while amount 1 or a second price entry does not.
bool isSinglePrice(const Definition::Shop::OfferDefinition& definition, SpecialMaterialIdsEnum material) {
    return definition.Price.size() == 1 && definition.Price[0].Id == ToId(material) && definition.Price[0].Amount == 0;
}

}  // namespace

ShopOfferModel::ShopOfferModel(std::shared_ptr<ShopOfferSession> session,
                               const ::Definition::Shop::OfferDefinition& definition, ShopModelEvents& events)
    : Session(std::move(session)), Definition(&definition), _events(&events) {}

bool ShopOfferModel::IsForFree() const { return isSinglePrice(*Definition, SpecialMaterialIdsEnum::FREE); }

bool ShopOfferModel::IsForVideoReward() const {
    return isSinglePrice(*Definition, SpecialMaterialIdsEnum::VIDEO_REWARD);
}

bool ShopOfferModel::IsSoldOut() const {
    // A PurchasableCount of zero or below means no limit. With a count of 3, an offer bought twice
    // is still available and one bought three times is sold out.
    return Definition->PurchasableCount > 0 && Session->BoughtCount >= Definition->PurchasableCount;
}

void ShopOfferModel::MarkAsSeen() {
    Session->Seen = true;
    // Raised after the flag is set, so listeners read the new state; marking an offer that was
    // already seen raises again.
    _events->OnOfferChanged.Raise(ShopOfferEvent{this});
}

std::string ShopOfferModel::ToString() const {
    std::string reward;
    // The reward list may be null, which leaves the text after "Reward=" empty.
    if (Session->Reward)
        for (const auto& pair : *Session->Reward) reward += pair.ToString();
    return "ShopOfferSession: DefinitionId=" + std::to_string(Session->DefinitionId) +
           ", GeneratedAt=" + Session->GeneratedAt.ToIsoString() + ", ExpireAt=" + Session->ExpireAt.ToIsoString() +
           ", BoughtCount=" + std::to_string(Session->BoughtCount) + ", Seen=" + (Session->Seen ? "True" : "False") +
           ", Reward=" + reward;
}

ShopModel::ShopModel(const ShopSession& session, const Definition::Definitions& definitions)
    : NextSpecialOfferPopupAt(session.NextSpecialOfferPopupAt) {
    for (const auto& offer : session.Offers) {
        if (!offer) {
            DebugLog::Log("DEBUG - SHOP - saved offer is empty and is left out", true);
            continue;
        }
        const Definition::Shop::OfferDefinition* definition = nullptr;
        // The lookup throws for an unknown id. Catching it inside the loop drops that one offer
        // and lets the rest load.
        try {
            definition = &definitions.GetOfferDefinition(offer->DefinitionId);
        } catch (const Definition::DefinitionNotFoundError&) {
            DebugLog::Log("DEBUG - SHOP - saved offer " + std::to_string(offer->DefinitionId) +
                              " has no offer definition and is left out",
                          true);
            continue;
        }
        // Loaded offers are listed without raising OnOfferAdded. Each keeps a pointer to this
        // model's Events, so an offer held elsewhere must not be marked as seen once the model is
        // gone.
        Offers.push_back(std::make_shared<ShopOfferModel>(offer, *definition, Events));
    }
}

bool ShopModel::HasNotSeenOffer() const {
    // An empty list gives false.
    return std::any_of(Offers.begin(), Offers.end(), [](const auto& offer) { return !offer->Session->Seen; });
}

ShopOfferModel* ShopModel::GetFirstOfferByCategory(std::int32_t category) const {
    for (const auto& offer : Offers)
        if (offer->Definition->CategoryId == category) return offer.get();
    return nullptr;
}

// When several offers share a definition, the earliest in the list is returned; null when there is
// none.
ShopOfferModel* ShopModel::FindOfferByDefinitionId(std::int32_t offerDefinitionId) const {
    for (const auto& offer : Offers)
        if (offer->Definition->Id == offerDefinitionId) return offer.get();
    return nullptr;
}

void ShopModel::AddOffer(std::shared_ptr<ShopOfferModel> offer) {
    // The pointer is taken before the move empties the parameter. The offer must not be null,
    // because the lookups dereference each entry unchecked.
    ShopOfferModel* added = offer.get();
    Offers.push_back(std::move(offer));
    Events.OnOfferAdded.Raise(ShopOfferEvent{added});
}

void ShopModel::RemoveOffer(const std::shared_ptr<ShopOfferModel>& offer) { RemoveOffer(offer.get()); }

void ShopModel::RemoveOffer(ShopOfferModel* offer) {
    // The listeners see the offer alive even when this list held its last reference.
    std::shared_ptr<ShopOfferModel> keep;
    // Matched by address, not by definition id, so a second offer of the same definition stays
    // listed.
    auto it = std::find_if(Offers.begin(), Offers.end(), [&](const auto& o) { return o.get() == offer; });
    if (it != Offers.end()) {
        keep = *it;
        Offers.erase(it);
    }
    Events.OnOfferRemoved.Raise(ShopOfferEvent{offer});
}

void ShopModel::MoveTimeForward(std::int32_t seconds) {
    bool anyClamped = false;
    auto shift = [&](DateTime& time) {
        bool clamped = false;
        // Time moves forward by pulling the stamps back: with 3600 seconds, an offer expiring at
        // 12:00 now expires at 11:00. The cast comes before the minus sign because the lowest
        // 32-bit value has no positive counterpart.
        time = ModelDates::AddSeconds(time, -static_cast<double>(seconds), &clamped);
        // Gathered over all the stamps so that one log line covers the whole shift.
        anyClamped = anyClamped || clamped;
    };
    for (const auto& offer : Offers) {
        shift(offer->Session->GeneratedAt);
        shift(offer->Session->ExpireAt);
    }
    if (NextSpecialOfferPopupAt != DateTime::MinValue()) shift(NextSpecialOfferPopupAt);
    if (anyClamped)
        DebugLog::Log("DEBUG - SHOP - time shift of " + std::to_string(seconds) +
                          " s stopped at the date range; offer times clamped",
                      true);
}

std::shared_ptr<ShopSession> ShopModel::Export() const {
    auto session = std::make_shared<ShopSession>();
    // The list is new but its entries are shared: an offer added later is absent from this export,
    // while marking a listed one as seen shows up in it.
    for (const auto& offer : Offers) session->Offers.push_back(offer->Session);
    session->NextSpecialOfferPopupAt = NextSpecialOfferPopupAt;
    return session;
}

}  // namespace Model::Shop
