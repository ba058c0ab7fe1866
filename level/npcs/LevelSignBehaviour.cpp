/*
 * Holds game saving from the moment a sign is used until its popup closes, so the action lists and
 * the read command fall inside one locked stretch. InteractUse takes the lock and hands the popup
 * a callback that leads to OnSignPopupClose, which gives the lock back. Both methods run the
 * first-time list before the general one and pick it by IsReadByPlayer. Each path that took the
 * lock must release it exactly once.
 */
#include "level/npcs/LevelSignBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/commands/level/ContentCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "level/components/ContentField.h"
#include "level/levelactions/LevelActionSpecials.h"
#include "level/npcs/ILevelTalkUi.h"
#include "frame/services/ServiceTable.h"

namespace Game::Level::Components {

void LevelSignBehaviour::InteractUse() {
    if (!Content) return;
    SaveLoadManager::LockSaving();
    // An action may destroy this sign, so the handle is tested before members are touched again.
    Engine::Handle<LevelSignBehaviour> self(this);
    if (!Content->IsReadByPlayer) LevelActions::ExecuteLevelActionsSilently(ActionsOnFirstOpen);
    if (self) LevelActions::ExecuteLevelActionsSilently(ActionsOnOpen);
    if (!self) {
        SaveLoadManager::UnlockSaving(false);
        return;
    }
    // Without definitions the raw id is shown, so id 12 reads "!!!12!!!".
    const std::string text = AppContext::Definitions ? AppContext::Definitions->GetLocalizationText(LocalizationId)
                                                     : "!!!" + std::to_string(LocalizationId) + "!!!";
    // The sign may be gone when the popup closes; the callback then still has to release the lock.
    const bool opened = Service<ILevelTalkUi>().OpenSignPopup(text, [self] {
        if (auto* sign = self.Get()) sign->OnSignPopupClose();
        else SaveLoadManager::UnlockSaving(false);
    });
    // No popup, no close to wait for: the lock taken above goes back at once.
    if (!opened) SaveLoadManager::UnlockSaving(false);
}

void LevelSignBehaviour::OnSignPopupClose() {
    Engine::Handle<LevelSignBehaviour> self(this);
    if (Content && !Content->IsReadByPlayer) LevelActions::ExecuteLevelActionsSilently(ActionsOnFirstClose);
    if (self) LevelActions::ExecuteLevelActionsSilently(ActionsOnClose);
    // Issued last, after the first-close test above has used the flag.
    if (self && Content) Commands::Level::SignReadCommand{*Content};
    SaveLoadManager::UnlockSaving(false);
}

void LevelSignBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelSignBehaviour, LevelBaseComponentBehaviour, "Game.Level.Components.LevelSignBehaviour",
                                      field("Content", &LevelSignBehaviour::Content),
                                      field("LocalizationId", &LevelSignBehaviour::LocalizationId),
                                      field("ActionsOnFirstOpen", &LevelSignBehaviour::ActionsOnFirstOpen),
                                      field("ActionsOnFirstClose", &LevelSignBehaviour::ActionsOnFirstClose),
                                      field("ActionsOnOpen", &LevelSignBehaviour::ActionsOnOpen),
                                      field("ActionsOnClose", &LevelSignBehaviour::ActionsOnClose));
}

}  // namespace Game::Level::Components
