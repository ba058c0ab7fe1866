/*
 * Opens the speech and sign popups for NPCs and signs. Each open call asks PopupManager for its
 * popup, copies the level's data into a new config and hands that to Init. The close callback
 * travels inside the config, so it belongs to the popup once Init has run. The other calls are
 * passed on unchanged to NoLevelTalkUi.
 */
#include "level/npcs/GameLevelTalkUi.h"

#include <memory>

#include "actors/camera/LevelCamera.h"
#include "engine/Transform.h"
#include "ui/Popups/Dialogs/MessageDialogs.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/SpeechPopup.h"

namespace Game::Level::Components {

namespace {

class GameTalkUi : public ILevelTalkUi {
public:
    // Without a template GetPopup logs and nothing opens: the caller gives its lock back.
    bool OpenSpeechPopup(const std::vector<TextData>& pages, bool showCinematicStripes,
                         std::function<void()> onClose) override {
        auto* popup = UI::Popups::PopupManager::GetPopup<UI::Popups::SpeechPopup>();
        // The callback is dropped without being run here, so false tells the caller that no close
        // will follow.
        if (popup == nullptr) return false;
        auto config = std::make_shared<UI::Popups::SpeechPopupConfig>();
        for (const TextData& page : pages) {
            UI::Popups::SpeechPage shown;
            shown.NpcId = page.NpcId;
            shown.Text = page.GetFinalText();
            // A material without a text gets an empty string.
            for (const auto& material : page.Materials) shown.Materials.push_back({material.MaterialId, material.Text.value_or("")});
            shown.Actions = page.Actions;
            if (page.FocusOn) {
                // Where the point is when its page shows.
                Engine::Handle<Engine::Transform> focus = page.FocusOn;
                // Captures a handle by value, not a pointer or the page. If the point is destroyed
                // while earlier pages are being read, the camera simply stays where it is.
                shown.FocusOn = [focus] {
                    if (const Engine::Transform* t = focus.Get())
                        LevelCamera::FocusOn(t->position(), LevelCamera::GetFocusTime(t->position()));
                };
            }
            config->TextDatas.push_back(std::move(shown));
        }
        config->ShowCinematicStripes = showCinematicStripes;
        config->OnCloseAction = std::move(onClose);
        popup->Init(config);
        return true;
    }
    bool OpenSignPopup(const std::string& text, std::function<void()> onClose) override {
        auto* popup = UI::Popups::PopupManager::GetPopup<UI::Popups::SignPopup::SignPopup>();
        // As with speech, a false answer means onClose will not run.
        if (popup == nullptr) return false;
        auto config = std::make_shared<UI::Popups::SignPopup::SignPopupConfig>();
        config->Text = text;
        config->OnCloseCallback = std::move(onClose);
        popup->Init(config);
        return true;
    }
    void ShowSpeechBubble(const Engine::Vector3& position, const std::vector<TextData>& pages) override {
        NoLevelTalkUi().ShowSpeechBubble(position, pages);
    }
    Engine::GameObject* CreateEmoticonBubble(const Engine::Vector3& position, NpcEmoticon emoticon,
                                             LevelNPCBehaviour* npc) override {
        return NoLevelTalkUi().CreateEmoticonBubble(position, emoticon, npc);
    }
    bool OpenCombinationLockPopup(const CombinationLockPopupConfig& config) override {
        return NoLevelTalkUi().OpenCombinationLockPopup(config);
    }
    std::string GetCombination() override { return NoLevelTalkUi().GetCombination(); }
};

}  // namespace

ILevelTalkUi& GameLevelTalkUi() {
    // Built on the first call and kept until the program ends, so the returned reference can be
    // stored. The object has no data of its own, which lets all callers share it.
    static GameTalkUi ui;
    return ui;
}

}  // namespace Game::Level::Components
