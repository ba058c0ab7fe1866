/*
 * Runs a scripted speech inside a saving lock: lock, open actions, show the pages, close actions,
 * unlock. In popup mode the last two steps wait for the callback given to OpenSpeechPopup; in
 * bubble mode they follow within Execute. Each path must release the lock once, so a new branch
 * needs its own unlock.
 */
#include "level/levelactions/LevelActionShowSpeech.h"

#include "engine/scene/ComponentRegistration.h"
#include "frame/DebugLog.h"
#include "gamestate/models/SaveLoadManager.h"
#include "level/npcs/ILevelTalkUi.h"
#include "frame/services/ServiceTable.h"

namespace Game::Level::LevelActions::Npc {

void LevelActionShowSpeech::Execute() {
    LevelActionBase::Execute();
    SaveLoadManager::LockSaving();
    // The open actions may destroy this object, so the handle is taken before they run and tested
    // before a member is read again.
    Engine::Handle<LevelActionShowSpeech> self(this);
    ExecuteLevelActionsSilently(OnOpenActions);
    if (!self) {
        // An open action removed this speech: nothing is left to close it.
        SaveLoadManager::UnlockSaving(false);
        return;
    }
    if (IsInBubble) {
        if (auto* anchor = BubbleTargetTransform.Get())
            Service<Components::ILevelTalkUi>().ShowSpeechBubble(
                anchor->position() + Engine::Vector3{0.0f, 2.0f, 0.0f}, TextDatas);
        else
            DebugLog::Log("You have not set BubbleTargetTransform ! In +" + name(), false);
        // Also reached when the bubble target is missing, so the close actions and the unlock
        // still happen.
        OnClosePopup();
        return;
    }
    const bool opened = Service<Components::ILevelTalkUi>().OpenSpeechPopup(TextDatas, ShowCinematicStripes, [self] {
        // The popup can outlive this object: while the speech exists its close actions run,
        // otherwise just the lock is released.
        if (auto* speech = self.Get()) speech->OnClosePopup();
        else SaveLoadManager::UnlockSaving(false);
    });
    // No popup, no close to wait for: the lock goes back at once.
    if (!opened) SaveLoadManager::UnlockSaving(false);
}

void LevelActionShowSpeech::OnClosePopup() {
    // The close actions run while saving is still locked; the unlock comes last.
    ExecuteLevelActionsSilently(OnCloseActions);
    SaveLoadManager::UnlockSaving(false);
}

void LevelActionShowSpeech::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(Npc::LevelActionShowSpeech, LevelActionBase,
                                      "Game.Level.LevelActions.Npc.LevelActionShowSpeech",
                                      field("TextDatas", &Npc::LevelActionShowSpeech::TextDatas),
                                      field("ShowCinematicStripes", &Npc::LevelActionShowSpeech::ShowCinematicStripes),
                                      field("IsInBubble", &Npc::LevelActionShowSpeech::IsInBubble),
                                      field("BubbleTargetTransform", &Npc::LevelActionShowSpeech::BubbleTargetTransform),
                                      field("OnOpenActions", &Npc::LevelActionShowSpeech::OnOpenActions),
                                      field("OnCloseActions", &Npc::LevelActionShowSpeech::OnCloseActions));
}

}  // namespace Game::Level::LevelActions::Npc
