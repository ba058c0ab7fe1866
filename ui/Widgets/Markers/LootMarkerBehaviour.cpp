/*
 * Runs one loot marker through a delay, a bounce and a flight, with the current step deciding what
 * Update may touch. Update drives the icon by hand until the bounce time is used up; StartFlight
 * then hands it to tweens, and the end of the move destroys the marker. A batch can be given
 * evenly spaced sideways reaches, which has to happen before the bounce to shape all of it. The
 * world point is used for projection and for the zoom scale.
 */
#include "ui/Widgets/Markers/LootMarkerBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Numbers.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Widgets/SharedComponents/MaterialFloatTargetBahviour.h"

namespace UI::Widgets::Markers {

void LootMarkerBehaviour::Awake() {
    // The amount appears with its icon: shown at once, a batch's amounts pile up on the tile.
    if (MaterialImage) MaterialImage->gameObject()->SetActive(false);
    if (Text) Text->SetEnabled(false);
    // A lone marker keeps this random reach of -500 to 500; spreading a batch or SetTargetBounceX
    // overwrites it.
    _animationBounceX = Engine::Random::Range(-0.5f * _animationBounceRangeX, 0.5f * _animationBounceRangeX);
}

void LootMarkerBehaviour::Init(float delay, std::int32_t materialId, std::int32_t amount, bool isFloatingOnScreen,
                               bool isScalingByZoom) {
    _delay = delay;
    _materialId = materialId;
    _isFloatingOnScreen = isFloatingOnScreen;
    _isScalingByZoom = isScalingByZoom;
    if (MaterialImage) MaterialImage->sprite = Managers::AssetManager::GetMaterialSprite(materialId);
    // Zero and above get the plus here; a negative amount is shown just as Format gives it.
    if (Text) Text->text = amount >= 0 ? "+" + Engine::Numbers::Format(amount) : Engine::Numbers::Format(amount);
}

void LootMarkerBehaviour::Update() {
    const float dt = Engine::Time::deltaTime;
    Engine::Transform* icon = MaterialImage ? MaterialImage->transform() : nullptr;
    // The steps are tested one after another, not as alternatives, so the frame that ends the
    // delay also draws the bounce at t = 0 and the icon does not show first at some other place.
    if (_animationStep == LootMarkerAnimationSteps::DELAY) {
        _delay -= dt;
        if (_delay <= 0.0f) {
            if (icon) icon->gameObject()->SetActive(true);
            if (Text) Text->SetEnabled(true);
            _animationStep = LootMarkerAnimationSteps::ANIMATION_BOUNCE;
        }
    }
    if (_animationStep == LootMarkerAnimationSteps::ANIMATION_BOUNCE) {
        // Neither Init nor the delay projects the point; with this flag off, the marker's own
        // transform stays where it was put.
        if (_isFloatingOnScreen) RecalculatePosition();
        // A duration of zero or less counts as finished, which avoids the division and goes
        // straight to the flight.
        const float t = AnimationBounceDuration > 0.0f ? _timePassedAnimationBounce / AnimationBounceDuration : 1.0f;
        if (t >= 1.0f) {
            StartFlight();
        } else {
            if (icon) {
                // Sideways motion is linear in t while the curve shapes the height: with a
                // duration of 2, 0.5 passed and a reach of 400, t is 0.25 and x is 100. A rotation
                // curve value of 1 is a full turn.
                icon->SetLocalPosition({t * _animationBounceX, AnimationBounceCurve.Evaluate(t) * AnimationBounceHeight, 0});
                icon->SetLocalEulerAngles({0, 0, AnimationBounceRotationCurve.Evaluate(t) * 360.0f});
            }
            _timePassedAnimationBounce += dt;
        }
    }
    if (Text && icon) {
        // The offset is in the icon's units, so the amount stays beside it at any zoom and
        // canvas scale.
        Text->transform()->SetPosition(icon->position() + _textOffsetFromImage * std::fabs(icon->lossyScale().x));
        Text->transform()->SetLocalEulerAngles({0, 0, 0});
    }
    // Nearer cameras give a larger icon, capped at 2: distance 30 gives 0.5, 10 gives 1.5, and 7.5
    // or less gives 2. The flight is left out because its tween shrinks the same scale and would
    // be overwritten each frame.
    if (_animationStep != LootMarkerAnimationSteps::ANIMATION_FLY_TO_INV && _isScalingByZoom && icon)
        if (Engine::Camera* camera = Engine::Camera::main()) {
            const float distance = Engine::Vector3::Distance(camera->transform()->position(), _worldPosition);
            const float scale = std::min(15.0f / distance, 2.0f);
            icon->SetLocalScale({scale, scale, scale});
        }
}

// Setting the step first stops Update from bouncing or scaling the icon, so the three half-second
// tweens have it to themselves. Only the move carries a completion, and that ends the marker.
void LootMarkerBehaviour::StartFlight() {
    _animationStep = LootMarkerAnimationSteps::ANIMATION_FLY_TO_INV;
    Engine::Transform* icon = MaterialImage ? MaterialImage->transform() : transform();
    const Engine::Vector3 target = SharedComponents::MaterialFloatTargetBahviour::GetMaterialTargetPosition(_materialId);
    // The marker may be destroyed before the tween completes, so the callback holds a handle and
    // does nothing when it has gone empty.
    Engine::Handle<LootMarkerBehaviour> self(this);
    // XP is the one material that does not shake the inventory button on arrival.
    const bool shakes = _materialId != Definition::ToId(Definition::SpecialMaterialIdsEnum::XP);
    Engine::Tweens::Move(icon, target, 0.5f).OnComplete([self, shakes] {
        LootMarkerBehaviour* me = self.Get();
        if (me == nullptr) return;
        me->gameObject()->SetActive(false);
        Engine::Destroy(me->gameObject());
        if (shakes) Screens::IngameScreen::ShakeInventoryButton();
    });
    Engine::Tweens::LocalScale(icon, Engine::Vector3{0.5f, 0.25f, 1.0f}, 0.5f);
    Engine::Tweens::LocalRotate(icon, {0, 0, -40}, 0.5f);
}

void LootMarkerBehaviour::SetSetTargetBounceXToMarkers(std::vector<Engine::Handle<LootMarkerBehaviour>>& markers) {
    std::erase_if(markers, [](const Engine::Handle<LootMarkerBehaviour>& m) { return !m; });
    if (markers.empty()) return;
    // The phase is drawn from a single step, so the whole pattern shifts without changing its
    // spacing. Empty entries have to go first, or the step would be too small for the markers that
    // remain.
    const float step = _animationBounceRangeX / static_cast<float>(markers.size());
    SetSetTargetBounceXToMarkers(markers, Engine::Random::Range(0.0f, step));
}

void LootMarkerBehaviour::SetSetTargetBounceXToMarkers(std::vector<Engine::Handle<LootMarkerBehaviour>>& markers,
                                                       float phase) {
    // This overload can be called directly, so it prunes for itself: the loop below uses each
    // handle unchecked, and an empty list would divide by zero.
    std::erase_if(markers, [](const Engine::Handle<LootMarkerBehaviour>& m) { return !m; });
    if (markers.empty()) return;
    const float step = _animationBounceRangeX / static_cast<float>(markers.size());
    for (std::size_t i = 0; i < markers.size(); ++i) {
        // Four markers and a phase of 100 give a step of 250 and places 100, 350, 600 and 850,
        // which become reaches of -400, -150, 100 and 350 once centred on zero. The single
        // subtraction wraps a place that has run past the range.
        float b = phase + step * static_cast<float>(i);
        if (b > _animationBounceRangeX) b -= _animationBounceRangeX;
        markers[i]->_animationBounceX = b - 0.5f * _animationBounceRangeX;
    }
}

void LootMarkerBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LootMarkerBehaviour, LevelMarkerBase, "UI.Widgets.Markers.LootMarkerBehaviour",
                                      field("MaterialImage", &LootMarkerBehaviour::MaterialImage),
                                      field("Text", &LootMarkerBehaviour::Text),
                                      field("AnimationBounceCurve", &LootMarkerBehaviour::AnimationBounceCurve),
                                      field("AnimationBounceRotationCurve", &LootMarkerBehaviour::AnimationBounceRotationCurve),
                                      field("AnimationBounceHeight", &LootMarkerBehaviour::AnimationBounceHeight),
                                      field("AnimationBounceDuration", &LootMarkerBehaviour::AnimationBounceDuration));
}

}  // namespace UI::Widgets::Markers
