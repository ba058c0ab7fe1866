#pragma once
// What a purchase gave, shown to the player.
#include <string>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"

namespace UI::Popups::Shop {

class PaymentManager {
public:
    // A warning popup listing every reward, also those normally kept off screen.
    static void ShowRewardPopup(const std::string& title, const std::string& message,
                                const std::vector<Definition::MaterialPair>& rewards);
};

}  // namespace UI::Popups::Shop
