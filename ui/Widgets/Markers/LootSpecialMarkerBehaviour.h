#pragma once
// Special loot: after its delay the icon moves from its world point to the special loot spot
// of the screen, grows and glows there for a second, then flies to its HUD counter.
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/Widgets/Markers/LevelMarkerBase.h"

namespace Engine {
class Image;
}

namespace UI::Widgets::Markers {

enum class LootSpecialMarkerAnimationSteps : int { DELAY = 0, ANIMATION_TO_CENTER = 1, ANIMATION_GLOWING = 2, ANIMATION_FLY_TO_INV = 3 };

class LootSpecialMarkerBehaviour : public LevelMarkerBase {
public:
    Engine::Handle<Engine::GameObject> Holder;
    Engine::Handle<Engine::Image> MaterialImage;
    std::vector<Engine::Handle<Engine::Image>> GlowImages;

    void Init(Engine::Vector3 worldPosition, float delay, std::int32_t materialId);
    LootSpecialMarkerAnimationSteps Step() const { return _animationStep; }

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;

private:
    void MoveToCenter();
    void StartGlowing();
    void StartFlight();
    // Turns every glow and changes its alpha by `alphaChange`, kept within 0..1.
    void AnimateGlows(float alphaChange);

    // Per frame (the game assumes 30 frames a second).
    float _glowAlphaSpeed = 0.01f;
    float _glowRotateSpeed = 3.0f;
    float _delay = 0.0f;
    LootSpecialMarkerAnimationSteps _animationStep = LootSpecialMarkerAnimationSteps::DELAY;
    std::int32_t _materialId = 0;
};

}  // namespace UI::Widgets::Markers
