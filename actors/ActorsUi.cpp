#include "actors/ActorsUi.h"

#include "frame/DebugLog.h"
#include "gamestate/definitions/Definitions.h"

namespace Game::Level::Actors {

namespace {

class LoggingActorsUi : public IActorsUi {
public:
    void OpenOutOfEnergyPopup() override { DebugLog::Log("DEBUG - UI - No popup for OutOfEnergyPopup", false); }
    void OpenChestFoundPopup(const Definition::Camp::CampChestDefinition&, bool) override {
        DebugLog::Log("DEBUG - UI - No popup for ChestFoundPopupBehaviour", false);
    }
    void ShowNotificationText(const Engine::Vector3&, const std::string& text) override {
        DebugLog::Log("DEBUG - UI - Notification text: " + text, false);
    }
    void ShowSpecialMaterialRequiredMarker(const Engine::Vector3&, std::int32_t materialId) override {
        DebugLog::Log("DEBUG - UI - Required material marker: " + std::to_string(materialId), false);
    }
};

LoggingActorsUi standIn;
IActorsUi* installed = nullptr;

}  // namespace

IActorsUi& ActorsUi() { return installed ? *installed : standIn; }
void SetActorsUi(IActorsUi* ui) { installed = ui; }

}  // namespace Game::Level::Actors
