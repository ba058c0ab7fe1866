#pragma once
// A camp trailer's popup: a vertical snapping list of decoration categories and the three
// decorations of the category in view. Snap index k stands for the k-th category item from
// the list's last child.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "gamestate/definitions/camp/CampTypes.h"
#include "gamestate/models/camp/CampModelEvents.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class RectTransform;
}

namespace UI::Components {
class SnapScrollVerticalBehaviour;
}

namespace UI::Popups::TrailerPopup {

class TrailerCategoryItem;
class TrailerDecorationItem;
class TrailerPopupConfig;

class TrailerPopup : public PopupBase {
public:
    Engine::Handle<Engine::RectTransform> PlayerInfoPanel;
    std::vector<Engine::Handle<TrailerDecorationItem>> TrailerDecorationItems;
    std::vector<Engine::Handle<TrailerCategoryItem>> TrailerCategoryItems;
    Engine::Handle<Components::SnapScrollVerticalBehaviour> CategorySnapScroll;

    static constexpr int SHOWN_DECORATIONS = 3;

    // Opens a copy for that trailer whose close callback is `onClose` (may be empty).
    static TrailerPopup* Open(std::int32_t trailerId, std::function<void()> onClose);

    const std::shared_ptr<TrailerPopupConfig>& Config() const { return _config; }
    // The category whose decorations are shown; none before the first switch.
    const TrailerCategoryItem* CategoryAtSnapIndex(int index) const;
    bool HasCategory() const { return _hasCategory; }
    Definition::Camp::CampTrailerDecorationType ShownCategory() const { return _category; }

    void OnSnapPositionChanged(int index);
    void SetDecorationCategory(TrailerCategoryItem& categoryItem);
    void RefreshCategories();
    void OnCampTrailerLevelUp(const Model::Camp::CampTrailerLevelUpEvent& event);
    void SwitchToCategory(Definition::Camp::CampTrailerDecorationType category);

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    int CategoryCount() const;

    std::shared_ptr<TrailerPopupConfig> _config;
    Definition::Camp::CampTrailerDecorationType _category = Definition::Camp::CampTrailerDecorationType::BODY;
    bool _hasCategory = false;
};

}  // namespace UI::Popups::TrailerPopup
