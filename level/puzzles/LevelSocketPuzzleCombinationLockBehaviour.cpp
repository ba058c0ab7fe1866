#include "level/puzzles/LevelSocketPuzzleCombinationLockBehaviour.h"

#include "engine/Log.h"
#include "gamestate/commands/level/ContentCommands.h"
#include "level/levelactions/LevelActionSpecials.h"
#include "level/npcs/ILevelTalkUi.h"
#include "frame/services/ServiceTable.h"

namespace Game::Level::Components {

bool LevelSocketPuzzleCombinationLockBehaviour::IsFinished() const {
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
    Engine::Handle<LevelSocketPuzzleCombinationLockBehaviour> self(this);
    config.UnlockFromPopupAction = [self] {
        if (auto* lock = self.Get()) lock->UnlockFromPopupCallback();
    };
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
    const auto entries = CombinationsData;
    for (const auto& entry : entries) {
        if (!entry.Combination || *entry.Combination != combination) continue;
        for (const auto& action : entry.Actions)
            if (auto* a = action.Get()) a->Execute();
        if (!self || !Content || !Content->ContentSocketPuzzleData) return;
        for (auto& data : *Content->ContentSocketPuzzleData)
            if (data.Combination && *data.Combination == combination) Commands::Level::SocketPuzzleFinishCombinationCommand{data};
    }
}

}  // namespace Game::Level::Components
