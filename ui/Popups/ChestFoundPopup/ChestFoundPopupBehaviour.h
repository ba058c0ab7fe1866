#pragma once
// Opened once per chest a dig uncovers (the chest is in the inventory already): open it now for
// its lock price, or put it into the bag; once opened, its content and a claim, with a video
// that grants the content once more and shows it doubled in the rewards popup.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/scene/AssetRef.h"
#include "gamestate/definitions/camp/CampDefinitions.h"
#include "ui/Popups/PopupBase.h"
#include "ui/Widgets/SharedComponents/TreasureChestTemplateList.h"

namespace Engine {
class RectTransform;
class UiView;
}  // namespace Engine

namespace UI::SharedComponents {
class BuyButtonBehaviour;
}

namespace UI::Popups::ThreasureHousePopup::Elements {
class TreasureChestElementBehaviour;
}

namespace UI::Popups {

class ChestFoundPopupConfig : public PopupConfig {
public:
    ChestFoundPopupConfig(const Definition::Camp::CampChestDefinition& chest, bool randomlyGenerated)
        : Chest(chest), RandomlyGenerated(randomlyGenerated) {}

    Definition::Camp::CampChestDefinition Chest;
    // Drawn at random for a loot area or loot material, not placed on the tile.
    bool RandomlyGenerated = false;
};

class ChestFoundPopupBehaviour : public PopupBase {
public:
    Engine::Handle<SharedComponents::BuyButtonBehaviour> OpenChestButton;
    Engine::Handle<SharedComponents::BuyButtonBehaviour> TakeChestButton;
    std::vector<Engine::Handle<Engine::UiView>> OpenOrTakeViews;
    Engine::Handle<Engine::RectTransform> ChestElementRoot;
    SharedComponents::TreasureChestTemplateList ChestList;
    float ChestOpeningTime = 0.7f;
    Engine::Handle<Engine::RectTransform> MaterialsRoot;
    Engine::TemplateRef RewardElementTemplate;
    Engine::Handle<SharedComponents::BuyButtonBehaviour> ClaimRewardButton;
    Engine::Handle<SharedComponents::BuyButtonBehaviour> CollectVideoRewardButton;
    std::vector<Engine::Handle<Engine::UiView>> RewardViews;

    // The frame's Init, then the popup is filled from the chest.
    void Init(std::shared_ptr<ChestFoundPopupConfig> config);

    const std::shared_ptr<ChestFoundPopupConfig>& Config() const { return _config; }
    std::int32_t ChestId() const { return _chestId; }
    ThreasureHousePopup::Elements::TreasureChestElementBehaviour* ChestElement() const;
    bool IsChestOpened() const { return _opened; }
    bool IsWaitingForVideo() const { return _waitingForVideo; }

    // The chest-found popup opened last; empty once any copy closed.
    static ChestFoundPopupBehaviour* Instance() { return _instance.Get(); }
    // The tutorial's taps on the last opened copy; nothing without one.
    static void TUTORIAL_CLICK_ON_OPEN_CHEST();
    static void TUTORIAL_CLICK_ON_CLAIM();
    static void TUTORIAL_CLICK_ON_TAKE_CHEST();

    void OnOpenButtonClicked();
    void OnCollectVideoRewardButtonClicked();

    static void RegisterType();

protected:
    void OnDeinitialized() override;

private:
    Engine::Routine SwitchToClaimScreen();
    void OnVideoRewardClaimed();
    void OnVideoRewardFailed(const std::string& message);
    static void Click(const Engine::Handle<SharedComponents::BuyButtonBehaviour>& button);

    std::int32_t _chestMaterialId = 0;
    std::int32_t _chestId = 0;
    Engine::Handle<ThreasureHousePopup::Elements::TreasureChestElementBehaviour> _chestElementInstance;
    std::shared_ptr<ChestFoundPopupConfig> _config;
    bool _opened = false;
    bool _waitingForVideo = false;
    static inline Engine::Handle<ChestFoundPopupBehaviour> _instance;
};

}  // namespace UI::Popups
