#pragma once
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Text;
}

namespace UI::Popups {

class DailyPuzzleChallangeCompletePopupConfig : public PopupConfig {
public:
    std::string TimeText;
};

// Shown when a challenge is completed and a next one exists: the time until it opens.
class DailyPuzzleChallangeCompletePopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> TitleText;

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
};

}  // namespace UI::Popups
