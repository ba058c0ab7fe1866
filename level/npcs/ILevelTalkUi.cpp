/*
 * Answers the talk interface when no popup can be shown: the calls that open something return
 * false or null, so callers can undo what they prepared.
 */
#include "level/npcs/ILevelTalkUi.h"

#include "frame/DebugLog.h"

namespace Game::Level::Components {

namespace {

class NoTalkUi : public ILevelTalkUi {
public:
    // The callback is neither stored nor run, so a caller must not wait for it.
    bool OpenSpeechPopup(const std::vector<TextData>&, bool, std::function<void()>) override {
        DebugLog::Log("DEBUG - LEVEL - no speech popup to open", true);
        return false;
    }
    bool OpenSignPopup(const std::string&, std::function<void()>) override {
        DebugLog::Log("DEBUG - LEVEL - no sign popup to open", true);
        return false;
    }
    void ShowSpeechBubble(const Engine::Vector3&, const std::vector<TextData>&) override {
        DebugLog::Log("DEBUG - LEVEL - no speech bubble to show");
    }
    Engine::GameObject* CreateEmoticonBubble(const Engine::Vector3&, NpcEmoticon, LevelNPCBehaviour*) override {
        return nullptr;
    }
    bool OpenCombinationLockPopup(const CombinationLockPopupConfig&) override {
        DebugLog::Log("DEBUG - LEVEL - no combination lock popup to open", true);
        return false;
    }
    std::string GetCombination() override { return {}; }
};

}  // namespace

ILevelTalkUi& ILevelTalkUi::NullService() {
    // One shared object without data, created on first use and valid until the program ends.
    static NoTalkUi none;
    return none;
}

}  // namespace Game::Level::Components
