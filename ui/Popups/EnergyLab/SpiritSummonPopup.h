#pragma once
// The summoning circle: three face-down cards (basic, epic, gem), each a spirit drawn from its
// type's list, with a price panel. Buying reveals the card; 1.5 s later the player claims it
// or, with at least two spirits placed and room left, places it straight in the energy lab.
#include <cstdint>
#include <memory>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class RectTransform;
}

namespace UI::Components {
class AnimateAlphaBehaviour;
}

namespace UI::SharedComponents {
class BuyButtonBehaviour;
}

namespace UI::Popups::SpiritSummonPopup {

class SummonCardPricePanelBehaviour;
class SummonCircleCardBehaviour;

class SpiritSummonPopupConfig : public PopupConfig {
public:
    bool HighlightOnlyBasicSpirit = false;
};

class SpiritSummonPopup : public PopupBase {
public:
    static constexpr float CLAIM_BUTTONS_DELAY = 1.5f;
    static constexpr float DIMMED_ALPHA = 0.25f;

    Engine::Handle<SummonCircleCardBehaviour> SummonCardBasic, SummonCardEpic, SummonCardGem;
    Engine::Handle<SummonCardPricePanelBehaviour> PricePanelBasic, PricePanelEpic, PricePanelGem;
    Engine::Handle<SharedComponents::BuyButtonBehaviour> ClaimButton, PlaceInTankButton;
    Engine::Handle<Components::AnimateAlphaBehaviour> ResourcesPanelAnimateAlpha;

    // A fresh summoning circle; null without its template.
    static SpiritSummonPopup* Open(bool highlightOnlyBasicSpirit);

    void ResetCards();
    void ShowPricePanels();
    void HidePricePanels();
    void AnimateCardRectTransform(Engine::Transform* rect);
    void OnSpiritBasicClicked();
    void OnSpiritEpicClicked();
    void OnSpiritGemClicked();
    void OnClaimClicked();
    void OnPlaceSpiritInTankClicked();
    bool IsPlaceInTankButtonAvailable() const;

    std::int32_t DrawnBasic() const { return _spiritBasicId; }
    std::int32_t DrawnEpic() const { return _spiritEpicId; }
    std::int32_t DrawnGem() const { return _spiritGemId; }
    std::int32_t LastBoughtSpiritId() const { return _lastBoughtSpiritId; }
    static SpiritSummonPopup* Instance() { return _instance.Get(); }

    static void TUTORIAL_BuyBasicSpirit();
    static void TUTORIAL_Close();

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    Engine::Routine ShowClaimButtons();
    void Reveal(std::int32_t spiritId, SummonCircleCardBehaviour* card);

    std::int32_t _spiritBasicId = 0, _spiritEpicId = 0, _spiritGemId = 0;
    std::int32_t _lastBoughtSpiritId = 0;
    Engine::Handle<Engine::Transform> _cardAnimatedRectTransform;
    Engine::Vector3 _cartAnimatedOriginPos;
    Engine::Quaternion _cartAnimatedOriginRot;
    Engine::RoutineId _showClaimButtonRoutine = 0;
    std::shared_ptr<SpiritSummonPopupConfig> _config;
    static inline Engine::Handle<SpiritSummonPopup> _instance;
};

}  // namespace UI::Popups::SpiritSummonPopup
