// UI element data and controls: rectangles, toggles, sliders, text input and scroll views.
#include <cmath>

#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

// Checks of component data that need no canvas, screen size or pointer.
class UiControlsTest : public EngineTest::EngineFixture {};

TEST_F(UiControlsTest, RectComesFromSizeDeltaPivotAndTheParentsRect) {
    auto* panelObject = Engine::GameObject::Create("Panel");
    auto* panel = panelObject->AddComponent<RectTransform>();
    panel->sizeDelta = {400, 200};
    panel->pivot = {0, 1};
    // The rect is relative to the element's own pivot. With the pivot at the upper-left, the area
    // reaches 200 down from it, so y is -200.
    EXPECT_EQ(panel->rect(), (Rect{0, -200, 400, 200}));

    // Size is the parent's size times the anchor span plus sizeDelta, and the origin is minus the
    // pivot's share of that size. Half width: 400 * 0.5 + 0 = 200 wide, and pivot x = 1 puts the
    // left edge at -200. A negative size is kept, not clamped: -30 wide with pivot 0.5 gives x =
    // 15.
    struct Case {
        Vector2 anchorMin, anchorMax, sizeDelta, pivot;
        Rect rect;
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {30, 10}, {0.5f, 0.5f}, {-15, -5, 30, 10}},      // fixed size
        {{0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f}, {-200, -100, 400, 200}},                  // stretched
        {{0, 0}, {1, 1}, {-20, -40}, {0, 0}, {0, 0, 380, 160}},                          // inset
        {{0, 0.5f}, {0.5f, 0.5f}, {0, 50}, {1, 0}, {-200, 0, 200, 50}},                  // half width
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {-30, 10}, {0.5f, 0.5f}, {15, -5, -30, 10}},        // negative
    };
    for (const auto& c : cases) {
        auto* child = Engine::GameObject::Create("Child", panelObject->transform())->AddComponent<RectTransform>();
        child->anchorMin = c.anchorMin;
        child->anchorMax = c.anchorMax;
        child->sizeDelta = c.sizeDelta;
        child->pivot = c.pivot;
        Rect r = child->rect();
        // The fields are printed by hand so that a failing row shows what it got.
        EXPECT_EQ(r, c.rect) << r.x << " " << r.y << " " << r.width << " " << r.height;
    }
}

TEST_F(UiControlsTest, LocalCornersRunClockwiseFromLowerLeft) {
    auto* rect = Engine::GameObject::Create("R")->AddComponent<RectTransform>();
    rect->sizeDelta = {10, 4};
    // An off-centre pivot gives every edge a different distance, so swapped corners would show: x
    // runs from -0.25 * 10 = -2.5 to 7.5, and y from 0 to 4.
    rect->pivot = {0.25f, 0};
    auto corners = rect->GetLocalCorners();
    EXPECT_EQ(corners[0], (Vector3{-2.5f, 0, 0}));
    EXPECT_EQ(corners[1], (Vector3{-2.5f, 4, 0}));
    EXPECT_EQ(corners[2], (Vector3{7.5f, 4, 0}));
    EXPECT_EQ(corners[3], (Vector3{7.5f, 0, 0}));
}

TEST_F(UiControlsTest, ToggleRaisesOnlyOnARealChange) {
    auto* toggle = Engine::GameObject::Create("T")->AddComponent<Engine::Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });
    // A new toggle starts on, which makes the first SetIsOn(true) below a call without a change.
    EXPECT_TRUE(toggle->isOn());

    toggle->SetIsOn(true);  // unchanged
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);  // already on
    toggle->SetIsOn(false);
    // Two falses with no true between them: the silent switch back on changed the state, since the
    // last SetIsOn(false) counted as a change, but it told no listener.
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle->isOn());
}

// Adds a canvas to the 800 x 600 screen. Its reference resolution is the same size, so one canvas
// unit is one pixel and pointer positions can be read straight off the layouts.
class UiInputTest : public UiTest::UiFixture {
protected:
    Engine::GameObject* canvas = nullptr;
    void SetUp() override {
        // The base must run first, as the canvas is created in the engine it sets up.
        UiFixture::SetUp();
        canvas = UiTest::MakeCanvas("Canvas");
    }
};

