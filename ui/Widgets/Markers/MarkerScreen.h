#pragma once
// The overlay layer of the short-lived markers drawn over the game world. Game code never
// holds it: it calls the static factories, which copy a template onto the layer and start
// the marker. Without the layer the factories make nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/scene/AssetRef.h"
#include "ui/Screens/ScreenBehaviour.h"

namespace Engine {
class RectTransform;
}

namespace UI::Widgets::Markers {

class LootMarkerBehaviour;
class NotificationTextIngameMarkerBehaviour;
class NotificationTextMarkerBehaviour;
class SavingIndicatorMarkerBehaviour;
class SpeciaMaterialRequiredMarkerBehaviour;

class MarkerScreen : public Screens::ScreenBehaviour {
public:
    // Where special loot gathers on screen.
    Engine::Handle<Engine::RectTransform> SpecialLootRectangle;
    Engine::TemplateRef LootMarkerTemplate;
    Engine::TemplateRef SpecialMaterialRequiredMarkerTemplate;
    Engine::TemplateRef NotificationTextMarker;
    Engine::TemplateRef NotificationTextIngameMarker;
    Engine::Handle<SavingIndicatorMarkerBehaviour> SavingGameIndicator;
    Engine::Handle<Engine::GameObject> DeveloperModeLabel;

    // Given by the screen manager that collected the layer, which sits above it: takes
    // SpecialLootRectangle each time the layer opens.
    std::function<void(const Engine::Handle<Engine::RectTransform>&)> HandOverSpecialLootArea;

    void OnOpenScreen(const std::shared_ptr<Popups::PopupConfig>& config) override;

    // None for an amount of 0 or a material hidden from players.
    static LootMarkerBehaviour* CreateLootMarkerWorld(Engine::Vector3 worldPosition, float delay, std::int32_t materialId,
                                                      std::int32_t amount, bool isFloatingOnScreen, bool isScalingByZoom);
    static LootMarkerBehaviour* CreateLootMarkerScreen(Engine::Vector3 screenPosition, float delay, std::int32_t materialId,
                                                       std::int32_t amount, bool isFloatingOnScreen, bool isScalingByZoom);
    static SpeciaMaterialRequiredMarkerBehaviour* CreateSpecialMaterialRequiredMarker(Engine::Vector3 worldPosition,
                                                                                      std::int32_t materialId);
    static NotificationTextIngameMarkerBehaviour* CreateNotificationTextIngameMarkerMarker(Engine::Vector3 worldPosition,
                                                                                          const std::string& text);
    static NotificationTextMarkerBehaviour* CreateNotificationTextMarkerMarker(Engine::Vector3 screenPosition,
                                                                              const std::string& text);
    static NotificationTextMarkerBehaviour* CreateNotificationTextMarkerMarker(const Engine::RectTransform& rect,
                                                                              const std::string& text);
    // Developer mode only.
    static void ShowSavingIndicator();

    static MarkerScreen* Instance() { return _instance.Get(); }

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class T>
    static T* Copy(const Engine::TemplateRef& ref);
    static LootMarkerBehaviour* NewLootMarker(std::int32_t materialId, std::int32_t amount);

    static inline Engine::Handle<MarkerScreen> _instance;
};

}  // namespace UI::Widgets::Markers
