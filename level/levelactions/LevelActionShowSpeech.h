#pragma once
// Scripted speech: the pages in the speech popup, or in a bubble over the level. Saving is
// locked from the start until the close step; in bubble mode the close step follows the open
// actions at once, without waiting for the bubble's pages.
#include <vector>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "level/npcs/TextData.h"

namespace Game::Level::LevelActions::Npc {

class LevelActionShowSpeech : public LevelActionBase {
public:
    static void RegisterType();

    std::vector<Components::TextData> TextDatas;
    bool ShowCinematicStripes = true;
    bool IsInBubble = false;
    Engine::Handle<Engine::Transform> BubbleTargetTransform;
    LevelActionList OnOpenActions;
    LevelActionList OnCloseActions;

    void Execute() override;
    // Runs the close actions and gives the saving lock back.
    void OnClosePopup();
};

}  // namespace Game::Level::LevelActions::Npc
