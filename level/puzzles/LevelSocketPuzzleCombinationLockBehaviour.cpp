/*
 * Links a lock in the level to its popup and to the combinations stored in its content.
 * StartPuzzle opens the popup with a callback; when that fires, the entered combination is read
 * back from the talk UI and passed to Unlock. Unlock compares it with the designer's entries, runs
 * the actions of those that match and then issues the finish command for equal content entries.
 * IsFinished reads the unlocked flags of the same content.
 */
#include "level/puzzles/LevelSocketPuzzleCombinationLockBehaviour.h"

#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "gamestate/commands/level/ContentCommands.h"
#include "level/components/ContentField.h"
#include "level/levelactions/LevelActionSpecials.h"
#include "level/npcs/ILevelTalkUi.h"
#include "frame/services/ServiceTable.h"

namespace Game::Level::Components {

bool LevelSocketPuzzleCombinationLockBehaviour::IsFinished() const {
    // A lock without content or data has nothing left to solve and counts as finished.
    if (!Content || !Content->ContentSocketPuzzleData) return true;
    for (const auto& entry : *Content->ContentSocketPuzzleData)
        if (!entry.IsUnlocked) return false;
    return true;
}

void LevelSocketPuzzleCombinationLockBehaviour::StartPuzzle() {
    LevelSocketPuzzleBehaviour::StartPuzzle();
    CombinationLockPopupConfig config;
    config.CombinationLocksCount = CountOfCombinationLocks;
    config.ContentSocketPuzzle = Content;
    // The popup keeps the callback, so it holds a handle and does nothing once the lock is gone.
    Engine::Handle<LevelSocketPuzzleCombinationLockBehaviour> self(this);
    config.UnlockFromPopupAction = [self] {
        if (auto* lock = self.Get()) lock->UnlockFromPopupCallback();
    };
    // Worked out once at opening; the popup gets the value, not a live check.
    config.IsFinished = IsFinished();
    Service<ILevelTalkUi>().OpenCombinationLockPopup(config);
}

void LevelSocketPuzzleCombinationLockBehaviour::UnlockFromPopupCallback() {
    const std::string combination = Service<ILevelTalkUi>().GetCombination();
    Engine::Log::Info("DEBUG: CombinationLock combination: " + combination);
    Unlock(combination);
}

void LevelSocketPuzzleCombinationLockBehaviour::Unlock(const std::string& combination) {
    Engine::Handle<LevelSocketPuzzleCombinationLockBehaviour> self(this);
    // A copy, because an action may destroy this lock or change its list while the loop is still
    // reading entries.
    const auto entries = CombinationsData;
    for (const auto& entry : entries) {
        // An entry without a combination never matches, not even empty input. Entries sharing a
        // combination all run, in list order.
        if (!entry.Combination || *entry.Combination != combination) continue;
        for (const auto& action : entry.Actions)
            if (auto* a = action.Get()) a->Execute();
        // The actions just run may have removed the lock or its content, so both are checked again
        // before the content is touched.
        if (!self || !Content || !Content->ContentSocketPuzzleData) return;
        for (auto& data : *Content->ContentSocketPuzzleData)
            if (data.Combination && *data.Combination == combination) Commands::Level::SocketPuzzleFinishCombinationCommand{data};
    }
}

void LockCombinationsData::RegisterType() {
    ENGINE_REGISTER_RECORD(LockCombinationsData, "Game.Level.Components.LockCombinationsData",
                           field("Combination", &LockCombinationsData::Combination),
                           field("Actions", &LockCombinationsData::Actions));
}

void LevelSocketPuzzleCombinationLockBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelSocketPuzzleCombinationLockBehaviour, LevelSocketPuzzleBehaviour,
                                      "Game.Level.Components.LevelSocketPuzzleCombinationLockBehaviour",
                                      field("CountOfCombinationLocks", &LevelSocketPuzzleCombinationLockBehaviour::CountOfCombinationLocks),
                                      field("CombinationsData", &LevelSocketPuzzleCombinationLockBehaviour::CombinationsData),
                                      field("Content", &LevelSocketPuzzleCombinationLockBehaviour::Content));
}

}  // namespace Game::Level::Components
