#pragma once
// What NPCs, signs and socket puzzles show through the user interface: the speech, sign and
// combination-lock popups, speech bubbles and the emoticon bubble over an NPC. The game installs
// the user interface's answers in the service table at boot; without them nothing opens (each
// call says so and answers false or null), and the talk or sign releases the saving lock it took.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "gamestate/records/ContentRecords.h"
#include "gamestate/records/NpcEmoticon.h"
#include "level/npcs/TextData.h"

namespace Game::Level::Components {

class LevelNPCBehaviour;

// What the combination-lock popup is opened with.
struct CombinationLockPopupConfig {
    int CombinationLocksCount = 3;
    std::shared_ptr<::ContentSocketPuzzle> ContentSocketPuzzle;
    std::function<void()> UnlockFromPopupAction;
    bool IsFinished = false;
};

class ILevelTalkUi {
public:
    virtual ~ILevelTalkUi() = default;
    // The stand-in, also for answers whose user interface is not built yet.
    static ILevelTalkUi& NullService();
    // Whether the popup opened; `onClose` runs when it closes.
    virtual bool OpenSpeechPopup(const std::vector<TextData>& pages, bool showCinematicStripes,
                                 std::function<void()> onClose) = 0;
    virtual bool OpenSignPopup(const std::string& text, std::function<void()> onClose) = 0;
    // A text bubble that removes itself after its last page.
    virtual void ShowSpeechBubble(const Engine::Vector3& position, const std::vector<TextData>& pages) = 0;
    // A permanent icon bubble bound to the NPC; null when none can be made.
    virtual Engine::GameObject* CreateEmoticonBubble(const Engine::Vector3& position, NpcEmoticon emoticon,
                                                     LevelNPCBehaviour* npc) = 0;
    virtual bool OpenCombinationLockPopup(const CombinationLockPopupConfig& config) = 0;
    // The digits on the open combination-lock popup's reels.
    virtual std::string GetCombination() = 0;
};

}  // namespace Game::Level::Components
