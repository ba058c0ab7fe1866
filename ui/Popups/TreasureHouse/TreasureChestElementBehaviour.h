#pragma once
// A chest drawn in a popup: its skeletal graphic (frozen until it opens), its button and the
// count of such chests. The chest-found popup shows one; the treasure house pages through them.
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Engine {
class Button;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace Engine

namespace UI::Popups::ThreasureHousePopup::Elements {

class TreasureChestElementBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::RectTransform> ScalableContent;
    Engine::Handle<Engine::SkeletonGraphic> ChestAnimatedGraphic;
    Engine::Handle<Engine::Button> MainButton;
    Engine::Handle<Engine::Text> CountText;
    float SelectedScale = 2.0f;
    float SelectionScaleSpeed = 0.5f;
    Engine::Color SelectedColor = Engine::Color::White();
    Engine::Color DeselectedColor = Engine::Color::White();

    void Init(std::function<void()> onClick, bool isTreasureHouse);
    // Grows to SelectedScale in SelectedColor, or back, over SelectionScaleSpeed seconds.
    void Select();
    void Deselect();
    // Plays the opening from its start.
    void Open();
    // "<n>x" from two chests on, else empty.
    void SetCount(int count);
    void SetCountTextActive(bool active);

    static void RegisterType();

protected:
    void Start() override;

private:
    void TweenTo(float scale, Engine::Color color);
};

}  // namespace UI::Popups::ThreasureHousePopup::Elements
