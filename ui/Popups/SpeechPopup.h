#pragma once
// The dialogue popup of an NPC talk: one page at a time, each revealed by a wipe, with the
// speaker's portrait and an optional material. The in-level screen's cinematic covering stays
// open from the first page until the last one is closed. The close buttons advance: during
// the wipe they show the whole page, after it the next page, after the last one the popup
// closes (the talk's close action first).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace UI::Popups {

// One page as the popup shows it: the level hands over the text already localised.
struct SpeechPage {
    std::int32_t NpcId = 0;
    std::string Text;
    // The first entry is shown: its material's icon and its text.
    struct Material {
        std::int32_t MaterialId = 0;
        std::string Text;
    };
    std::vector<Material> Materials;
    // Run in order when the page shows.
    Game::Level::LevelActions::LevelActionList Actions;
    // Moves the level camera to the page's point of interest; empty when it has none.
    std::function<void()> FocusOn;
};

class SpeechPopupConfig : public PopupConfig {
public:
    std::vector<SpeechPage> TextDatas;
    // After the last page; may be empty.
    std::function<void()> OnCloseAction;
    bool ShowCinematicStripes = true;
};

class SpeechPopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> SpeechText;
    Engine::Handle<Engine::Image> NpcImage;
    Engine::Handle<Engine::Image> MaterialImage;
    Engine::Handle<Engine::Text> MaterialText;
    Engine::Handle<Engine::GameObject> MaterialHolder;
    // Masks the text: 1 hides it all, 0 shows it all.
    Engine::Handle<Engine::Slider> TextMaskSlider;

    void ClosePopup() override;

    int PageIndex() const { return _textDataIndex; }

    // What the wipe takes off the mask each frame.
    static constexpr float WIPE_PER_FRAME = 0.04f;

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void Update() override;

private:
    void ShowPage();

    std::shared_ptr<SpeechPopupConfig> _config;
    int _textDataIndex = 0;
};

}  // namespace UI::Popups
