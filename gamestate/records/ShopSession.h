#pragma once
// The saved shop: the generated offers (shared with the shop model) and the special-offer timer.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "frame/Utils/DateTime.h"
#include "gamestate/definitions/MaterialTypes.h"

struct ShopOfferSession {
    std::int32_t DefinitionId = 0;
    DateTime GeneratedAt;
    DateTime ExpireAt;
    std::optional<std::vector<Definition::MaterialPair>> Reward;
    std::int32_t BoughtCount = 0;
    bool Seen = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("DefinitionId", s.DefinitionId);
        v("GeneratedAt", s.GeneratedAt);
        v("ExpireAt", s.ExpireAt);
        v("Reward", s.Reward);
        v("BoughtCount", s.BoughtCount);
        v("Seen", s.Seen);
    }
};

class ShopSession {
public:
    std::vector<std::shared_ptr<ShopOfferSession>> Offers;
    DateTime NextSpecialOfferPopupAt = DateTime::MinValue();

    // Nothing to set up for a new game.
    void FillWithDefault() {}

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Offers", s.Offers);
        v("NextSpecialOfferPopupAt", s.NextSpecialOfferPopupAt);
    }
};
