/*
 * Floats a material icon in its bubble upwards as both fade, then destroys the object. The icon's
 * alpha is the only progress kept: RefreshPosition derives the height from it, and Update lowers
 * it after placing the marker.
 */
#include "ui/Widgets/Markers/SpeciaMaterialRequiredMarkerBehaviour.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "gamestate/services/AssetManager.h"

namespace UI::Widgets::Markers {

void SpeciaMaterialRequiredMarkerBehaviour::Init(Engine::Vector3 worldPosition, std::int32_t materialId) {
    _worldPosition = worldPosition;
    if (MaterialImage) MaterialImage->sprite = Managers::AssetManager::GetMaterialSprite(materialId);
    RefreshPosition();
}

void SpeciaMaterialRequiredMarkerBehaviour::RefreshPosition() {
    const float alpha = MaterialImage ? MaterialImage->color.a : 1.0f;
    // At alpha 0.8 the lift is 0.2 * 0.5 = 0.1 world units.
    _worldOffset = {0, (1.0f - alpha) * 0.5f, 0};
    RecalculatePosition();
}

void SpeciaMaterialRequiredMarkerBehaviour::Update() {
    RefreshPosition();
    // From full alpha, steps of 0.01 take about 100 frames, whatever their duration.
    const float alpha = (MaterialImage ? MaterialImage->color.a : 1.0f) - 0.01f;
    // White replaces any tint the images had; only the alpha varies.
    const Engine::Color colour{1, 1, 1, alpha};
    if (MaterialImage) MaterialImage->color = colour;
    if (BubbleImage) BubbleImage->color = colour;
    if (alpha <= 0.0f) Engine::Destroy(gameObject());
}

void SpeciaMaterialRequiredMarkerBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(SpeciaMaterialRequiredMarkerBehaviour, LevelMarkerBase,
                                      "UI.Widgets.Markers.SpeciaMaterialRequiredMarkerBehaviour",
                                      field("MaterialImage", &SpeciaMaterialRequiredMarkerBehaviour::MaterialImage),
                                      field("BubbleImage", &SpeciaMaterialRequiredMarkerBehaviour::BubbleImage));
}

}  // namespace UI::Widgets::Markers
