#pragma once
// One face-down card of the summoning circle: the type's energy range on its back, the drawn
// spirit on its front.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

namespace Definition::Camp {
class CampSpiritDefinition;
}

namespace UI::Popups::SpiritSummonPopup {

class SummonCircleCardBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> FrontSideHolder, BackSideHolder;
    Engine::Handle<Engine::Text> SpiritNameText, EnergyText, EnergyRangeText;
    Engine::Handle<Engine::Image> SpiritImage;
    Engine::Handle<Engine::CanvasGroup> CanvasGroup;

    void Init(const std::string& energyRange, std::int32_t spiritId);
    void SetAlpha(float alpha);
    void Deinit() {}
    std::int32_t SpiritId() const;

    static void RegisterType();

private:
    const Definition::Camp::CampSpiritDefinition* _spiritDefinition = nullptr;
};

}  // namespace UI::Popups::SpiritSummonPopup
