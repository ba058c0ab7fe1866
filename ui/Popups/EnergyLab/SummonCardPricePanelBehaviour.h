#pragma once
// The price under one summoning card and its buy button. Buying needs every price pair in
// full; short of that a warning leads to the shop's shards category and nothing is bought.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "gamestate/definitions/MaterialTypes.h"

namespace Engine {
class Button;
class CanvasGroup;
}  // namespace Engine

namespace UI::SharedComponents {
class GameNotificationBehaviour;
}

namespace UI::Popups::SpiritSummonPopup {

class SummonCardPricePanelBehaviour : public Engine::Component {
public:
    static constexpr std::int32_t SHOP_CATEGORY_FOR_SUMMONING = 6;

    Engine::TemplateRef MaterialTemplate;
    Engine::Handle<Engine::GameObject> PricesContent;
    Engine::Handle<Engine::Button> BuyButton;
    Engine::Handle<SharedComponents::GameNotificationBehaviour> GameNotification;
    Engine::Handle<Engine::CanvasGroup> CanvasGroup;

    void Init(std::int32_t spiritId, std::vector<Definition::MaterialPair> prices, std::function<void()> onBuyCallback);
    void SetAlpha(float alpha);
    void OnBuyClicked();
    void Deinit() {}

    static void RegisterType();

private:
    std::function<void()> _onBuyCallback;
    std::int32_t _spiritId = 0;
    std::vector<Definition::MaterialPair> _prices;
};

}  // namespace UI::Popups::SpiritSummonPopup
