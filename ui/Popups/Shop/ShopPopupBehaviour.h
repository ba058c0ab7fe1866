#pragma once
// The shop: the shop model's offers sorted by category and id, each category under its
// coloured title, the cards in rows; opened on a category it scrolls to. While open it
// rebuilds on every added or removed offer; each build marks every offer seen.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Model::Shop {
class ShopModel;
class ShopOfferModel;
}  // namespace Model::Shop

namespace Definition::Shop {
class OfferCategoryDefinition;
}

namespace UI::Popups::Shop {

class ShopCategoryTitleBehaviour;
class ShopOfferBehaviour;

class ShopPopupConfig : public PopupConfig {
public:
    std::int32_t DefaultCategoryId = 1;
};

class ShopPopupBehaviour : public PopupBase {
public:
    Engine::Handle<Engine::GameObject> PlayerInfoPanel;
    Engine::Handle<Engine::ScrollRect> ScrollRect;
    Engine::Handle<Engine::RectTransform> ContentRoot;
    Engine::Handle<Engine::GameObject> ShopCategoryTitleRowTemplate;
    Engine::Handle<Engine::GameObject> ShopOffersRowTemplate;
    Engine::Handle<ShopCategoryTitleBehaviour> ShopCategoryTitleTemplate;
    // One per layout kind.
    std::vector<Engine::Handle<ShopOfferBehaviour>> ShopOfferTemplates;

    // Opens a fresh shop on that category; nothing without its template.
    static ShopPopupBehaviour* Open(std::int32_t defaultCategoryId);

    void ClosePopup() override;
    void InitOffers();
    void RefreshOffers();
    void ScrollToCategory(std::int32_t categoryId);

    const std::vector<Engine::Handle<ShopOfferBehaviour>>& Offers() const { return _shopOfferBehaviours; }

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void CreateCategoryRow(const Definition::Shop::OfferCategoryDefinition& category);
    Engine::GameObject* CreateOffersRow();
    ShopOfferBehaviour* CreateOffer(const std::shared_ptr<Model::Shop::ShopOfferModel>& offer, const ShopOfferBehaviour& offerTemplate,
                                    Engine::GameObject& row);
    Engine::Routine WaitAndScroll(std::int32_t categoryId);

    std::vector<Engine::Handle<ShopOfferBehaviour>> _shopOfferBehaviours;
    Model::Shop::ShopModel* _subscribedShop = nullptr;
    Engine::EventToken _addedToken = 0, _removedToken = 0;
};

}  // namespace UI::Popups::Shop
