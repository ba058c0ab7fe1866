#include "actors/ActorsUi.h"

#include "frame/DebugLog.h"
#include "gamestate/definitions/Definitions.h"

namespace Game::Level::Actors {

namespace {

// The two popups are not built yet, so their openings are logged; without the marker layers
// no text or marker shows.
class NoActorsUi : public IActorsUi {
public:
    void OpenOutOfEnergyPopup() override { DebugLog::Log("DEBUG - UI - No popup for OutOfEnergyPopup", false); }
    void OpenChestFoundPopup(const Definition::Camp::CampChestDefinition& chest, bool) override {
        DebugLog::Log("DEBUG - UI - No popup for ChestFoundPopupBehaviour (chest " + std::to_string(chest.Id) + ")",
                      false);
    }
    void ShowNotificationText(const Engine::Vector3&, const std::string&) override {}
    void ShowSpecialMaterialRequiredMarker(const Engine::Vector3&, std::int32_t) override {}
};

}  // namespace

IActorsUi& IActorsUi::NullService() {
    static NoActorsUi none;
    return none;
}

}  // namespace Game::Level::Actors
