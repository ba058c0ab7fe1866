/*
 * Builds the shop's content from templates and keeps it in step with the shop model. Opening
 * subscribes to the offer events, builds once and starts a delayed scroll; each event runs
 * InitOffers again, which destroys the content and makes titles, rows and cards anew. A purchase
 * on a card takes the lighter way through RefreshOffers, which redraws the cards in place. The
 * event handlers hold a plain pointer to the popup, so every way out of it has to unsubscribe.
 */
#include "ui/Popups/Shop/ShopPopupBehaviour.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/commands/shop/ShopCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Shop/ShopCategoryTitleBehaviour.h"
#include "ui/Popups/Shop/ShopOfferBehaviour.h"

namespace UI::Popups::Shop {

namespace {

Engine::GameObject* CopyRowUnder(const Engine::GameObject& original, Engine::RectTransform* parent) {
    Engine::GameObject* copy = Engine::Instantiate(original, parent ? parent->transform() : nullptr);
    if (copy) copy->SetActive(true);
    return copy;
}

}  // namespace

ShopPopupBehaviour* ShopPopupBehaviour::Open(std::int32_t defaultCategoryId) {
    auto* popup = PopupManager::GetPopup<ShopPopupBehaviour>();
    if (popup == nullptr) return nullptr;
    auto config = std::make_shared<ShopPopupConfig>();
    config->DefaultCategoryId = defaultCategoryId;
    popup->Init(config);
    return popup;
}

void ShopPopupBehaviour::OnInitialized(const std::shared_ptr<PopupConfig>& config) {
    if (AppContext::Models && AppContext::Models->ShopModel) {
        // The shop is remembered so that Unsubscribe can tell it from one created later. One
        // handler serves both events, as it ignores which offer changed and rebuilds everything.
        _subscribedShop = AppContext::Models->ShopModel.get();
        auto rebuild = [this](const Model::Shop::ShopOfferEvent&) { InitOffers(); };
        _addedToken = _subscribedShop->Events.OnOfferAdded.Add(rebuild);
        _removedToken = _subscribedShop->Events.OnOfferRemoved.Add(rebuild);
    }
    InitOffers();
    // The cast gives null for another kind of config or for none, and the shop then opens without
    // scrolling.
    if (auto shopConfig = std::dynamic_pointer_cast<ShopPopupConfig>(config)) {
        DebugLog::Log("DEBUG - UI - shop popup on category " + std::to_string(shopConfig->DefaultCategoryId));
        StartRoutine(WaitAndScroll(shopConfig->DefaultCategoryId));
    }
}

void ShopPopupBehaviour::ClosePopup() {
    // Comes before the base closes, so that no offer event can rebuild the content during the
    // closing.
    Unsubscribe();
    PopupBase::ClosePopup();
}

void ShopPopupBehaviour::OnDeinitialized() { Unsubscribe(); }

void ShopPopupBehaviour::OnDestroy() {
    Unsubscribe();
    PopupBase::OnDestroy();
}

// May run several times for one popup: the first call clears the pointer and the tokens, and later
// ones find nothing to do. The remembered pointer is only compared until it proves to be the live
// shop, so a shop lost in a reset is never dereferenced.
void ShopPopupBehaviour::Unsubscribe() {
    // The models may have been rebuilt since (a reset): only the events of the live shop.
    if (_subscribedShop != nullptr && AppContext::Models && AppContext::Models->ShopModel.get() == _subscribedShop) {
        _subscribedShop->Events.OnOfferAdded.Remove(_addedToken);
        _subscribedShop->Events.OnOfferRemoved.Remove(_removedToken);
    }
    _subscribedShop = nullptr;
    _addedToken = _removedToken = 0;
}

void ShopPopupBehaviour::InitOffers() {
    if (ContentRoot) Utils::SceneObjectHelper::DestroyChildren(ContentRoot->transform());
    // Cleared together with the content and before the early return, so Offers() is empty when
    // there are no models or definitions to build from.
    _shopOfferBehaviours.clear();
    if (!AppContext::Models || !AppContext::Models->ShopModel || !AppContext::Definitions) return;
    auto& offers = AppContext::Models->ShopModel->Offers;
    // This sorts the model's own list, not a copy. The offers of a category must stand together,
    // because the loop below makes a new title whenever the category changes.
    std::stable_sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) {
        if (a->Definition->CategoryId != b->Definition->CategoryId) return a->Definition->CategoryId < b->Definition->CategoryId;
        return a->Definition->Id < b->Definition->Id;
    });

    // 0 stands for no category yet, so a category needs another id to get its title when it comes
    // first.
    std::int32_t category = 0;
    Engine::GameObject* row = nullptr;
    std::int32_t cardsInRow = 0, rowCapacity = 0;
    bool titleSinceRow = false, freeShown = false;
    // A copy: marking an offer seen may reach code that changes the list.
    const auto sorted = offers;
    for (const auto& offer : sorted) {
        // Stands before the skips below, so an offer that gets no card is marked as well.
        Commands::Shop::ShopMarkOfferSeenCommand seen(*offer);
        // A free offer still to be taken hides the video offers sorted after it, in later
        // categories too, as freeShown is not reset. Once sold out it is skipped without setting
        // the flag, and those video offers appear.
        if (offer->IsForFree()) {
            if (offer->IsSoldOut()) continue;
            freeShown = true;
        }
        if (offer->IsForVideoReward() && freeShown) continue;
        const auto& definition = *offer->Definition;
        if (definition.CategoryId != category) {
            CreateCategoryRow(AppContext::Definitions->GetOfferCategoryDefinition(definition.CategoryId));
            category = definition.CategoryId;
            // Forces a new row for the next card; otherwise it could join a row that stands above
            // the new title.
            titleSinceRow = true;
        }
        const ShopOfferBehaviour* offerTemplate = nullptr;
        for (const auto& candidate : ShopOfferTemplates)
            if (candidate && candidate->ShopElement == definition.ShopElement) {
                offerTemplate = candidate.Get();
                break;
            }
        // A layout kind without a template costs only this offer its card; the loop goes on with
        // the rest.
        if (offerTemplate == nullptr) {
            Engine::Log::Error("Invalid ShopElement '" + definition.ShopElement + "' in offer id " + std::to_string(definition.Id));
            continue;
        }
        // A row holds cards of one capacity only. In one category, offers with CountPerRow 2, 2,
        // 2, 1 make three rows: two cards, then one because the first row is full, then one
        // because the capacity changes from 2 to 1.
        if (row == nullptr || titleSinceRow || cardsInRow >= rowCapacity || offerTemplate->CountPerRow != rowCapacity) {
            row = CreateOffersRow();
            cardsInRow = 0;
            rowCapacity = offerTemplate->CountPerRow;
            titleSinceRow = false;
        }
        if (row == nullptr) continue;
        if (auto* card = CreateOffer(offer, *offerTemplate, *row)) _shopOfferBehaviours.emplace_back(card);
        ++cardsInRow;
    }
}

