/*
 * Keeps one live layer in a static handle and builds world markers as children of it. Awake fills
 * the handle, and each static factory reads it, copies its template under the layer's transform,
 * initialises the behaviour on the copy and returns that. Callers therefore need no reference to
 * the layer, but they must cope with null, which they get before Awake has run and after
 * OnDestroy.
 */
#include "ui/Screens/MarkerBottomScreen.h"

#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "ui/Widgets/Markers/CampComponentMarkerBehaviour.h"
#include "ui/Widgets/Markers/LaserRotateMarkerBehaviour.h"
#include "ui/Widgets/Markers/SpeechBubbleMarkerBehaviour.h"
#include "ui/Widgets/Markers/TutorialArrowMarkerBehaviour.h"

namespace UI::Screens {

void MarkerBottomScreen::Awake() {
    // The factories return null until this is set, so no marker can be made before the layer
    // wakes.
    _instance = this;
    // An empty template is only logged here. The layer goes on working, and the factory concerned
    // tests its template again and returns null.
    if (TutorialArrowMarker.Empty() || SpeechBubbleMarker.Empty())
        Engine::Log::Error("You are missing references in some Marker's prefabs!");
}

void MarkerBottomScreen::OnDestroy() {
    // The handle is cleared only while it still points here, so destroying an older layer does not
    // cut off a newer one that has taken its place.
    if (_instance.Get() == this) _instance.Reset();
}

Widgets::Markers::TutorialArrowMarkerBehaviour* MarkerBottomScreen::CreateTutorialArrowMarker(Engine::Vector3 worldPosition,
                                                                                           Engine::Transform* target) {
    MarkerBottomScreen* layer = _instance.Get();
    if (layer == nullptr || layer->TutorialArrowMarker.Empty()) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(layer->TutorialArrowMarker, layer->transform());
    auto* marker = copy ? copy->GetComponent<Widgets::Markers::TutorialArrowMarkerBehaviour>() : nullptr;
    // Init runs before the pointer is handed out, so the caller gets a marker that already has its
    // point and target.
    if (marker) marker->Init(worldPosition, target);
    return marker;
}

Widgets::Markers::LaserRotateMarkerBehaviour* MarkerBottomScreen::CreateLaserRotateMarker(Engine::Transform* transformPosition) {
    MarkerBottomScreen* layer = _instance.Get();
    if (layer == nullptr || layer->LaserRotateMarker.Empty()) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(layer->LaserRotateMarker, layer->transform());
    auto* marker = copy ? copy->GetComponent<Widgets::Markers::LaserRotateMarkerBehaviour>() : nullptr;
    if (marker) {
        marker->Init(transformPosition);
    } else if (copy) {
        // A copy without the behaviour could not be returned to anyone who might remove it, so it
        // is destroyed and the caller gets null.
        Engine::Destroy(copy);
    }
    return marker;
}

namespace {

// Shared by both speech bubble factories, which differ only in their Init call. The layer comes in
// as an argument because a free function cannot read the private `_instance`; null is accepted and
// gives null back.
Widgets::Markers::SpeechBubbleMarkerBehaviour* NewSpeechBubble(MarkerBottomScreen* layer) {
    if (layer == nullptr || layer->SpeechBubbleMarker.Empty()) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(layer->SpeechBubbleMarker, layer->transform());
    return copy ? copy->GetComponent<Widgets::Markers::SpeechBubbleMarkerBehaviour>() : nullptr;
}

}  // namespace

Widgets::Markers::SpeechBubbleMarkerBehaviour* MarkerBottomScreen::CreateSpeechBubbleMarker(
    Engine::Vector3 worldPosition, Engine::Vector3 worldOffset, std::vector<Widgets::Markers::SpeechBubblePage> textData,
    bool isPermanent) {
    auto* marker = NewSpeechBubble(_instance.Get());
    // Without a marker the pages are simply dropped and null is returned.
    if (marker) marker->Init(worldPosition, worldOffset, std::move(textData), isPermanent);
    return marker;
}

Widgets::Markers::SpeechBubbleMarkerBehaviour* MarkerBottomScreen::CreateSpeechBubbleMarker(
    Engine::Vector3 worldPosition, Engine::Vector3 worldOffset, Engine::SpritePtr sprite, bool isPermanent,
    std::function<void()> onClick) {
    auto* marker = NewSpeechBubble(_instance.Get());
    // When no bubble could be made, `onClick` is discarded without being run.
    if (marker) marker->Init(worldPosition, worldOffset, std::move(sprite), isPermanent, std::move(onClick));
    return marker;
}

Widgets::Markers::CampComponentMarkerBehaviour* MarkerBottomScreen::CreateCampComponentMarker(Engine::Vector3 worldPosition) {
    MarkerBottomScreen* layer = _instance.Get();
    if (layer == nullptr || layer->CampComponentMarker.Empty()) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(layer->CampComponentMarker, layer->transform());
    auto* marker = copy ? copy->GetComponent<Widgets::Markers::CampComponentMarkerBehaviour>() : nullptr;
    if (marker) {
        marker->Init(worldPosition);
    } else if (copy) {
        // As with the laser-rotate marker, a copy that lacks its behaviour is removed instead of
        // being left under the layer.
        Engine::Destroy(copy);
    }
    return marker;
}

void MarkerBottomScreen::RegisterType() {
    // A template added to the class needs its own entry in this list, as the four present ones
    // have.
    ENGINE_REGISTER_DERIVED_COMPONENT(MarkerBottomScreen, ScreenBehaviour, "UI.Screens.MarkerBottomScreen",
                                      field("TutorialArrowMarker", &MarkerBottomScreen::TutorialArrowMarker),
                                      field("LaserRotateMarker", &MarkerBottomScreen::LaserRotateMarker),
                                      field("SpeechBubbleMarker", &MarkerBottomScreen::SpeechBubbleMarker),
                                      field("CampComponentMarker", &MarkerBottomScreen::CampComponentMarker));
}

}  // namespace UI::Screens
