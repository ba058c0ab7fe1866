#pragma once
// One spirit slot of the energy lab: locked by fame, for sale, empty or holding a spirit. The
// card only shows; a tap is handed to its owner, and the buy button buys the slot.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Definition::Camp {
class CampSpiritSlotDefinition;
}

namespace UI::SharedComponents {

class MaterialInfoBehaviour;

enum class SpiritCardSlotType : std::int32_t { LOCKED = 1, UNLOCKED = 2, EMPTY = 3, USED = 4 };

class SpiritCardSlotBehaviour : public Engine::Component {
public:
    using ClickCallback = std::function<void(std::int32_t slotDefinitionId, std::int32_t spiritId)>;

    Engine::Handle<Engine::Text> SpiritEnergyText, SpiritNameText, FameLockedText;
    Engine::Handle<Engine::Image> SpiritImage;
    Engine::Handle<MaterialInfoBehaviour> Price;
    Engine::Handle<Engine::Button> Button, BuyButton;
    Engine::Handle<Engine::GameObject> AddSpiritGlowIndicator, ChangeBetterCardIndicator;
    Engine::Handle<Engine::GameObject> LockedHolder, EmptyHolder, CardHolder, PriceHolder;

    // A spirit id of 0 or below is an empty slot; the callback may be empty.
    void Init(std::int32_t slotDefinitionId, std::int32_t spiritId, ClickCallback onClickCallback);
    SpiritCardSlotType GetSpiritCardSlotType() const { return _spiritCardSlotType; }
    std::int32_t GetSpiritId() const { return _spiritId; }
    bool IsAddSpiritGlowShown() const;
    bool IsChangeToBetterCardShown() const;
    void ShowAddSpiritGlowIndicator();
    void ShowChangeToBetterCardIndicator();
    void OnClicked();
    void OnClickBuySlot();
    void Deinit();

    static void RegisterType();

protected:
    void OnDestroy() override { Deinit(); }

private:
    std::int32_t _spiritId = 0;
    const Definition::Camp::CampSpiritSlotDefinition* _slotDefinition = nullptr;
    ClickCallback _onClickCallback;
    SpiritCardSlotType _spiritCardSlotType = SpiritCardSlotType::LOCKED;
};

}  // namespace UI::SharedComponents
