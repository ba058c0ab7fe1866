/*
 * Passes what the actors want shown on to the popup manager and the marker screens. The single
 * object behind the accessor holds no state, so requests may come in any order. A popup or marker
 * that cannot be had is no error here: the chest request is dropped, and the laser marker comes
 * back as null.
 */
#include "app/adapters/GameActorsUi.h"

#include <memory>

#include "frame/DebugLog.h"
#include "gamestate/definitions/Definitions.h"
#include "ui/Popups/ChestFoundPopup/ChestFoundPopupBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Shop/OutOfEnergyPopup.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/LaserRotateMarkerBehaviour.h"
#include "ui/Widgets/Markers/MarkerScreen.h"

namespace Game::Level::Actors {

namespace {

class MarkerLayerActorsUi : public IActorsUi {
public:
    void OpenOutOfEnergyPopup() override { UI::Popups::Shop::OutOfEnergyPopup::Open(); }
    void OpenChestFoundPopup(const Definition::Camp::CampChestDefinition& chest, bool randomlyGenerated) override {
        using UI::Popups::ChestFoundPopupBehaviour;
        // The config is built only once there is a popup to take it.
        if (auto* popup = UI::Popups::PopupManager::GetPopup<ChestFoundPopupBehaviour>())
            popup->Init(std::make_shared<UI::Popups::ChestFoundPopupConfig>(chest, randomlyGenerated));
    }
    void ShowNotificationText(const Engine::Vector3& worldPosition, const std::string& text) override {
        UI::Widgets::Markers::MarkerScreen::CreateNotificationTextIngameMarkerMarker(worldPosition, text);
    }
    void ShowSpecialMaterialRequiredMarker(const Engine::Vector3& worldPosition, std::int32_t materialId) override {
        UI::Widgets::Markers::MarkerScreen::CreateSpecialMaterialRequiredMarker(worldPosition, materialId);
    }
    Engine::GameObject* CreateLaserRotateMarker(Engine::Transform* piece) override {
        auto* marker = UI::Screens::MarkerBottomScreen::CreateLaserRotateMarker(piece);
        // Actors get the plain game object, so they need no user interface type; null tells them
        // that no marker was made.
        return marker ? marker->gameObject() : nullptr;
    }
};

}  // namespace

IActorsUi& GameActorsUi() {
    static MarkerLayerActorsUi ui;
    return ui;
}

}  // namespace Game::Level::Actors
