#include "actors/ActorsUi.h"

#include "frame/DebugLog.h"
#include "gamestate/definitions/Definitions.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/LaserRotateMarkerBehaviour.h"
#include "ui/Widgets/Markers/MarkerScreen.h"

namespace Game::Level::Actors {

namespace {

// The texts and markers go to the marker layer; the two popups are not built yet, so their
// openings are logged.
class GameActorsUi : public IActorsUi {
public:
    void OpenOutOfEnergyPopup() override { DebugLog::Log("DEBUG - UI - No popup for OutOfEnergyPopup", false); }
    void OpenChestFoundPopup(const Definition::Camp::CampChestDefinition& chest, bool) override {
        DebugLog::Log("DEBUG - UI - No popup for ChestFoundPopupBehaviour (chest " + std::to_string(chest.Id) + ")",
                      false);
    }
    void ShowNotificationText(const Engine::Vector3& worldPosition, const std::string& text) override {
        UI::Widgets::Markers::MarkerScreen::CreateNotificationTextIngameMarkerMarker(worldPosition, text);
    }
    void ShowSpecialMaterialRequiredMarker(const Engine::Vector3& worldPosition, std::int32_t materialId) override {
        UI::Widgets::Markers::MarkerScreen::CreateSpecialMaterialRequiredMarker(worldPosition, materialId);
    }
    Engine::GameObject* CreateLaserRotateMarker(Engine::Transform* piece) override {
        auto* marker = UI::Screens::MarkerBottomScreen::CreateLaserRotateMarker(piece);
        return marker ? marker->gameObject() : nullptr;
    }
};

GameActorsUi gameUi;
IActorsUi* installed = nullptr;

}  // namespace

IActorsUi& ActorsUi() { return installed ? *installed : gameUi; }
void SetActorsUi(IActorsUi* ui) { installed = ui; }

}  // namespace Game::Level::Actors
