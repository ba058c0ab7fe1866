/*
 * Plays special loot as a chain in which each stage starts the next. Update counts down the delay
 * and calls MoveToCenter; from there the completion of each tween leads to StartGlowing, then
 * StartFlight, then the marker's end. Meanwhile Update only looks at the step, to brighten the
 * glows during the move and the pause and dim them during the flight. The callbacks hold handles,
 * so a marker destroyed midway just breaks the chain.
 */
#include "ui/Widgets/Markers/LootSpecialMarkerBehaviour.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/ScreenManager.h"
#include "ui/Widgets/SharedComponents/MaterialFloatTargetBahviour.h"

namespace UI::Widgets::Markers {

void LootSpecialMarkerBehaviour::Awake() {
    // Hidden until MoveToCenter, so nothing of the holder shows during the delay.
    if (Engine::GameObject* holder = Holder.Get()) holder->SetActive(false);
}

void LootSpecialMarkerBehaviour::Init(Engine::Vector3 worldPosition, float delay, std::int32_t materialId) {
    InitWorldPosition(worldPosition);
    _materialId = materialId;
    _delay = delay;
    if (Engine::Image* icon = MaterialImage.Get()) icon->sprite = Managers::AssetManager::GetMaterialSprite(materialId);
}

void LootSpecialMarkerBehaviour::Update() {
    switch (_animationStep) {
        case LootSpecialMarkerAnimationSteps::DELAY:
            _delay -= Engine::Time::deltaTime;
            // MoveToCenter changes the step at once, so this runs a single time and the glows
            // begin on the next frame.
            if (_delay <= 0.0f) MoveToCenter();
            break;
        case LootSpecialMarkerAnimationSteps::ANIMATION_TO_CENTER:
        case LootSpecialMarkerAnimationSteps::ANIMATION_GLOWING:
            AnimateGlows(_glowAlphaSpeed);
            break;
        case LootSpecialMarkerAnimationSteps::ANIMATION_FLY_TO_INV:
            AnimateGlows(-_glowAlphaSpeed);
            break;
    }
}

void LootSpecialMarkerBehaviour::AnimateGlows(float alphaChange) {
    for (std::size_t i = 0; i < GlowImages.size(); ++i) {
        Engine::Image* glow = GlowImages[i].Get();
        if (glow == nullptr) continue;
        // Each further glow turns faster, which keeps the layers from moving as one: with a speed
        // of 3 the first turns 3 degrees per call, the second 4.8 and the third 6.6.
        const float turn = (1.0f + _glowRotateSpeed / 5.0f * static_cast<float>(i)) * _glowRotateSpeed;
        Engine::Transform* t = glow->transform();
        t->SetLocalEulerAngles(t->localEulerAngles() + Engine::Vector3{0, 0, turn});
        Engine::Color color = glow->color;
        // The step of 0.01 is per call: thirty calls raise a glow by 0.3, and a hundred take it
        // from clear to full. The clamp lets the calls go on after either end is reached.
        color.a = std::clamp(color.a + alphaChange, 0.0f, 1.0f);
        glow->color = color;
    }
}

void LootSpecialMarkerBehaviour::MoveToCenter() {
    _animationStep = LootSpecialMarkerAnimationSteps::ANIMATION_TO_CENTER;
    // The camera may have moved during the delay, so the world point is projected again to give
    // the move its right start.
    RecalculatePosition();
    Engine::GameObject* holder = Holder.Get();
    if (holder) holder->SetActive(true);
    // Without a screen manager the target is the marker's own place; the one-second move still
    // runs, because its completion is what starts the glowing.
    const Screens::ScreenManager* screens = AppContext::ScreenManager.Get();
    // The spot is a screen point (the layer's world space), so the move is a world move.
    const Engine::Vector3 spot = screens ? screens->GetSpecialLootPos() : transform()->position();
    Engine::Handle<LootSpecialMarkerBehaviour> self(this);
    Engine::Tweens::Move(transform(), spot, 1.0f).OnComplete([self] {
        if (auto* me = self.Get()) me->StartGlowing();
    });
    if (holder) Engine::Tweens::LocalScale(holder->transform(), Engine::Vector3{2, 2, 2}, 1.0f);
}

void LootSpecialMarkerBehaviour::StartGlowing() {
    _animationStep = LootSpecialMarkerAnimationSteps::ANIMATION_GLOWING;
    Engine::Transform* icon = MaterialImage ? MaterialImage->transform() : transform();
    // The shake serves as a one-second timer, and its completion starts the flight.
    Engine::Handle<LootSpecialMarkerBehaviour> self(this);
    // No strength: the icon holds still for the second while the glows keep turning.
    Engine::Tweens::ShakeRotation(icon, 1.0f, Engine::Vector3{0, 0, 0}, 0, 0.0f, true).OnComplete([self] {
        if (auto* me = self.Get()) me->StartFlight();
    });
}

void LootSpecialMarkerBehaviour::StartFlight() {
    _animationStep = LootSpecialMarkerAnimationSteps::ANIMATION_FLY_TO_INV;
    Engine::GameObject* holder = Holder.Get();
    // The holder flies when there is one, leaving the marker's own transform at the loot spot;
    // otherwise the marker itself moves. The scale tween below works on the same transform.
    Engine::Transform* moved = holder ? holder->transform() : transform();
    const Engine::Vector3 target = SharedComponents::MaterialFloatTargetBahviour::GetMaterialTargetPosition(_materialId);
    // Read before the tween starts and carried by value into the callback; XP arrives without
    // shaking the inventory button.
    const bool shakes = _materialId != Definition::ToId(Definition::SpecialMaterialIdsEnum::XP);
    Engine::Handle<LootSpecialMarkerBehaviour> self(this);
    Engine::Tweens::Move(moved, target, 0.5f).OnComplete([self, shakes] {
        auto* me = self.Get();
        if (me == nullptr) return;
        if (Engine::GameObject* h = me->Holder.Get()) h->SetActive(false);
        Engine::Destroy(me);
        if (shakes) Screens::IngameScreen::ShakeInventoryButton();
    });
    Engine::Tweens::LocalScale(moved, 0.1f, 0.5f);
}

void LootSpecialMarkerBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LootSpecialMarkerBehaviour, LevelMarkerBase, "UI.Widgets.Markers.LootSpecialMarkerBehaviour",
                                      field("Holder", &LootSpecialMarkerBehaviour::Holder),
                                      field("MaterialImage", &LootSpecialMarkerBehaviour::MaterialImage),
                                      field("GlowImages", &LootSpecialMarkerBehaviour::GlowImages));
}

}  // namespace UI::Widgets::Markers
