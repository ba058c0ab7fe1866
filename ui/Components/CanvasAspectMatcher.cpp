/*
 * Compares the screen's aspect ratio with the canvas's reference ratio once, in Awake, and writes
 * the result to the canvas, so a later change of screen size is not picked up here.
 */
#include "ui/Components/CanvasAspectMatcher.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Canvas.h"

namespace UI::Components {

float CanvasAspectMatcher::MatchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight) {
    // A 2400x1080 screen (2.22) against a 1920x1080 reference (1.78) gives 1; equal ratios give 0.
    return screenWidth / screenHeight > referenceWidth / referenceHeight ? 1.0f : 0.0f;
}

void CanvasAspectMatcher::Awake() {
    auto* canvas = gameObject()->GetComponent<Engine::Canvas>();
    if (canvas == nullptr) return;
    canvas->matchWidthOrHeight =
        MatchFor(static_cast<float>(Engine::Device::ScreenWidth()), static_cast<float>(Engine::Device::ScreenHeight()),
                 canvas->referenceResolution.x, canvas->referenceResolution.y);
}

void CanvasAspectMatcher::RegisterType() {
    ENGINE_REGISTER_COMPONENT(CanvasAspectMatcher, "UI.Components.CanvasAspectMatcher");
}

}  // namespace UI::Components
