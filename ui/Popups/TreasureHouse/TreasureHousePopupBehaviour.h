#pragma once
// The camp's treasure house: one page per chest unit the player holds, in a snapping row; the
// selected page's lock price is on the buy button, which opens that chest and shows its content
// in the rewards popup. A teaser of the special offer sits beside the row.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "ui/Popups/ScrollableScreenPopupBehaviour.h"
#include "ui/Widgets/SharedComponents/TreasureChestTemplateList.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine

namespace UI::SharedComponents {
class BuyButtonBehaviour;
class GameNotificationBehaviour;
}  // namespace UI::SharedComponents

namespace UI::Popups::Shop {
class ShopOfferGraphicsBehaviour;
}

namespace UI::Popups::ThreasureHousePopup {

namespace Elements {
class TreasureChestElementBehaviour;
}

class TreasureHousePopupBehaviour : public ScrollableScreenPopupBehaviour {
public:
    struct LocalChestData {
        std::int32_t MaterialId = 0;
        std::int32_t ChestId = 0;
        // 1 while closed, 0 once opened.
        std::int32_t Amount = 0;
        // Drawn for its material, not one of the player's found chests.
        bool IsRandom = false;
    };

    Engine::Handle<Engine::RectTransform> PlayerInfoPanel;
    Engine::Handle<Engine::Text> EmptyPanelText;
    Engine::Handle<SharedComponents::GameNotificationBehaviour> GameNotification;
    SharedComponents::TreasureChestTemplateList ChestList;
    Engine::Handle<SharedComponents::BuyButtonBehaviour> BuyButton;
    Engine::Handle<Engine::RectTransform> SpecialOfferRoot;
    Engine::Handle<Engine::Text> SpecialOfferTimeLimitedText;
    Engine::Handle<Engine::Button> SpecialOfferButton;
    Engine::Handle<Shop::ShopOfferGraphicsBehaviour> ShopOfferGraphics;

    // The special-offer teaser is refreshed on frames divisible by this.
    static constexpr int SPECIAL_OFFER_REFRESH_FRAMES = 29;

    // Opens a copy with a bare configuration whose close callback is `onClose` (may be empty).
    static TreasureHousePopupBehaviour* Open(std::function<void()> onClose);

    const std::vector<LocalChestData>& Chests() const { return _chests; }
    Elements::TreasureChestElementBehaviour* ChestElement(int index) const;

    void CreateElements();
    void UpdateSpecialOffer();
    void UpdateBuyButton(int index);
    // Selects that page unless it is the selected one already.
    void OnElementClick(int index);
    void OnSpecialOfferButtonClicked();
    void OpenChest(int index);

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;
    void ElementSelected(int previousIndex, int newIndex) override;
    int GetElementsCount() override { return static_cast<int>(_chests.size()); }
    void Update() override;

private:
    std::vector<LocalChestData> _chests;
    std::vector<Engine::Handle<Elements::TreasureChestElementBehaviour>> _elements;
};

}  // namespace UI::Popups::ThreasureHousePopup
