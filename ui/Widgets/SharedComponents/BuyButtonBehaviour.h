/*
 * Declares a button whose public Init methods each choose one look and one click callback. Call
 * one of them first and SetEnabled after it, since each Init makes the button clickable again.
 */
#pragma once
// The price or action button of popups and panels: one material, a video, a text or free.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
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
    // Background colour that SetEnabled(false) applies; the default has zero alpha.
    Engine::Color Disabled{0, 0, 0, 0};
    Engine::Handle<Components::StateMachineComponent> StateMachine;
    // Names passed to StateMachine, one for each look the Init methods can select.
    std::string FreeState = "Free", MaterialState = "Material", GemState = "Gem", VideoRewardState = "VideoReward",
                VideoReward2xState = "VideoReward2x", TextState = "Text";

    void InitMaterialPrice(const Definition::MaterialPair& price, std::function<void()> callback);
    // Uses the first price only; an empty list gives the free look.
    void InitMaterialsPrice(const std::vector<Definition::MaterialPair>& prices, std::function<void()> callback);
    void InitVideoReward(bool claimDouble, std::function<void()> callback);
    void InitText(const std::string& text, std::function<void()> callback);
    void InitFree(std::function<void()> callback);
    // Leaves the callback and the current state name as they are.
    void SetEnabled(bool enable);

    static void RegisterType();

private:
    void Prepare(std::function<void()> callback);
    void Select(const std::string& state);
};

}  // namespace UI::SharedComponents
