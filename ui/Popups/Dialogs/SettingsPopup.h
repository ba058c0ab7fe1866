#pragma once
// The settings dialog: game audio and camera tilt (kept in the preferences), the device id
// (copied to the clipboard on a tap) and the reclaim codes.
#include <memory>

#include "engine/Handle.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace Engine

namespace UI::Popups::SettingsPopup {

class SettingsPopupConfig : public PopupConfig {};

class SettingsPopup : public PopupBase {
public:
    Engine::Handle<Engine::Toggle> CheckboxGameAudio, CheckboxCameraTilt;
    Engine::Handle<Engine::Button> ReclaimButton;
    Engine::Handle<Engine::InputField> ReclaimInputField;
    Engine::Handle<Engine::Text> DeviceIdText;
    Engine::Handle<Engine::Button> DeviceIdButton;

    // Redeems the typed code; unknown codes, an empty text and used use-once codes do nothing.
    void OnReclaimButton();

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;
};

}  // namespace UI::Popups::SettingsPopup
