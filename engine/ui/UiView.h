#pragma once
// A view of the UI (a screen or a popup) that shows and hides, animated or at once.
//
// Show activates the object; a popup is first moved onto the popup canvas, drawn above the
// screens, as its last child. Animated, it then fades in (alpha of a CanvasGroup on the
// object, added when missing) or scales in (local scale from 0 to 1) with a tween of the
// engine's tween library over `duration` seconds of game time, easing out (cubic). Hide
// runs the same animation backwards, then deactivates the object; a popup is destroyed
// after its hide, so each opening is a fresh copy and none are left behind. Showing while
// hiding turns the animation round from where it is (and hiding while showing likewise),
// taking the matching share of `duration`. While it hides, nothing in it is hit by the pointer,
// so a second tap on a closing popup reaches nothing.
//
// The popup canvas is the one set with SetPopupCanvas, else the active root canvas
// named "PopupCanvas", else one made on first use: a root canvas of that name in the view's
// scene, one sorting order above every other canvas, with the view's canvas's reference
// resolution and match.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Canvas;

class UiView final : public Component {
public:
    enum class Animation { None, Fade, Scale };

    Animation animation = Animation::Fade;
    float duration = 0.25f;
    // A popup copy: shown on the popup canvas and destroyed after its hide.
    bool isPopup = false;

    void Show(bool animated = true);
    void Hide(bool animated = true);
    // From Show until Hide (also while the show animation runs). A screen placed active is
    // visible from the start; a popup copy only once shown.
    bool isVisible() const { return _state == State::Showing || _state == State::Visible; }
    // Whether a show or hide animation is running.
    bool isAnimating() const { return _state == State::Showing || _state == State::Hiding; }
    // From Hide until hidden: the view takes no pointer events (a Show turns it round).
    bool isHiding() const { return _state == State::Hiding; }

    static void SetPopupCanvas(Canvas* canvas);
    static Canvas* PopupCanvas(const UiView* forView = nullptr);

    std::string TypeName() const override { return "UiView"; }

protected:
    void Awake() override;
    void OnDestroy() override { _tween.Kill(); }

private:
    enum class State { Hidden, Showing, Visible, Hiding };
    // 0 hidden .. 1 shown, as the animated property stands.
    float Progress() const;
    void Apply(float progress);
    void Animate(float to);
    void Finish();

    State _state = State::Hidden;
    Tween _tween;
};

}  // namespace Engine
