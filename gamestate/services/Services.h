#pragma once
// The game services the application object ticks once a frame, after it refreshed the server
// time: camp charges, autosave, spirit energy and shop offers, in that order.
#include <memory>

#include "gamestate/services/GameServices.h"

class Services {
public:
    Services();
    void Update();

    std::unique_ptr<CampChargesService> CampCharges;
    std::unique_ptr<AutosaveService> Autosave;
    std::unique_ptr<CampSpiritsChargeService> CampSpiritsCharge;
    std::unique_ptr<ShopService> Shop;
};
