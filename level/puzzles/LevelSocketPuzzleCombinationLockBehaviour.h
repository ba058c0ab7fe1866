#pragma once
// A combination lock: started by a level action, it opens the combination-lock popup; an
// accepted combination runs the actions the designer tied to it and is kept as solved in the
// level's saved record.
#include <optional>
#include <string>
#include <vector>

#include "gamestate/commands/level/LevelActionBase.h"
#include "level/puzzles/LevelSocketPuzzleBehaviour.h"

namespace Game::Level::Components {

struct LockCombinationsData {
    static void RegisterType();

    std::optional<std::string> Combination;
    LevelActions::LevelActionList Actions;
};

class LevelSocketPuzzleCombinationLockBehaviour : public LevelSocketPuzzleBehaviour {
public:
    static void RegisterType();

    std::int32_t CountOfCombinationLocks = 3;
    std::vector<LockCombinationsData> CombinationsData;
    std::shared_ptr<ContentSocketPuzzle> Content;

    bool IsWalkable() override { return true; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void StartPuzzle() override;
    void UnlockFromPopupCallback();
    // Every content combination is unlocked (also for an empty list).
    bool IsFinished() const;
    // Runs the designer entries matching `combination` and marks the content entries.
    void Unlock(const std::string& combination);
};

}  // namespace Game::Level::Components
