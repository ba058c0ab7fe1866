#pragma once
// One decoration of the trailer popup's category in view, with its buy, place or
// upgrade-and-buy button; it refreshes on every decoration purchase or placement in the camp.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Image;
}

namespace Definition::Camp {
class CampTrailerDecorationDefinition;
}

namespace UI::SharedComponents {
class BuyButtonBehaviour;
}

namespace UI::Popups::TrailerPopup {

class TrailerDecorationItem : public Engine::Component {
public:
    Engine::Handle<Engine::Image> DecorationItemImage;
    Engine::Handle<SharedComponents::BuyButtonBehaviour> BuyButton;

    static constexpr const char* PLACE_TEXT = "Place";

    void Init(std::int32_t decorationId);
    void Refresh();
    void OnUpgradeAndBuyClicked();
    void OnBuyClicked();
    void OnPlaceClicked();
    void Deinit();

    const Definition::Camp::CampTrailerDecorationDefinition* Decoration() const { return _decorationDefinition; }

    static void RegisterType();

protected:
    void OnDestroy() override { Deinit(); }

private:
    const Definition::Camp::CampTrailerDecorationDefinition* _decorationDefinition = nullptr;
};

}  // namespace UI::Popups::TrailerPopup