// The title sits inside a row of its own. If either template is missing the category simply has no
// title: its cards still appear, but ScrollToCategory finds nothing to scroll to.
void ShopPopupBehaviour::CreateCategoryRow(const Definition::Shop::OfferCategoryDefinition& categoryDefinition) {
    if (!ShopCategoryTitleRowTemplate || !ShopCategoryTitleTemplate) return;
    Engine::GameObject* row = CopyRowUnder(*ShopCategoryTitleRowTemplate, ContentRoot.Get());
    if (row == nullptr) return;
    Engine::GameObject* title = Engine::Instantiate(*ShopCategoryTitleTemplate->gameObject(), row->transform());
    if (title == nullptr) return;
    title->SetActive(true);
    if (auto* behaviour = title->GetComponent<ShopCategoryTitleBehaviour>()) behaviour->Init(categoryDefinition);
}

Engine::GameObject* ShopPopupBehaviour::CreateOffersRow() {
    if (!ShopOffersRowTemplate) return nullptr;
    return CopyRowUnder(*ShopOffersRowTemplate, ContentRoot.Get());
}

ShopOfferBehaviour* ShopPopupBehaviour::CreateOffer(const std::shared_ptr<Model::Shop::ShopOfferModel>& offer,
                                                    const ShopOfferBehaviour& offerTemplate, Engine::GameObject& row) {
    Engine::GameObject* copy = Engine::Instantiate(*offerTemplate.gameObject(), row.transform());
    if (copy == nullptr) return nullptr;
    copy->SetActive(true);
    auto* card = copy->GetComponent<ShopOfferBehaviour>();
    if (card == nullptr) return nullptr;
    // A purchase spends materials that other cards may ask for, so the callback refreshes all
    // cards and not just this one.
    card->Init(offer, [this] { RefreshOffers(); });
    // The row grows to its tallest card and never shrinks: from a height of 100, cards of 300, 420
    // and 300 leave it at 420.
    if (auto* rect = row.GetComponent<Engine::RectTransform>()) rect->sizeDelta.y = std::max(rect->sizeDelta.y, offerTemplate.SizeY);
    return card;
}

