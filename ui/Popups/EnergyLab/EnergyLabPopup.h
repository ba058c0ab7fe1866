#pragma once
// The energy lab: one card per spirit slot of the game data with the placed spirits handed
// out highest id first, the hints for empty and improvable slots, and the energy gained per
// hour, which counts to its new value when a slot's detail popup closes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace UI::SharedComponents {
class SpiritCardSlotBehaviour;
}

namespace UI::Popups::SpiritChangePopup {

class EnergyLabPopupConfig : public PopupConfig {};

class EnergyLabPopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> EnergyPerHourText;
    Engine::TemplateRef SpiritCardSlotTemplate;
    Engine::Handle<Engine::GameObject> CardSlotsHolder;
    Engine::Handle<Engine::Button> EnergyTankInfoButton;  // may be absent
    Engine::SpritePtr EnergyTankInfoSprite;

    // A fresh energy lab with a default configuration; null without its template.
    static EnergyLabPopup* Open();

    void RefreshSpirits();
    void ClearCards();
    void OnSpiritCardClick(std::int32_t slotDefinitionId, std::int32_t spiritId);
    void RecalculateEnergyPerHour();
    void OnSpiritChanged() { RefreshSpirits(); }
    void OnSpiritSlotBought() { RefreshSpirits(); }

    const std::vector<Engine::Handle<SharedComponents::SpiritCardSlotBehaviour>>& CardSlots() const { return _cardSlots; }
    static EnergyLabPopup* Instance() { return _instance.Get(); }

    static void TUTORIAL_ClickFirstSlot();
    static void TUTORIAL_Close();

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    std::vector<Engine::Handle<SharedComponents::SpiritCardSlotBehaviour>> _cardSlots;
    std::int32_t _currentEnergyPerHourValue = 0;
    std::int32_t _targetEnergyPerHourValue = 0;
    Engine::Tween _energyTween;
    static inline Engine::Handle<EnergyLabPopup> _instance;
};

}  // namespace UI::Popups::SpiritChangePopup
