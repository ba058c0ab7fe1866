/*
 * Answers from the levels model afresh on each call and keeps nothing, so a level change shows in
 * the next answer without any notice.
 */
#include "app/adapters/CurrentLevelWidth.h"

#include "frame/AppContext.h"
#include "gamestate/models/Models.h"

namespace Game {

namespace {

class ModelsLevelWidth : public Utils::ICurrentLevelWidth {
public:
    int Width() override {
        const auto* models = AppContext::Models.get();
        const auto* level = models && models->LevelsModel ? models->LevelsModel->GetCurrentLevel() : nullptr;
        // Zero means that there is no current level to ask.
        return level ? level->GetLevelWidth() : 0;
    }
};

}  // namespace

Utils::ICurrentLevelWidth& CurrentLevelWidth() {
    static ModelsLevelWidth width;
    return width;
}

}  // namespace Game