// Keeps the cards and the scroll position, unlike InitOffers. The check passes over cards whose
// object is already gone.
void ShopPopupBehaviour::RefreshOffers() {
    for (const auto& card : _shopOfferBehaviours)
        if (card) card->Refresh();
}

void ShopPopupBehaviour::ScrollToCategory(std::int32_t categoryId) {
    if (!ContentRoot || !ScrollRect) return;
    ShopCategoryTitleBehaviour* title = nullptr;
    for (auto* candidate : ContentRoot->gameObject()->GetComponentsInChildren<ShopCategoryTitleBehaviour>())
        if (candidate != nullptr && candidate->DefinitionId() == categoryId) {
            title = candidate;
            break;
        }
    if (title == nullptr) return;
    // Freshly made rows may not be laid out yet, and the positions read below would then be out of
    // date.
    Engine::Canvas::ForceUpdateCanvases();
    const Engine::Transform* view = ScrollRect->transform();
    // Both points are taken in the scroll view's space, so the current scroll cancels out. With
    // the content at y 0 and the title at -600 the target is 600; already scrolled by 200 they
    // stand at 200 and -400, which gives 600 again.
    const Engine::Vector3 content = view->InverseTransformPoint(ContentRoot->transform()->position());
    const Engine::Vector3 at = view->InverseTransformPoint(title->transform()->position());
    Engine::Tweens::AnchorPosY(ContentRoot.Get(), content.y - at.y, 0.2f).SetEase(Engine::Ease::InOutSine);
}

Engine::Routine ShopPopupBehaviour::WaitAndScroll(std::int32_t categoryId) {
    // Only the id is kept over the wait; the title is looked up afterwards, so a rebuild in that
    // half second leaves no stale pointer.
    co_await Engine::Wait::Seconds(0.5f);
    ScrollToCategory(categoryId);
}

void ShopPopupBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(ShopPopupBehaviour, PopupBase, "UI.Popups.Shop.ShopPopupBehaviour",
                                      field("PlayerInfoPanel", &ShopPopupBehaviour::PlayerInfoPanel),
                                      field("ScrollRect", &ShopPopupBehaviour::ScrollRect),
                                      field("ContentRoot", &ShopPopupBehaviour::ContentRoot),
                                      field("ShopCategoryTitleRowTemplate", &ShopPopupBehaviour::ShopCategoryTitleRowTemplate),
                                      field("ShopOffersRowTemplate", &ShopPopupBehaviour::ShopOffersRowTemplate),
                                      field("ShopCategoryTitleTemplate", &ShopPopupBehaviour::ShopCategoryTitleTemplate),
                                      field("ShopOfferTemplates", &ShopPopupBehaviour::ShopOfferTemplates));
}

}  // namespace UI::Popups::Shop
