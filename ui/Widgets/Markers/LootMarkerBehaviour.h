#pragma once
// Collected loot over the world: the material's icon and "+amount" bounce sideways, then
// fly to the material's spot in the HUD and the marker ends.
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/scene/Curve.h"
#include "ui/Widgets/Markers/LevelMarkerBase.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace UI::Widgets::Markers {

enum class LootMarkerAnimationSteps : int { DELAY = 0, ANIMATION_BOUNCE = 1, ANIMATION_FLY_TO_INV = 2 };

class LootMarkerBehaviour : public LevelMarkerBase {
public:
    Engine::Handle<Engine::Image> MaterialImage;
    Engine::Handle<Engine::Text> Text;
    Engine::Curve AnimationBounceCurve;
    Engine::Curve AnimationBounceRotationCurve;
    float AnimationBounceHeight = 0.0f;
    float AnimationBounceDuration = 0.0f;

    void Init(float delay, std::int32_t materialId, std::int32_t amount, bool isFloatingOnScreen, bool isScalingByZoom);
    void SetTargetBounceX(float x) { _animationBounceX = x; }
    float TargetBounceX() const { return _animationBounceX; }
    LootMarkerAnimationSteps Step() const { return _animationStep; }

    // Spreads a batch evenly over the sideways range from a random phase; empty entries
    // (hidden materials, zero amounts) are dropped from the list.
    static void SetSetTargetBounceXToMarkers(std::vector<Engine::Handle<LootMarkerBehaviour>>& markers);
    // The same with the phase given, 0 <= phase <= 1000 / count.
    static void SetSetTargetBounceXToMarkers(std::vector<Engine::Handle<LootMarkerBehaviour>>& markers, float phase);

    static constexpr float _animationBounceRangeX = 1000.0f;

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;

private:
    void StartFlight();

    float _timePassedAnimationBounce = 0.0f;
    float _animationBounceX = 0.0f;
    float _delay = 0.0f;
    LootMarkerAnimationSteps _animationStep = LootMarkerAnimationSteps::DELAY;
    bool _isFloatingOnScreen = false;
    std::int32_t _materialId = 0;
    Engine::Vector3 _textOffsetFromImage{-50, 0, 0};
    bool _isScalingByZoom = false;
};

}  // namespace UI::Widgets::Markers
