#pragma once
// Asks for a store rating: no, ask later, or yes (which grants the reward, thanks the player
// and opens the game's store page once the thanks close).
#include <memory>

#include "engine/Handle.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Button;
}

namespace UI::SharedComponents {
class MaterialInfoBehaviour;
}

namespace UI::Popups::RateBoxPopup {

class RateBoxPopup : public PopupBase {
public:
    Engine::Handle<SharedComponents::MaterialInfoBehaviour> RewardInfo;
    Engine::Handle<Engine::Button> NoButton, YesButton, AskButton;

    // The store's details page of this game.
    static std::string StorePageUrl();

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;

private:
    void OnYes();
    int _materialId = -1;
    int _amount = -1;
};

}  // namespace UI::Popups::RateBoxPopup
