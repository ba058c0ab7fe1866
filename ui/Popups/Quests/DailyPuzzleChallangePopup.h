#pragma once
// A daily puzzle challenge: its location, a countdown while it waits to open and a Go button once
// it is open (shown when the countdown ends while the popup stays open). Each opening records
// the challenge as seen, ready or not.
#include <cstdint>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace UI::SharedComponents {
class TimerBehaviour;
}

namespace UI::Popups {

class DailyPuzzleChallangePopupConfig : public PopupConfig {
public:
    std::int32_t DailyPuzzleChallangeId = 0;
};

class DailyPuzzleChallangePopup : public PopupBase {
public:
    Engine::Handle<SharedComponents::TimerBehaviour> Timer;
    Engine::Handle<Engine::Text> DescText;
    Engine::Handle<Engine::GameObject> LocationSummaryPanel;
    Engine::Handle<Engine::Text> LocationNameText;
    Engine::Handle<Engine::Button> GoButton;

    void RefreshGoButtonVisibility();
    void OnGoClicked();

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    bool IsWaiting() const;

    std::shared_ptr<DailyPuzzleChallangePopupConfig> _config;
};

}  // namespace UI::Popups
