/*
 * Shows the stored settings, writes each change back at once and carries out reclaim codes.
 * OnInitialized copies the preferences into the checkboxes and then attaches the listeners, and
 * OnDeinitialized detaches those of the checkboxes and the reclaim button. A code passes through
 * lookup and the use-once check before its action is chosen: a reward, developer mode or a level
 * reset. There is no apply step, so closing the dialog neither saves nor undoes anything.
 */
#include "ui/Popups/Dialogs/SettingsPopup.h"

#include "engine/Device.h"
#include "engine/Preferences.h"
#include "engine/SystemServices.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/sounds/SoundManager.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/RewardsPopup.h"

namespace UI::Popups::SettingsPopup {

using Utils::SceneObjectHelper;

void SettingsPopup::OnInitialized(const std::shared_ptr<PopupConfig>&) {
    // Set before listening, so opening the dialog changes nothing.
    if (CheckboxGameAudio) CheckboxGameAudio->SetIsOnWithoutNotify(Constants::IsSettingGameAudioEnabled());
    if (CheckboxCameraTilt) CheckboxCameraTilt->SetIsOnWithoutNotify(Constants::IsSettingCameraTiltEnabled());
    SceneObjectHelper::SetOnValueChangedListener(CheckboxGameAudio.Get(), [](bool on) {
        // Stored before RefreshMute is called, so a reader of the preference during that call gets
        // the new value. Without a sound manager the choice is still saved.
        Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SETTING_GAME_AUDIO, on ? 1 : 0);
        if (Sounds::SoundManager* sounds = AppContext::SoundManager.Get()) sounds->RefreshMute();
    });
    SceneObjectHelper::SetOnValueChangedListener(CheckboxCameraTilt.Get(), [](bool on) {
        // Nothing is notified here; code that tilts the camera has to read the preference itself.
        Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SETTING_CAMERA_TILT, on ? 1 : 0);
    });
    SceneObjectHelper::SetOnClickListener(ReclaimButton.Get(), [this] { OnReclaimButton(); });
    SceneObjectHelper::SetOnClickListener(DeviceIdButton.Get(),
                                          [] { Engine::SystemServices::SetClipboardText(Engine::Device::UniqueId()); });
    if (DeviceIdText) DeviceIdText->text = "Device Id: " + Engine::Device::UniqueId();
}

void SettingsPopup::OnDeinitialized() {
    SceneObjectHelper::ClearOnValueChangedListeners(CheckboxGameAudio.Get());
    SceneObjectHelper::ClearOnValueChangedListeners(CheckboxCameraTilt.Get());
    SceneObjectHelper::ClearOnClickListeners(ReclaimButton.Get());
}

void SettingsPopup::OnReclaimButton() {
    // The typed code is compared as typed and never written to the log.
    if (!ReclaimInputField || !AppContext::Definitions) return;
    const auto* code = AppContext::Definitions->GetReclaimCodeDefinition(ReclaimInputField->text());
    // An unknown code ends without any message to the player.
    if (code == nullptr) return;
    if (code->UseOnce) {
        const std::string key = code->GetPrefName();
        // The key's presence marks the code as used, whatever value it holds. It is written before
        // the action runs, so a second tap stops here.
        if (Engine::Preferences::HasKey(key)) return;
        Engine::Preferences::SetInt(key, 1);
    }
    if (code->Action == Definition::ReclaimCodeDefinition::ACTION_REWARD) {
        // The grant comes before the popup, which only displays it; without a rewards popup the
        // player still receives the materials.
        Commands::Material::MaterialsAddCommand give(code->Rewards);
        if (auto* popup = PopupManager::GetPopup<RewardsPopup>())
            popup->Init(std::make_shared<RewardsPopupConfig>(code->Code, code->Rewards, false,
                                                             RewardsPopupConfig::RewardCause::Other, ""));
    } else if (code->Action == Definition::ReclaimCodeDefinition::ACTION_DEV_MODE) {
        Constants::SetDevMode(true);
    } else if (code->Action == Definition::ReclaimCodeDefinition::ACTION_RESET_LEVEL) {
        Models* models = AppContext::Models.get();
        // Null when the models, the levels model or a current level is absent, and then there is
        // nothing to reset.
        const auto* level = models && models->LevelsModel ? models->LevelsModel->GetCurrentLevel() : nullptr;
        if (level == nullptr) return;
        // A copy of the name, because removing the level may destroy the object it came from and
        // the name is needed three more times.
        const std::string name = level->GetLevelName();
        // The level is dropped from the model and its saved data reset before it starts again;
        // started earlier, it could pick up its old state.
        models->LevelsModel->RemoveLevelFromData(name);
        SaveLoadManager::ResetCurrentLevelData(name);
        // Closed before the level starts, and no member of this popup is used after it.
        ClosePopup();
        AppContext::StartGameLevel(name, false, -1);
    }
}

void SettingsPopup::RegisterType() {
    // The quoted names are independent of the C++ names, so a renamed member needs a decision
    // about its string too.
    ENGINE_REGISTER_DERIVED_COMPONENT(SettingsPopup, PopupBase, "UI.Popups.SettingsPopup.SettingsPopup",
                                      field("CheckboxGameAudio", &SettingsPopup::CheckboxGameAudio),
                                      field("CheckboxCameraTilt", &SettingsPopup::CheckboxCameraTilt),
                                      field("ReclaimButton", &SettingsPopup::ReclaimButton),
                                      field("ReclaimInputField", &SettingsPopup::ReclaimInputField),
                                      field("DeviceIdText", &SettingsPopup::DeviceIdText),
                                      field("DeviceIdButton", &SettingsPopup::DeviceIdButton));
}

}  // namespace UI::Popups::SettingsPopup
