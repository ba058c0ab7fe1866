/*
 * Creates the four services and passes each frame's tick on to them in a fixed order, charges
 * before the autosave.
 */
#include "gamestate/services/Services.h"

Services::Services()
    : CampCharges(std::make_unique<CampChargesService>()),
      Autosave(std::make_unique<AutosaveService>()),
      CampSpiritsCharge(std::make_unique<CampSpiritsChargeService>()),
      Shop(std::make_unique<ShopService>()) {}

void Services::Update() {
    CampCharges->Update();
    Autosave->Update();
    CampSpiritsCharge->Update();
    Shop->Update();
}