TEST_F(UiInputTest, ClickingAToggleFlipsItAndItsGraphic) {
    using namespace UiTest;
    GameObject* o = MakeImage("Sound", canvas, At(0, 0, 50, 50));
    auto* toggle = o->AddComponent<Engine::Toggle>();
    // The check mark fills the toggle and is a raycast target itself, so the click lands on the
    // child and has to reach the toggle on its parent.
    auto* check = MakeImage("Check", o, Fill())->GetComponent<Engine::Image>();
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });
    Frames(1);
    Pointer::Press({10, 10});
    Pointer::Release({10, 10});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    // The silent setter skips the listeners but must still bring the graphic into line with the
    // state.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    // From here a click changes nothing, so the toggle stays on and `seen` keeps its single entry.
    toggle->interactable = false;
    Pointer::Press({10, 10});
    Pointer::Release({10, 10});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST_F(UiInputTest, ASliderFollowsThePointerAlongItsDirection) {
    using namespace UiTest;
    // The track covers x 100 to 200 and y 100 to 120. A press at x = 125 is a quarter of the way,
    // or 0.75 when counted from the right; y = 105 is a quarter of the height. Drags to x = 400
    // and y = 90 leave the track and are clamped to its end.
    struct Case {
        Engine::Slider::Direction direction;
        Vector2 press, drag;
        float afterPress, afterDrag;
    } cases[] = {
        {Engine::Slider::Direction::LeftToRight, {125, 110}, {175, 110}, 0.25f, 0.75f},
        {Engine::Slider::Direction::RightToLeft, {125, 110}, {400, 110}, 0.75f, 0.0f},
        {Engine::Slider::Direction::BottomToTop, {150, 105}, {150, 90}, 0.25f, 0.0f},
    };
    for (const auto& c : cases) {
        GameObject* o = MakeImage("Volume", canvas, At(100, 100, 100, 20));
        auto* slider = o->AddComponent<Engine::Slider>();
        slider->direction = c.direction;
        // A plain rect without a graphic is no raycast target, so the press lands on the slider's
        // own image.
        GameObject* fill = MakeRect("Fill", o, Fill());
        slider->fillRect = fill->GetComponent<RectTransform>();
        std::vector<float> seen;
        slider->onValueChanged.Add([&](float v) { seen.push_back(v); });
        Frames(1);
        Pointer::Press(c.press);
        EXPECT_NEAR(slider->value(), c.afterPress, 1e-4f);
        Pointer::Move(c.drag);
        EXPECT_NEAR(slider->value(), c.afterDrag, 1e-4f);
        Pointer::Release(c.drag);
        // One notification for the press and one for the drag; the release repeats the last
        // position and adds none.
        EXPECT_EQ(seen.size(), 2u);
        if (c.direction == Engine::Slider::Direction::LeftToRight) {
            // The slider shows its value by moving the fill's far anchor: 0.75 of the width at
            // full height.
            EXPECT_EQ(fill->GetComponent<RectTransform>()->anchorMax, (Vector2{0.75f, 1}));
        }
        // Out-of-range values are clamped here too, and the listener count must not grow.
        slider->SetValueWithoutNotify(3);
        EXPECT_EQ(slider->value(), 1.0f);
        EXPECT_EQ(seen.size(), 2u);
        // The next row puts its slider in the same place, so this one has to go now. It also takes
        // its listener with it before `seen`, which the listener refers to, goes out of scope.
        Engine::DestroyImmediate(o);
    }
}

TEST_F(UiInputTest, AnInputFieldTakesTypedTextWhileSelected) {
    using namespace UiTest;
    GameObject* o = MakeImage("Code", canvas, At(0, 0, 200, 40));
    auto* field = o->AddComponent<Engine::InputField>();
    // The limit counts characters, not bytes: "abé" takes four bytes but three places, which
    // leaves room for "xy". Counted in bytes, only the x would fit.
    field->characterLimit = 5;
    auto* label = MakeRect("Text", o, Fill())->AddComponent<Engine::Text>();
    auto* hint = MakeRect("Hint", o, Fill())->AddComponent<Engine::Text>();
    field->textComponent = label;
    field->placeholder = hint;
    std::vector<std::string> changes, submits, ends;
    field->onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
    field->onSubmit.Add([&](const std::string& t) { submits.push_back(t); });
    field->onEndEdit.Add([&](const std::string& t) { ends.push_back(t); });
    Frames(1);
    EXPECT_TRUE(hint->enabled());

    // Text fed while nothing is selected is dropped rather than kept for later: this "ab" does not
    // turn up once the field has the focus.
    Engine::Input::FeedText("ab");
    Frames(1);  // not selected: ignored
    EXPECT_EQ(field->text(), "");

    Pointer::Press({10, 10});
    Pointer::Release({10, 10});
    EXPECT_TRUE(field->isFocused());
    Engine::Input::FeedText("ab\xc3\xa9");  // "abé"
    Frames(1);
    Engine::Input::FeedText("xyz");  // only two fit
    Frames(1);
    Engine::Input::FeedKey("backspace", true);
    Frames(1);
    EXPECT_EQ(field->text(), "ab\xc3\xa9x");
    EXPECT_EQ(label->text, field->text());
    EXPECT_FALSE(hint->enabled());
    Engine::Input::FeedKey("return", true);
    Frames(1);
    // One call for each frame's input, not one for each character, and with the text as it stands
    // after the limit was applied.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab\xc3\xa9", "ab\xc3\xa9xy", "ab\xc3\xa9x"}));
    EXPECT_EQ(submits, std::vector<std::string>{"ab\xc3\xa9x"});
    EXPECT_EQ(ends, std::vector<std::string>{"ab\xc3\xa9x"});
    // Return ends the edit as well as submitting: the focus and the event system's selection are
    // both gone.
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(Engine::EventSystem::currentSelectedGameObject(), nullptr);

    // Setting the text from code brings the placeholder back, even without the focus.
    field->SetText("");
    EXPECT_TRUE(hint->enabled());
}

