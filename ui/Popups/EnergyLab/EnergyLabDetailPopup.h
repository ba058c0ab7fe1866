#pragma once
// One energy-lab slot opened: its card, the owned spirits that can go in (a tap flies the
// spirit onto the card and then places it), Remove, and the way to the summoning circle.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Button;
class RectTransform;
}  // namespace Engine

namespace UI::SharedComponents {
class SpiritCardSlotBehaviour;
}

namespace UI::SharedComponents {
class InventoryItemBehaviour;
}

namespace UI::Popups::SpiritChangeDetailPopup {

using SharedComponents::InventoryItemBehaviour;

class EnergyLabCardAnimatorBehaviour;

class EnergyLabDetailPopupConfig : public PopupConfig {
public:
    std::int32_t SpiritId = 0;  // 0 or below: an empty slot
    std::int32_t SlotDefinitionId = 0;
    std::function<void()> ActionOnClose;
};

class EnergyLabDetailPopup : public PopupBase {
public:
    Engine::Handle<Engine::Button> SummoningButton, RemoveButton;
    Engine::Handle<SharedComponents::SpiritCardSlotBehaviour> SpiritCardSlot;
    Engine::TemplateRef InventoryItemTemplate;
    Engine::Handle<Engine::GameObject> InventoryTitleText;
    Engine::Handle<Engine::GameObject> SpiritsHolder;
    Engine::Handle<Engine::RectTransform> HolderToFixLayout;
    Engine::Handle<EnergyLabCardAnimatorBehaviour> CardAnimatorBehaviour;
    Engine::Handle<Engine::GameObject> PlayerInfo;

    void RefreshSpirits();
    void OnSpiritInInventoryClicked(std::int32_t spiritId, InventoryItemBehaviour* item);
    void OnRemoveClicked();
    void OnSummoningButtonClicked();

    std::int32_t SelectedSpiritId() const { return _selectedSpiritId; }
    static EnergyLabDetailPopup* Instance() { return _instance.Get(); }

    static void TUTORIAL_ClickFirstSpirit();
    static void TUTORIAL_ClickDone();

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    Engine::Routine LayoutFix();

    std::int32_t _selectedSpiritId = 0;
    std::int32_t _selectedSlotDefId = 0;
    std::shared_ptr<EnergyLabDetailPopupConfig> _config;
    static inline Engine::Handle<EnergyLabDetailPopup> _instance;
};

}  // namespace UI::Popups::SpiritChangeDetailPopup
