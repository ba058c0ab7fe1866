#pragma once
// Shown when a dig lacks energy: free energy for a video once per cooldown, else the time
// until the next, and the way to the shop's energy offers.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Text;
}

namespace UI::SharedComponents {
class BuyButtonBehaviour;
}

namespace UI::Popups::Shop {

class OutOfEnergyPopup : public PopupBase {
public:
    OutOfEnergyPopup() { _isBlockedByActiveTutorial = true; }

    Engine::Handle<Engine::GameObject> VideoPanel;
    Engine::Handle<Engine::Text> VideoRewardEnergyAmountText;
    Engine::Handle<SharedComponents::BuyButtonBehaviour> WatchVideoButton;
    Engine::Handle<Engine::GameObject> WaitTimePanel;
    Engine::Handle<Engine::Text> RemainingWaitTimeText;
    Engine::Handle<SharedComponents::BuyButtonBehaviour> GoToShopButton;

    // Opens a fresh copy; nothing without its template or while a tutorial runs.
    static OutOfEnergyPopup* Open();
    // The energy a video gives in the quests' current chapter.
    static std::int32_t VideoEnergyAmount();

    void BuyForVideoReward();
    void OnGoToShopButtonClicked();

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void Update() override;

private:
    void UpdatePanels();
    void UpdateWaitTime();
    void OnVideoRewardClaimed();
    void OnVideoRewardFailed(const std::string& message);
};

}  // namespace UI::Popups::Shop