class ScrollRectTest : public UiInputTest {
protected:
    Engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    // A 200 x 100 view at (100, 100) over 600 units of content, dragged sideways.
    void Build(Engine::ScrollRect::MovementType type, bool inertia) {
        using namespace UiTest;
        GameObject* view = MakeImage("View", canvas, At(100, 100, 200, 100));
        scroll = view->AddComponent<Engine::ScrollRect>();
        // Pinned to the view's left edge by both anchor and pivot, so anchoredPosition.x is the
        // distance of the content's left edge from the view's. Its range is 0 down to 200 - 600 =
        // -400.
        content = MakeImage("Content", view, {{0, 0}, {0, 1}, {0, 0.5f}, {600, 0}, {}})->GetComponent<RectTransform>();
        scroll->content = content;
        scroll->vertical = false;
        scroll->movementType = type;
        scroll->inertia = inertia;
        Frames(1);
    }
    float X() const { return content->anchoredPosition.x; }
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndElasticEdgesSpringBack) {
    using UiTest::Pointer;
    Build(Engine::ScrollRect::MovementType::Elastic, false);
    Pointer::Press({250, 150});
    Pointer::Move({230, 150});  // past the threshold: the drag begins here
    Pointer::Move({150, 150});
    // Movement counts from where the drag began, 150 - 230 = -80, and not from the press at 250.
    EXPECT_NEAR(X(), -80, 1e-3f);
    EXPECT_TRUE(scroll->dragging());
    Pointer::Release({150, 150});
    // 80 of the 400 units that can be scrolled.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.2f, 1e-4f);

    // Pulled 100 past the left edge: resisted, then eased back to it.
    Pointer::Press({150, 150});
    Pointer::Move({170, 150});
    // From the drag's start at 170 this is 180 to the right. Starting at -80, the content would
    // end at +100 without resistance.
    Pointer::Move({350, 150});
    float pulled = X();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 100);
    Pointer::Release({350, 150});
    Frames(30);
    // The tolerance is wide because the spring eases towards the edge.
    EXPECT_NEAR(X(), 0, 0.5f);
}

TEST_F(ScrollRectTest, InertiaGlidesOnAndClampedViewsStopAtTheEdge) {
    using UiTest::Pointer;
    Build(Engine::ScrollRect::MovementType::Clamped, true);
    Pointer::Press({290, 150});
    // The first move, to 250, starts the drag; the five after it go 40 each, which makes 50 - 250
    // = -200.
    for (float x = 250; x >= 50; x -= 40) Pointer::Move({x, 150});
    Pointer::Release({50, 150});  // dragged to -200, and the glide has begun in the same frame
    EXPECT_LT(X(), -200);
    float released = X();
    EXPECT_LT(scroll->velocity().x, 0);
    Frames(3);
    EXPECT_LT(X(), released);  // still gliding
    Frames(120);
    EXPECT_NEAR(X(), -400, 1e-3f);  // stopped at the right end, never past it
    // Hitting the edge also ends the glide, so no speed is left pushing against it.
    EXPECT_EQ(scroll->velocity().x, 0);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4f);

    // Position 0.5 is the middle of the 400 unit range, hence -200.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(X(), -200, 1e-3f);
}

}  // namespace
