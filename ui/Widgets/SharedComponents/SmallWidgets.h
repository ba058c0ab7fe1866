#pragma once
// Shared widgets of popups and panels: the price or action button, the countdown on the game
// clock, the open-link button and the themed image.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Sprite.h"
#include "frame/Constants.h"
#include "frame/Utils/DateTime.h"
#include "gamestate/definitions/MaterialTypes.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace UI::Components {
class StateMachineComponent;
}

namespace UI::SharedComponents {

class MaterialInfoBehaviour;

class BuyButtonBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Image> ButtonBackgroundImage;
    Engine::Handle<Engine::Button> Button;
    Engine::Handle<MaterialInfoBehaviour> MaterialInfo;
    Engine::Handle<Engine::Text> TextInfo;
    Engine::Color Disabled{0, 0, 0, 0};
    Engine::Handle<Components::StateMachineComponent> StateMachine;
    std::string FreeState = "Free", MaterialState = "Material", GemState = "Gem", VideoRewardState = "VideoReward",
                VideoReward2xState = "VideoReward2x", TextState = "Text";

    void InitMaterialPrice(const Definition::MaterialPair& price, std::function<void()> callback);
    void InitMaterialsPrice(const std::vector<Definition::MaterialPair>& prices, std::function<void()> callback);
    void InitVideoReward(bool claimDouble, std::function<void()> callback);
    void InitText(const std::string& text, std::function<void()> callback);
    void InitFree(std::function<void()> callback);
    void SetEnabled(bool enable);

private:
    void Prepare(std::function<void()> callback);
    void Select(const std::string& state);
};

// Counts down to an end time on the game clock; at the end shows "0s" (or hides) and calls
// back exactly once per Init.
class TimerBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> TimerText;
    bool HideOnTimeout = false;

    void Init(DateTime endTime, std::function<void()> timeoutCallback);
    void Init(double endTimestamp, std::function<void()> timeoutCallback);
    void RefreshTime();

protected:
    void Update() override { RefreshTime(); }

private:
    DateTime _endTime = DateTime::MinValue();
    std::function<void()> _timeoutCallback;
};

class OpenURLButtonBehaviour : public Engine::Component {
public:
    std::string Url;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Button> _button;
};

class SwapSpriteByThemeBehaviour : public Engine::Component {
public:
    struct ThemedSprite {
        AppVersion Theme = AppVersion::Default;
        Engine::SpritePtr Sprite;
    };
    Engine::Handle<Engine::Image> TargetImage;
    std::vector<ThemedSprite> Sprites;

protected:
    void Start() override;
};

}  // namespace UI::SharedComponents
