/*
 * Shows the player's chests as pages, one for each unit held, and lets the selected one be opened
 * for its lock price. CreateElements fills two parallel lists, the page data and the chest
 * elements, and a page's index in them is also what the clicks and the scroll use. Selecting a
 * page restyles the two chests involved and sets up the buy button, which leads to OpenChest and
 * then to the rewards popup. Apart from that, the frame update keeps the special offer panel
 * current.
 */
#include "ui/Popups/TreasureHouse/TreasureHousePopupBehaviour.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "frame/Utils/FormatUtils.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Components/SnapScrollHorizontalBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/RewardsPopup.h"
#include "ui/Popups/Shop/ShopOfferGraphicsBehaviour.h"
#include "ui/Popups/Shop/ShopPopupBehaviour.h"
#include "ui/Popups/TreasureHouse/TreasureChestElementBehaviour.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "ui/Widgets/Markers/CampManagerEvent.h"
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"

namespace UI::Popups::ThreasureHousePopup {

using Elements::TreasureChestElementBehaviour;

namespace {

void SetShown(Engine::Component* component, bool shown) {
    if (component != nullptr) component->gameObject()->SetActive(shown);
}

}  // namespace

Elements::TreasureChestElementBehaviour* TreasureHousePopupBehaviour::ChestElement(int index) const {
    if (index < 0 || index >= static_cast<int>(_elements.size())) return nullptr;
    // The result can be null for a valid index too, since a page whose element could not be
    // created still has its place in the list.
    return _elements[static_cast<std::size_t>(index)].Get();
}

TreasureHousePopupBehaviour* TreasureHousePopupBehaviour::Open(std::function<void()> onClose) {
    auto* popup = PopupManager::GetPopup<TreasureHousePopupBehaviour>();
    // Without a popup, onClose is dropped without being called.
    if (popup == nullptr) return nullptr;
    auto config = std::make_shared<PopupConfig>();
    config->OnClose = std::move(onClose);
    popup->Init(config);
    return popup;
}

void TreasureHousePopupBehaviour::OnInitialized(const std::shared_ptr<PopupConfig>&) {
    Utils::SceneObjectHelper::SetOnClickListener(SpecialOfferButton.Get(), [this] { OnSpecialOfferButtonClicked(); });
    // The pages have to exist before the scrolling is set up below, because this call also gives
    // the scroll its page count.
    CreateElements();
    DebugLog::Log("DEBUG - UI - treasure house popup with " + std::to_string(_chests.size()) + " chests");
    InitScrollableScreenPopup();
}

void TreasureHousePopupBehaviour::OnDeinitialized() {
    ScrollableScreenPopupBehaviour::OnDeinitialized();
    Game::Camp::CampSceneLinks::ZoomOutCamera();
}

// Turns the inventory into pages. Each unit of a chest material first takes a found chest of that
// material, and a random chest definition once those run out. With 3 units and 2 matching found
// chests, the result is two pages for found chests and one random page.
void TreasureHousePopupBehaviour::CreateElements() {
    Engine::Transform* parent = ElementsParent.Get();
    // Removes the elements of an earlier opening, which would otherwise stay in the list beside
    // the new ones.
    if (parent != nullptr)
        for (Engine::Transform* child : parent->Children()) Engine::Destroy(child->gameObject());
    _chests.clear();
    _elements.clear();

    const auto& definitions = *AppContext::Definitions;
    const auto& player = *AppContext::Models->PlayerModel;
    // Works on a copy, because matched ids are erased from it below. Sorting makes the lowest
    // matching id go first, so the order of pages does not depend on the order in the model.
    std::vector<std::int32_t> found = player.GetChests();
    std::sort(found.begin(), found.end());

    for (const auto& entry : player.GetMaterialsInventory()) {
        if (!entry || definitions.GetMaterialDefinition(entry->Id).Category != Definition::MaterialCategoryEnum::CHESTS)
            continue;
        // Only whole units count: an amount of 2.7 gives 2 pages, and one below 1 gives none.
        const auto units = static_cast<long>(std::trunc(entry->Amount));
        for (long unit = 0; unit < units; ++unit) {
            const Definition::Camp::CampChestDefinition* chest = nullptr;
            bool isRandom = false;
            const auto match = std::find_if(found.begin(), found.end(), [&](std::int32_t id) {
                return definitions.GetChestDefinition(id).MaterialId == entry->Id;
            });
            if (match != found.end()) {
                chest = &definitions.GetChestDefinition(*match);
                // Taking the id out keeps the next unit from being matched to the same found
                // chest.
                found.erase(match);
            } else {
                chest = definitions.GetRandomChestDefinition(entry->Id);
                isRandom = true;
                // A unit for which no usable definition turns up gets no page, so there can be
                // fewer pages than units.
                if (chest == nullptr || chest->Id == 0) continue;
            }

            // Read before the lists grow, so it is the position this page is about to take. The
            // click handler captures it by value.
            const int index = static_cast<int>(_chests.size());
            Engine::GameObject* object = ChestList.InstantiateChestElement(entry->Id, parent);
            auto* element = object ? object->GetComponent<TreasureChestElementBehaviour>() : nullptr;
            if (element != nullptr) {
                element->Init([this, index] { OnElementClick(index); }, true);
                element->SetCount(1);
            }
            // Added even when the element is null: leaving it out would shift later elements
            // against their page data.
            _elements.emplace_back(element);
            _chests.push_back(LocalChestData{entry->Id, chest->Id, 1, isRandom});
        }
    }

    // The scroll is told the number of pages, not the number of elements that could be created.
    if (auto* scroll = SnapScroll.Get()) scroll->UnitCount = static_cast<int>(_chests.size());
    SetShown(EmptyPanelText.Get(), _chests.empty());
}

void TreasureHousePopupBehaviour::OnElementClick(int index) {
    // A tap on the page that is already selected does not scroll or select again.
    if (index != LastSelectedElement()) ScrollAndSelect(index);
}

void TreasureHousePopupBehaviour::ElementSelected(int previousIndex, int newIndex) {
    // Either index may be out of range, for instance when nothing was selected before;
    // ChestElement then gives null and that side is skipped.
    if (auto* previous = ChestElement(previousIndex)) previous->Deselect();
    if (auto* next = ChestElement(newIndex)) next->Select();
    UpdateBuyButton(newIndex);
}

void TreasureHousePopupBehaviour::UpdateBuyButton(int index) {
    auto* button = BuyButton.Get();
    if (button == nullptr) return;
    // With no such page, or once its chest has been opened, there is nothing to buy and the button
    // is hidden.
    if (index < 0 || index >= static_cast<int>(_chests.size()) || _chests[static_cast<std::size_t>(index)].Amount <= 0) {
        SetShown(button, false);
        return;
    }
    const auto& lock = AppContext::Definitions->GetChestDefinition(_chests[static_cast<std::size_t>(index)].ChestId).Lock;
    // The click carries the index, not a reference to the page, and OpenChest checks it again when
    // the tap arrives.
    button->InitMaterialsPrice(lock, [this, index] { OpenChest(index); });
    SetShown(button, true);
    const bool affordable = AppContext::Models->PlayerModel->HasPlayerMaterials(lock, true);
    button->SetEnabled(affordable);
    // The badge follows the button: it is hidden while the player cannot pay for the lock.
    if (auto* badge = GameNotification.Get()) badge->SetHiddenByOverride(!affordable);
}

void TreasureHousePopupBehaviour::OpenChest(int index) {
    // An opened page has no chest left behind it: a stale tap must not open another unit.
    if (!IsOpen() || index < 0 || index >= static_cast<int>(_chests.size())) return;
    LocalChestData& page = _chests[static_cast<std::size_t>(index)];
    if (page.Amount <= 0) return;
    const auto& chest = AppContext::Definitions->GetChestDefinition(page.ChestId);
    // Checked again at the tap, since the player's materials may have changed since the button was
    // set up.
    if (!AppContext::Models->PlayerModel->HasPlayerMaterials(chest.Lock, true)) return;

    // The page passes on whether its chest was picked at random or came from the found ones.
    Commands::Camp::CampOpenChestCommand open(page.MaterialId, page.ChestId, page.IsRandom);
    // A page starts with an amount of 1, so this brings it to 0. The UpdateBuyButton call below
    // then hides the button, and a second call for the same page returns early.
    page.Amount -= 1;
    if (auto* element = ChestElement(index)) {
        element->Open();
        element->SetCount(page.Amount);
    }
    UpdateBuyButton(index);

    // The rewards come from the chest definition's content and are shown after the page has been
    // brought up to date.
    if (auto* rewards = PopupManager::GetPopup<RewardsPopup>())
        rewards->Init(std::make_shared<RewardsPopupConfig>("", chest.Content, true,
                                                           RewardsPopupConfig::RewardCause::TreasureChest, ""));
}

void TreasureHousePopupBehaviour::Update() {
    // The offer is refreshed on frames whose number is a multiple of the interval, so the first
    // refresh can come a little after the popup opens.
    if (IsOpen() && Engine::Time::frameCount % SPECIAL_OFFER_REFRESH_FRAMES == 0) UpdateSpecialOffer();
}

void TreasureHousePopupBehaviour::UpdateSpecialOffer() {
    const Models* models = AppContext::Models.get();
    // Missing models are treated like a missing offer, which hides the panel.
    const auto* offer = models ? models->ShopModel->GetFirstOfferByCategory(1) : nullptr;
    const DateTime now = AppContext::ServerTime;
    if (offer == nullptr || offer->IsExpired(now)) {
        SetShown(SpecialOfferRoot.Get(), false);
        return;
    }
    SetShown(SpecialOfferRoot.Get(), true);
    const auto& graphicsIds = offer->Definition->GraphicsIds;
    const auto& reward = offer->Session->Reward;
    // The graphics need both a graphics id and a first reward, whose amount is cut to a whole
    // number. Without them this step is skipped, but the remaining time is still updated.
    if (auto* graphics = ShopOfferGraphics.Get(); graphics != nullptr && !graphicsIds.empty() && reward && !reward->empty())
        graphics->Init(AppContext::Definitions->GetOfferGraphicsDefinition(graphicsIds.front()),
                       static_cast<std::int32_t>(reward->front().Amount));
    // A tick is 100 nanoseconds, hence the factor of 100. A difference of 36,000,000,000 ticks
    // becomes 3,600,000,000,000 nanoseconds, which is one hour.
    if (auto* text = SpecialOfferTimeLimitedText.Get())
        text->text = Utils::FormatUtils::FormatTime(std::chrono::duration_cast<Utils::FormatUtils::Duration>(
            std::chrono::nanoseconds((offer->Session->ExpireAt.Ticks - now.Ticks) * 100)));
}

void TreasureHousePopupBehaviour::OnSpecialOfferButtonClicked() {
    auto config = std::make_shared<Shop::ShopPopupConfig>();
    // The same category that UpdateSpecialOffer takes its offer from, so the shop opens where that
    // offer belongs.
    config->DefaultCategoryId = 1;
    if (auto* shop = PopupManager::GetPopup<Shop::ShopPopupBehaviour>()) shop->Init(config);
}

void TreasureHousePopupBehaviour::RegisterType() {
    // Registering the type also installs the tutorial's way of opening this popup, which passes no
    // close callback.
    Tutorial::TutorialScreen::SetActionHandler(Tutorial::TutorialAction::TREASURY_OPEN, [] { Open(nullptr); });
    using Self = TreasureHousePopupBehaviour;
    ENGINE_REGISTER_DERIVED_COMPONENT(Self, ScrollableScreenPopupBehaviour, "UI.Popups.ThreasureHousePopup.TreasureHousePopupBehaviour",
                                      field("PlayerInfoPanel", &Self::PlayerInfoPanel),
                                      field("EmptyPanelText", &Self::EmptyPanelText),
                                      field("GameNotification", &Self::GameNotification), field("ChestList", &Self::ChestList),
                                      field("BuyButton", &Self::BuyButton), field("SpecialOfferRoot", &Self::SpecialOfferRoot),
                                      field("SpecialOfferTimeLimitedText", &Self::SpecialOfferTimeLimitedText),
                                      field("SpecialOfferButton", &Self::SpecialOfferButton),
                                      field("ShopOfferGraphics", &Self::ShopOfferGraphics));
}

}  // namespace UI::Popups::ThreasureHousePopup
