/*
 * Creates markers for game code through static factories that reach the live layer by the static
 * _instance handle. Awake sets the handle and OnDestroy clears it, so outside that span the
 * factories return null. A factory copies its template under the layer's transform, takes the
 * marker component from the copy and starts it with Init before handing it back. Opening the layer
 * also switches the developer label and passes on the special loot area.
 */
#include "ui/Widgets/Markers/MarkerScreen.h"

#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "frame/Constants.h"
#include "ui/Widgets/Markers/LootMarkerBehaviour.h"
#include "ui/Widgets/Markers/NotificationTextIngameMarkerBehaviour.h"
#include "ui/Widgets/Markers/NotificationTextMarkerBehaviour.h"
#include "ui/Widgets/Markers/SavingIndicatorMarkerBehaviour.h"
#include "ui/Widgets/Markers/SpeciaMaterialRequiredMarkerBehaviour.h"

namespace UI::Widgets::Markers {

void MarkerScreen::Awake() {
    _instance = this;
    // A missing template is only logged and the layer keeps running; the factory that needs it
    // then returns null, because Copy refuses an empty reference.
    if (LootMarkerTemplate.Empty() || SpecialMaterialRequiredMarkerTemplate.Empty() || NotificationTextMarker.Empty() ||
        NotificationTextIngameMarker.Empty())
        Engine::Log::Error("You are missing references in some Marker's prefabs!");
}

void MarkerScreen::OnDestroy() {
    // Another layer may have taken over _instance in its own Awake. The comparison keeps the older
    // layer's destruction from clearing the newer one's handle.
    if (_instance.Get() == this) _instance.Reset();
}

void MarkerScreen::OnOpenScreen(const std::shared_ptr<Popups::PopupConfig>& config) {
    ScreenBehaviour::OnOpenScreen(config);
    if (Engine::GameObject* label = DeveloperModeLabel.Get()) label->SetActive(Constants::DEVELOPER_MODE);
    // Calling an empty std::function throws, hence the test. A callback assigned after the layer
    // has opened gets the area only at the next opening.
    if (HandOverSpecialLootArea) HandOverSpecialLootArea(SpecialLootRectangle);
}

// T is the marker component expected on the template's object. The result is null without a layer,
// with an empty reference or when instantiation yields nothing, so callers test it before Init.
template <class T>
T* MarkerScreen::Copy(const Engine::TemplateRef& ref) {
    MarkerScreen* layer = _instance.Get();
    if (layer == nullptr || ref.Empty()) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(ref, layer->transform());
    return copy ? copy->GetComponent<T>() : nullptr;
}

LootMarkerBehaviour* MarkerScreen::NewLootMarker(std::int32_t materialId, std::int32_t amount) {
    // Tested before anything is copied, so refused loot leaves no object behind. Only an amount of
    // exactly 0 is refused here; a negative one passes.
    if (amount == 0 || !Constants::CanShowMaterial(materialId)) return nullptr;
    // Without a layer an empty reference takes the template's place, so _instance is not
    // dereferenced and Copy returns null. The other factories use the same pattern.
    return Copy<LootMarkerBehaviour>(_instance ? _instance->LootMarkerTemplate : Engine::TemplateRef{});
}

LootMarkerBehaviour* MarkerScreen::CreateLootMarkerWorld(Engine::Vector3 worldPosition, float delay, std::int32_t materialId,
                                                         std::int32_t amount, bool isFloatingOnScreen, bool isScalingByZoom) {
    LootMarkerBehaviour* marker = NewLootMarker(materialId, amount);
    if (marker == nullptr) return nullptr;
    marker->InitWorldPosition(worldPosition);
    marker->Init(delay, materialId, amount, isFloatingOnScreen, isScalingByZoom);
    return marker;
}

// Differs from the world variant only in the position call, which takes a screen point; the filter
// and the Init arguments are the same.
LootMarkerBehaviour* MarkerScreen::CreateLootMarkerScreen(Engine::Vector3 screenPosition, float delay, std::int32_t materialId,
                                                          std::int32_t amount, bool isFloatingOnScreen, bool isScalingByZoom) {
    LootMarkerBehaviour* marker = NewLootMarker(materialId, amount);
    if (marker == nullptr) return nullptr;
    marker->InitScreenPosition(screenPosition);
    marker->Init(delay, materialId, amount, isFloatingOnScreen, isScalingByZoom);
    return marker;
}

SpeciaMaterialRequiredMarkerBehaviour* MarkerScreen::CreateSpecialMaterialRequiredMarker(Engine::Vector3 worldPosition,
                                                                                         std::int32_t materialId) {
    auto* marker = Copy<SpeciaMaterialRequiredMarkerBehaviour>(
        _instance ? _instance->SpecialMaterialRequiredMarkerTemplate : Engine::TemplateRef{});
    if (marker) marker->Init(worldPosition, materialId);
    return marker;
}

// The marker's Init destroys the previous in-level notice, so a second call replaces the text
// instead of adding one.
NotificationTextIngameMarkerBehaviour* MarkerScreen::CreateNotificationTextIngameMarkerMarker(Engine::Vector3 worldPosition,
                                                                                             const std::string& text) {
    auto* marker =
        Copy<NotificationTextIngameMarkerBehaviour>(_instance ? _instance->NotificationTextIngameMarker : Engine::TemplateRef{});
    if (marker) marker->Init(worldPosition, text);
    return marker;
}

NotificationTextMarkerBehaviour* MarkerScreen::CreateNotificationTextMarkerMarker(Engine::Vector3 screenPosition,
                                                                                 const std::string& text) {
    auto* marker = Copy<NotificationTextMarkerBehaviour>(_instance ? _instance->NotificationTextMarker : Engine::TemplateRef{});
    if (marker) marker->Init(screenPosition, text);
    return marker;
}

// Places the text by the rect's position at the time of the call; the marker does not follow the
// rect if it moves later.
NotificationTextMarkerBehaviour* MarkerScreen::CreateNotificationTextMarkerMarker(const Engine::RectTransform& rect,
                                                                                 const std::string& text) {
    auto* marker = Copy<NotificationTextMarkerBehaviour>(_instance ? _instance->NotificationTextMarker : Engine::TemplateRef{});
    if (marker) marker->Init(rect, text);
    return marker;
}

// Restarts the one indicator the layer already holds instead of copying a template, so saves in
// quick succession share it and each sets its time back to full.
void MarkerScreen::ShowSavingIndicator() {
    if (!Constants::DEVELOPER_MODE) return;
    if (MarkerScreen* layer = _instance.Get(); layer && layer->SavingGameIndicator) layer->SavingGameIndicator->Init();
}

void MarkerScreen::RegisterType() {
    // HandOverSpecialLootArea is not among the registered fields; it has to be assigned from code.
    ENGINE_REGISTER_DERIVED_COMPONENT(
        MarkerScreen, UI::Screens::ScreenBehaviour, "UI.Widgets.Markers.MarkerScreen",
        field("SpecialLootRectangle", &MarkerScreen::SpecialLootRectangle),
        field("LootMarkerTemplate", &MarkerScreen::LootMarkerTemplate),
        field("SpecialMaterialRequiredMarkerTemplate", &MarkerScreen::SpecialMaterialRequiredMarkerTemplate),
        field("NotificationTextMarker", &MarkerScreen::NotificationTextMarker),
        field("NotificationTextIngameMarker", &MarkerScreen::NotificationTextIngameMarker),
        field("SavingGameIndicator", &MarkerScreen::SavingGameIndicator),
        field("DeveloperModeLabel", &MarkerScreen::DeveloperModeLabel));
}

}  // namespace UI::Widgets::Markers
