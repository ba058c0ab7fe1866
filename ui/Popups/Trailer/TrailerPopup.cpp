/*
 * Links a snapping list of categories to a few decoration slots for one camp trailer. A snap or a
 * click on a category leads to SwitchToCategory, which records the category and binds the slots to
 * its decorations. A trailer level-up sets up the category items again so that their marks follow
 * the new level. The list runs backwards against the snap index, so both directions of that
 * conversion have to change together.
 */
#include "ui/Popups/Trailer/TrailerPopup.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Components/SnapScrollVerticalBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Trailer/TrailerCategoryItem.h"
#include "ui/Popups/Trailer/TrailerDecorationItem.h"
#include "ui/Popups/Trailer/TrailerPopupConfig.h"
#include "ui/Widgets/Markers/CampManagerEvent.h"

namespace UI::Popups::TrailerPopup {

namespace {

Engine::Transform* CategoryList(const Components::SnapScrollVerticalBehaviour* scroll) {
    // The category items are the children of the scroll's layout group; callers have to handle
    // null when the scroll or the group is not set.
    if (scroll == nullptr || !scroll->ElementsLayoutGroup) return nullptr;
    return scroll->ElementsLayoutGroup->transform();
}

}  // namespace

TrailerPopup* TrailerPopup::Open(std::int32_t trailerId, std::function<void()> onClose) {
    auto* popup = PopupManager::GetPopup<TrailerPopup>();
    // Without a popup, onClose is dropped without being called.
    if (popup == nullptr) return nullptr;
    auto config = std::make_shared<TrailerPopupConfig>();
    config->TrailerId = trailerId;
    config->OnClose = std::move(onClose);
    popup->Init(config);
    return popup;
}

int TrailerPopup::CategoryCount() const {
    Engine::Transform* list = CategoryList(CategorySnapScroll.Get());
    return list ? static_cast<int>(list->Children().size()) : 0;
}

const TrailerCategoryItem* TrailerPopup::CategoryAtSnapIndex(int index) const {
    Engine::Transform* list = CategoryList(CategorySnapScroll.Get());
    if (list == nullptr) return nullptr;
    const auto children = list->Children();
    // Counts from the last child. With 5 children, index 0 gives child 4 and index 4 gives child
    // 0; index 5 gives -1 and so null.
    const int position = static_cast<int>(children.size()) - 1 - index;
    if (position < 0 || position >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(position)]->gameObject()->GetComponent<TrailerCategoryItem>();
}

void TrailerPopup::OnInitialized(const std::shared_ptr<PopupConfig>& config) {
    _config = std::dynamic_pointer_cast<TrailerPopupConfig>(config);
    // Cleared before the early returns, so a popup that is initialised again does not report the
    // category of its previous use.
    _hasCategory = false;
    if (!_config) {
        Engine::Log::Error("The trailer popup needs a TrailerPopupConfig");
        return;
    }
    const auto* trailer = AppContext::Models->CampModelReadOnly().GetTrailer(_config->TrailerId);
    if (trailer == nullptr) {
        Engine::Log::Error("No camp trailer with id " + std::to_string(_config->TrailerId));
        return;
    }
    DebugLog::Log("DEBUG - UI - trailer popup of trailer " + std::to_string(_config->TrailerId) + " at level " +
                  std::to_string(trailer->GetLevel()));
    auto* scroll = CategorySnapScroll.Get();
    if (scroll != nullptr) {
        // Removing first leaves a single handler when the same popup is initialised more than
        // once.
        scroll->OnSnapPositionChanged.RemoveOwner(this);
        scroll->OnSnapPositionChanged.Add(this, [this](int index) { OnSnapPositionChanged(index); });
    }
    // If an upgrade is possible, the list starts at the index equal to the trailer's level: at
    // level 2 that is index 2, the third item counted from the last child. Otherwise it starts at
    // index 0, the last child itself.
    const int startIndex = trailer->IsPossibleToUpgrade(-1) ? trailer->GetLevel() : 0;
    if (scroll != nullptr) scroll->ScrollToTargetIndex(startIndex);
    // Called directly, so that filling the slots does not depend on the scroll reporting its new
    // position.
    OnSnapPositionChanged(startIndex);
    RefreshCategories();
    auto& events = AppContext::Models->CampModelReadOnly().GetEvents();
    events.OnTrailerLevelUp.RemoveOwner(this);
    events.OnTrailerLevelUp.Add(this, [this](const Model::Camp::CampTrailerLevelUpEvent& e) { OnCampTrailerLevelUp(e); });
}

void TrailerPopup::OnSnapPositionChanged(int index) {
    // An index outside the list, or a child without a category item, leaves the shown category as
    // it is.
    if (const TrailerCategoryItem* item = CategoryAtSnapIndex(index)) SwitchToCategory(item->DecorationType);
}

void TrailerPopup::SetDecorationCategory(TrailerCategoryItem& categoryItem) {
    // The reverse of CategoryAtSnapIndex: with 5 categories, sibling 1 becomes snap index 5 - 1 -
    // 1 = 3.
    if (auto* scroll = CategorySnapScroll.Get())
        scroll->ScrollToTargetIndex(CategoryCount() - 1 - categoryItem.transform()->GetSiblingIndex());
    SwitchToCategory(categoryItem.DecorationType);
}

void TrailerPopup::RefreshCategories() {
    if (!_config) return;
    // Each Init replaces the item's earlier click callback, so this can run after every level-up
    // as well as at the start.
    for (const auto& item : TrailerCategoryItems)
        if (item) item->Init([this](TrailerCategoryItem& clicked) { SetDecorationCategory(clicked); }, _config->TrailerId);
}

// The event is not read, so a level-up of any trailer refreshes the categories shown here.
void TrailerPopup::OnCampTrailerLevelUp(const Model::Camp::CampTrailerLevelUpEvent&) { RefreshCategories(); }

void TrailerPopup::SwitchToCategory(Definition::Camp::CampTrailerDecorationType category) {
    if (!_config) return;
    _category = category;
    _hasCategory = true;
    const auto records = AppContext::Definitions->GetCampTrailerDecorationDefinitionsByCategory(_config->TrailerId, category);
    // The loop ends at the shortest of three limits: the records, the slots and SHOWN_DECORATIONS.
    // With 5 records and 3 slots, the first 3 records are shown.
    for (std::size_t i = 0; i < records.size() && i < TrailerDecorationItems.size() && i < SHOWN_DECORATIONS; ++i)
        if (auto* item = TrailerDecorationItems[i].Get()) item->Init(records[i]->Id);
}

void TrailerPopup::OnDeinitialized() {
    // Items and popup both take back their subscriptions here, since the handlers capture raw
    // pointers to them.
    for (const auto& item : TrailerDecorationItems)
        if (item) item->Deinit();
    for (const auto& item : TrailerCategoryItems)
        if (item) item->Deinit();
    if (auto* scroll = CategorySnapScroll.Get()) scroll->OnSnapPositionChanged.RemoveOwner(this);
    if (AppContext::Models) AppContext::Models->CampModelReadOnly().GetEvents().OnTrailerLevelUp.RemoveOwner(this);
    Game::Camp::CampSceneLinks::ZoomOutCamera();
}

void TrailerPopup::RegisterType() {
    using Self = TrailerPopup;
    ENGINE_REGISTER_DERIVED_COMPONENT(Self, PopupBase, "UI.Popups.TrailerPopup.TrailerPopup",
                                      field("PlayerInfoPanel", &Self::PlayerInfoPanel),
                                      field("TrailerDecorationItems", &Self::TrailerDecorationItems),
                                      field("TrailerCategoryItems", &Self::TrailerCategoryItems),
                                      field("CategorySnapScroll", &Self::CategorySnapScroll));
}

}  // namespace UI::Popups::TrailerPopup
