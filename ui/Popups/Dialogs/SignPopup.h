#pragma once
// A level sign's text; its callback runs while the popup closes.
#include <functional>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Text;
}

namespace UI::Popups::SignPopup {

class SignPopupConfig : public PopupConfig {
public:
    std::string Text;
    std::function<void()> OnCloseCallback;
};

class SignPopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> Text;

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    std::shared_ptr<SignPopupConfig> _config;
};

}  // namespace UI::Popups::SignPopup
