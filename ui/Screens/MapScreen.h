#pragma once
// The overlay screen of the world map, opened by the map scene's manager once its animations
// are done: buttons to the camp, the current quest's location, the shop and the inventory, and
// a panel of items (running daily puzzles, then unlocked questlines).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Button;
}

namespace UI::Widgets::Hud {
class PlayerInfoPanelBehaviour;
}

namespace UI::Screens {

class MapItemBehaviour;

class MapScreenConfig : public Popups::PopupConfig {
public:
    // The map scene's answers, handed to the questline items: the X of a location's map
    // object (none without one) and the camera flight to an X.
    std::function<std::optional<float>(int locationId)> MapObjectPositionX;
    std::function<void(float x)> AnimateCameraToX;
};

class MapScreen : public Popups::PopupBase {
public:
    MapScreen() { _isPopup = false; }

    Engine::Handle<Widgets::Hud::PlayerInfoPanelBehaviour> PlayerInfoPanel;
    Engine::Handle<Engine::Button> LastLocationButton, CampButton;
    Engine::Handle<Engine::GameObject> MapQuestlinePanelHolder;
    Engine::TemplateRef MapItemBehaviourTemplate;
    std::vector<Engine::Handle<Engine::GameObject>> HoldersToHideUI;
    Engine::Handle<Engine::Button> ShopButton, InventoryButton;
    Engine::Handle<Engine::GameObject> FullScreenRaycastBlocker;

    // Each does nothing when none is open.
    static void Close();
    static void ShowScreen(bool show);
    static void BlockUI(bool block);
    static bool IsOpened() { return static_cast<bool>(_instance); }
    static MapScreen* Opened() { return _instance.Get(); }

    // The items under the holder, in panel order.
    std::vector<MapItemBehaviour*> Items() const;

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<Popups::PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    MapItemBehaviour* CreateItem();

    static inline Engine::Handle<MapScreen> _instance;
    std::shared_ptr<MapScreenConfig> _config;
};

}  // namespace UI::Screens
