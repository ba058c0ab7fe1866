#pragma once
// A speech bubble over a point of the level, in one of two forms: an icon (an NPC's
// emoticon, permanent, a click on it acting as a tap on the NPC) or lines of text that turn
// their pages by themselves (2 s plus 0.04 s per character each) and remove the bubble after
// the last one. The level side hands over the pages ready to show.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "ui/Widgets/Markers/LevelMarkerBase.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace UI::Widgets::Markers {

// One page of a text bubble: the text as shown, and what runs when it shows (the page's
// level actions and camera focus).
struct SpeechBubblePage {
    std::string Text;
    std::function<void()> OnShown;
};

class SpeechBubbleMarkerBehaviour : public LevelMarkerBase {
public:
    Engine::Handle<Engine::GameObject> BubbleIconHolder;
    Engine::Handle<Engine::GameObject> BubbleTextHolder;
    Engine::Handle<Engine::Text> Text;
    Engine::Handle<Engine::Image> IconImage;
    Engine::Handle<Engine::Button> ClickButton;

    // Icon form; `onClick` is bound to the button only for a permanent bubble.
    void Init(Engine::Vector3 worldPosition, Engine::Vector3 worldOffset, Engine::SpritePtr sprite, bool isPermanent,
              std::function<void()> onClick);
    // Text form, from the first page.
    void Init(Engine::Vector3 worldPosition, Engine::Vector3 worldOffset, std::vector<SpeechBubblePage> pages,
              bool isPermanent);
    // The NPC a bubble follows writes its position here every frame.
    void UpdateWorldPosition(Engine::Vector3 position) { _worldPosition = position; }

    float TimeOnScreen() const { return _timeOnScreen; }
    int PageIndex() const { return _textDataIndex; }

    float TIME_ON_SCREEN = 2.0f;

    static void RegisterType();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowPage();

    float _timeOnScreen = 2.0f;
    std::optional<std::vector<SpeechBubblePage>> _textData;
    int _textDataIndex = 0;
    bool _isPermanent = false;
};

}  // namespace UI::Widgets::Markers
