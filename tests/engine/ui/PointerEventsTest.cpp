// Pointer and drag events routed to UI elements in the frame's UI-events step.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::Button;
using Engine::EventSystem;
using Engine::PointerEventData;
using Engine::Vector2;
using EngineTest::Journal;
using namespace UiTest;

// Writes "<name>.<event>" for every pointer event it receives.
class PointerRecorder : public Engine::Component,
                        public Engine::IPointerEnterHandler,
                        public Engine::IPointerExitHandler,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IPointerClickHandler,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler {
public:
    // Off by default, so hover entries stay out of tests that compare the whole journal but are
    // about presses and drags. AThrowingHandlerIsLoggedAndTheOthersStillRun relies on this: its
    // pointer does come over the button, yet no "enter" has to be listed.
    bool logHover = false;
    std::vector<Vector2> dragPositions;

    void OnPointerEnter(PointerEventData&) override { Hover("enter"); }
    void OnPointerExit(PointerEventData&) override { Hover("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData& d) override {
        Note("begin");
        dragPositions.push_back(d.position);
    }
    void OnDrag(PointerEventData& d) override {
        Note("drag");
        dragPositions.push_back(d.position);
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    // Recorders, drag handlers and button listeners all append to the same journal, so a single
    // comparison checks the order between objects as well as the order of events on one object.
    void Note(const char* what) { Journal().push_back(name() + "." + what); }
    void Hover(const char* what) {
        if (logHover) Note(what);
    }
};

// Only drags, so presses fall through to whatever handles them below.
class DragOnly : public Engine::Component, public Engine::IBeginDragHandler, public Engine::IDragHandler, public Engine::IEndDragHandler {
public:
    // These entries have the same "<name>.<event>" form as the recorder's. With no down, up or
    // click interface on the class, a press under this object's children is never claimed here;
    // just the drag is.
    void OnBeginDrag(PointerEventData&) override { Journal().push_back(name() + ".begin"); }
    void OnDrag(PointerEventData&) override { Journal().push_back(name() + ".drag"); }
    void OnEndDrag(PointerEventData&) override { Journal().push_back(name() + ".end"); }
};

class PointerEventsTest : public UiFixture {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    // The listener added here is the first on the button, so "<name>.onClick" comes before entries
    // from listeners a test adds later. Tests that want it gone call onClick.Clear().
    Button* MakeButton(const char* name, GameObject* parent, const Layout& l) {
        GameObject* o = MakeImage(name, parent, l);
        auto* button = o->AddComponent<Button>();
        // The lambda copies the pointer, not the text, and builds the string when the click
        // happens. The name must therefore outlive the button, which the string literals passed by
        // the tests do.
        button->onClick.Add([name] { Journal().push_back(std::string(name) + ".onClick"); });
        return button;
    }
};

// Each case builds Play at x 100..200 and Other at x 300..400, both at y 100..150, plays one
// pointer path and compares the whole journal. An empty list therefore means that neither button
// was clicked, not just that Play was not.
TEST_F(PointerEventsTest, AClickNeedsPressAndReleaseOverTheSameInteractableButton) {
    struct Case {
        const char* what;
        // In "away and back again" the middle point {350, 120} lies on Other, 150 past Play's
        // right edge. The click still goes to Play, because what counts is where the press and the
        // release happen.
        std::vector<Vector2> path;  // press at the first, move through the middle, release at the last
        bool sameFrame = false;
        bool playInteractable = true;
        bool groupInteractable = true;
        std::vector<std::string> clicks;
    } cases[] = {
        {"press and release on Play", {{120, 120}, {130, 130}}, false, true, true, {"Play.onClick"}},
        {"pressed and released in one frame", {{120, 120}, {120, 120}}, true, true, true, {"Play.onClick"}},
        {"on the label inside Play", {{160, 120}, {160, 120}}, false, true, true, {"Play.onClick"}},
        {"away and back again", {{120, 120}, {350, 120}, {130, 120}}, false, true, true, {"Play.onClick"}},
        {"press on Play, release on Other", {{120, 120}, {320, 120}}, false, true, true, {}},
        {"press on Other, release on Play", {{320, 120}, {120, 120}}, false, true, true, {}},
        {"press on nothing, release on Play", {{600, 500}, {120, 120}}, false, true, true, {}},
        {"Play not interactable", {{120, 120}, {120, 120}}, false, false, true, {}},
        {"group not interactable", {{120, 120}, {120, 120}}, false, true, false, {}},
        {"on Other", {{320, 120}, {320, 120}}, false, true, true, {"Other.onClick"}},
    };
    for (const auto& c : cases) {
        GameObject* panel = MakeRect("Panel", canvas, Fill());
        // The group sits on Play's parent and not on Play itself, so the "group not interactable"
        // case checks that the setting reaches a button through its ancestor. Other hangs directly
        // on the canvas, outside the group.
        auto* group = panel->AddComponent<Engine::CanvasGroup>();
        group->interactable = c.groupInteractable;
        Button* play = MakeButton("Play", panel, At(100, 100, 100, 50));
        play->interactable = c.playInteractable;
        // The label is a child laid over the button, so a press on Play also lies on an object
        // that has no click handler of its own. The click has to find its way up to the button.
        MakeRect("Label", play->gameObject(), Fill())->AddComponent<Engine::Text>()->text = "Play";
        MakeButton("Other", canvas, At(300, 100, 100, 50));
        // The new objects go through one frame before any input arrives. The journal is cleared
        // after it, so the comparison below holds nothing but what the pointer path caused.
        Frames(1);
        Journal().clear();

        // The Pointer helpers run a frame each, so calling Press and then Release would put the
        // two in separate frames. Feeding the press straight into Input leaves it waiting, and the
        // frame run by Release sees both at once.
        if (c.sameFrame) {
            Engine::Input::FeedPointerPress(c.path.front());
            Pointer::Release(c.path.back());
        } else {
            Pointer::Press(c.path.front());
            // Visits just the points between first and last. With two points the loop does not
            // run; with three it runs once, for i = 1. Writing i + 1 < size avoids subtracting
            // from an unsigned size.
            for (std::size_t i = 1; i + 1 < c.path.size(); ++i) Pointer::Move(c.path[i]);
            Pointer::Release(c.path.back());
        }
        EXPECT_EQ(Journal(), c.clicks) << c.what;
        // The next case creates objects with the same names on the same canvas, so both buttons
        // must go first. Destroying the panel takes Play and its label along; Other is a child of
        // the canvas and is looked up by name.
        Engine::DestroyImmediate(panel);
        Engine::DestroyImmediate(canvas->transform()->Find("Other")->gameObject());
        Frames(1);
    }
}

// Covers the listener list and Click() called from code, then compares with a real press.
// Listeners run in the order they were added, and the token returned by Add removes that one
// listener and leaves the rest.
TEST_F(PointerEventsTest, ButtonListenersAndProgrammaticClicks) {
    Button* button = MakeButton("Play", canvas, At(0, 0, 10, 10));
    auto token = button->onClick.Add([] { Journal().push_back("second"); });
    button->Click();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Play.onClick", "second"}));

    Journal().clear();
    button->onClick.Remove(token);
    button->interactable = false;
    button->Click();  // as a real click: nothing on a disabled button
    button->interactable = true;
    button->Click();
    // Two Click() calls were made but one entry is expected: the call on the disabled button left
    // nothing, and "second" is missing because its token was removed.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Play.onClick"}));

    Journal().clear();
    // Clear also drops the listener from MakeButton, so "Play.onClick" can no longer appear and
    // "only" is the single possible entry.
    button->onClick.Clear();
    button->onClick.Add([] { Journal().push_back("only"); });
    // Click() on an inactive object must add nothing. The one "only" expected below comes from the
    // real press at {5, 5}, inside the 10 by 10 button, once the object is active again.
    button->gameObject()->SetActive(false);
    button->Click();
    button->gameObject()->SetActive(true);
    Pointer::Press({5, 5});
    Pointer::Release({5, 5});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"only"}));
    // The selection outlasts the release: the button pressed last stays the selected object until
    // a press lands elsewhere.
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), button->gameObject());
    Pointer::Press({500, 500});  // pressing nothing deselects
    Pointer::Release({500, 500});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

// The pointer lands on Item, which has no drag handlers, and neither has Row, so the drag climbs
// to List. List is a bare rectangle without an image; Item and Row are what the pointer hits, and
// List gets the events as their ancestor.
TEST_F(PointerEventsTest, ADragPastTheThresholdGoesToTheNearestHandler) {
    GameObject* list = MakeRect("List", canvas, At(0, 0, 400, 400));
    list->AddComponent<DragOnly>();
    GameObject* row = MakeImage("Row", list, At(0, 0, 400, 100));
    Button* item = MakeButton("Item", row, At(10, 10, 50, 50));
    Frames(1);
    // The positions below are chosen around this value, so a different threshold would call for
    // new steps. With the press at x 20, the drag is due at x 30.
    EXPECT_EQ(EventSystem::pixelDragThreshold(), 10);

    // Distances from the press at x 20 are 6, 9.9 and then 10, and the drag starts at exactly 10.
    // The step that starts it delivers begin and the first drag together. Holding still gives no
    // further drag, while a release at a new position gives a last drag before the end.
    struct Step {
        const char* what;
        char kind;  // p press, m move, r release
        Vector2 at;
        std::vector<std::string> events;
    } steps[] = {
        {"press on the item", 'p', {20, 20}, {}},
        {"within the threshold", 'm', {26, 20}, {}},
        {"just under it", 'm', {29.9f, 20}, {}},
        {"past it", 'm', {30, 20}, {"List.begin", "List.drag"}},
        {"held still", 'm', {30, 20}, {}},
        {"further", 'm', {80, 20}, {"List.drag"}},
        {"release", 'r', {90, 20}, {"List.drag", "List.end"}},
    };
    for (const auto& s : steps) {
        Journal().clear();
        if (s.kind == 'p') Pointer::Press(s.at);
        else if (s.kind == 'm') Pointer::Move(s.at);
        else Pointer::Release(s.at);
        // The comparison is exact, so the empty and drag-only lists also prove that Item's
        // listener did not run. Without the drag, a press and release over Item would have added
        // "Item.onClick".
        EXPECT_EQ(Journal(), s.events) << s.what;
    }
    (void)item;  // the drag took the press from it: no click

    // A touch drags the same way.
    Journal().clear();
    // The touch begins at x 200, beside Item's 10..60, so it hits Row directly. Moving 30 up
    // passes the threshold and gives begin and drag; ending 10 higher gives one more drag and the
    // end. Each phase gets its own frame.
    Engine::Input::FeedTouch(7, Engine::TouchPhase::Began, {200, 50});
    Frames(1);
    Engine::Input::FeedTouch(7, Engine::TouchPhase::Moved, {200, 80});
    Frames(1);
    Engine::Input::FeedTouch(7, Engine::TouchPhase::Ended, {200, 90});
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"List.begin", "List.drag", "List.drag", "List.end"}));
}

// Hover covers the object under the pointer and its ancestors, while down, up and click go to the
// nearest handler alone. Outer spans 0..200 both ways with Inner in its lower-left quarter, and
// Side stands apart at x 300..400.
TEST_F(PointerEventsTest, PressUpClickAndHoverReachTheirObjects) {
    GameObject* outer = MakeImage("Outer", canvas, At(0, 0, 200, 200));
    auto* outerRecorder = outer->AddComponent<PointerRecorder>();
    GameObject* inner = MakeImage("Inner", outer, At(0, 0, 100, 100));
    auto* innerRecorder = inner->AddComponent<PointerRecorder>();
    outerRecorder->logHover = innerRecorder->logHover = true;
    GameObject* plain = MakeImage("Plain", outer, At(150, 150, 50, 50));  // no handler: bubbles to Outer
    (void)plain;
    GameObject* side = MakeImage("Side", canvas, At(300, 0, 100, 100));
    side->AddComponent<PointerRecorder>()->logHover = true;

    // Moving from Outer onto Inner gives no "Outer.exit", since the pointer is still within
    // Outer's tree. Going from Inner to Plain at {160, 160} exits Inner alone, for the same
    // reason. Moving to Side leaves the tree, and the exit of the old object comes before the
    // enter of the new one.
    struct Step {
        char kind;
        Vector2 at;
        std::vector<std::string> events;
    } steps[] = {
        {'m', {150, 50}, {"Outer.enter"}},
        {'m', {50, 50}, {"Inner.enter"}},
        {'p', {50, 50}, {"Inner.down"}},
        {'r', {50, 50}, {"Inner.up", "Inner.click"}},
        {'m', {160, 160}, {"Inner.exit"}},
        {'p', {160, 160}, {"Outer.down"}},
        {'r', {160, 160}, {"Outer.up", "Outer.click"}},
        {'m', {350, 50}, {"Outer.exit", "Side.enter"}},
        {'m', {600, 50}, {"Side.exit"}},
    };
    for (const auto& s : steps) {
        Journal().clear();
        if (s.kind == 'p') Pointer::Press(s.at);
        else if (s.kind == 'm') Pointer::Move(s.at);
        else Pointer::Release(s.at);
        EXPECT_EQ(Journal(), s.events) << s.kind << " " << s.at.x << "," << s.at.y;
    }
}

TEST_F(PointerEventsTest, AFullScreenImageBlocksAndAGroupThatLetsThroughDoesNot) {
    MakeButton("Play", canvas, At(100, 100, 100, 50));
    // The higher sorting order puts this canvas, and the image filling it, in front of Play.
    // Without a group that lets raycasts through, the press never gets to the button.
    GameObject* overlay = MakeCanvas("Overlay", 10);
    GameObject* blocker = MakeImage("Blocker", overlay, Fill());
    Frames(1);

    struct Case {
        const char* what;
        bool groupLetsThrough;
        float alpha;
        std::vector<std::string> clicks;
        // True in all four cases, but for different reasons: the pointer is over Blocker when it
        // blocks, and over Play itself when the group lets the press through.
        bool overUi;
    } cases[] = {
        {"blocked by the full-screen image", false, 1, {}, true},
        {"a transparent image still blocks", false, 0, {}, true},
        {"a group with blocksRaycasts off lets the press through", true, 1, {"Play.onClick"}, true},
        {"likewise at alpha 0", true, 0, {"Play.onClick"}, true},
    };
    for (const auto& c : cases) {
        auto* group = blocker->GetComponent<Engine::CanvasGroup>();
        // The first case adds the group and later ones reuse it, so each case has to set both
        // fields or it would inherit the values of the case before.
        if (group == nullptr) group = blocker->AddComponent<Engine::CanvasGroup>();
        group->blocksRaycasts = !c.groupLetsThrough;
        group->alpha = c.alpha;
        Journal().clear();
        Pointer::Press({120, 120});
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.overUi) << c.what;
        auto hits = EventSystem::RaycastAll({120, 120});
        // Asserted rather than expected because front() on an empty vector is undefined behaviour.
        ASSERT_FALSE(hits.empty()) << c.what;
        EXPECT_EQ(hits.front().gameObject->name(), c.groupLetsThrough ? "Play" : "Blocker") << c.what;
        Pointer::Release({120, 120});
        EXPECT_EQ(Journal(), c.clicks) << c.what;
    }
    // Over the group's own area nothing is hit when it lets raycasts through.
    EXPECT_TRUE(EventSystem::RaycastAll({600, 500}).empty());
}

// Sees, in its Update, whether the pointer is over UI and whether the click already ran.
class OverUiProbe : public Engine::Component {
public:
    // Points at a flag owned by the test and may be null, in which case "+clicked" is never added.
    // The flag has to outlive the frames in which the probe updates.
    bool* clicked = nullptr;
    std::vector<std::string> seen;

protected:
    void Update() override {
        seen.push_back(std::string(Engine::EventSystem::IsPointerOverGameObject() ? "over" : "off") +
                       (clicked && *clicked ? "+clicked" : ""));
    }
};

// One entry is written per frame, four in all. The pointer starts off the button, the press puts
// it over, the release adds the click and the last move leaves. "over+clicked" in the release
// frame shows the order: the listener had set the flag before Update read it.
TEST_F(PointerEventsTest, EventsAreRoutedBeforeUpdatesOfTheSameFrame) {
    bool clicked = false;
    Button* button = MakeButton("Play", canvas, At(100, 100, 100, 50));
    button->onClick.Add([&] { clicked = true; });
    auto* probe = GameObject::Create("Probe")->AddComponent<OverUiProbe>();
    probe->clicked = &clicked;
    Frames(1);
    Pointer::Press({120, 120});
    Pointer::Release({120, 120});
    Pointer::Move({500, 500});
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"off", "over", "over+clicked", "off+clicked"}));
}

TEST_F(PointerEventsTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Button* button = MakeButton("Play", canvas, At(100, 100, 100, 50));
    // Removes the journaling listener as well, so the throwing one is the button's sole listener
    // and the journal holds just the recorder's entries.
    button->onClick.Clear();
    button->onClick.Add([] { throw std::runtime_error("boom"); });
    button->gameObject()->AddComponent<PointerRecorder>();
    EngineTest::LogCapture exceptions;
    Pointer::Press({120, 120});
    // The press has already written "Play.down"; clearing here limits the check to the release.
    // The log capture was created before the press and is not cleared, so an exception logged at
    // either step would count.
    Journal().clear();
    Pointer::Release({120, 120});
    ASSERT_EQ(exceptions.lines.size(), 1u);
    EXPECT_NE(exceptions.lines[0].find("boom"), std::string::npos);
    // The recorder sits on the same object as the button. Its "click" entry shows that an
    // exception in the button's listener does not keep the event from the object's other handlers.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Play.up", "Play.click"}));
}

// Finger 1 is on Close and finger 2 at {260, 60}, on Inside, which spans x 250..300 and y 50..100.
// Lifting both in one frame means the second release is handled when the button it pressed has
// already been destroyed.
TEST_F(PointerEventsTest, AHandlerThatDestroysElementsLeavesTheNextTouchSafe) {
    Button* close = MakeButton("Close", canvas, At(0, 0, 100, 100));
    GameObject* panel = MakeImage("Panel", canvas, At(200, 0, 200, 200));
    Button* inside = MakeButton("Inside", panel, At(50, 50, 50, 50));
    (void)inside;
    close->onClick.Add([panel] { Engine::DestroyImmediate(panel); });
    Frames(1);
    Engine::Input::FeedTouch(1, Engine::TouchPhase::Began, {50, 50});
    Engine::Input::FeedTouch(2, Engine::TouchPhase::Began, {260, 60});
    Frames(1);
    Journal().clear();
    // Both fingers lift in one frame: the first closes the panel the second is over.
    Engine::Input::FeedTouch(1, Engine::TouchPhase::Ended, {50, 50});
    Engine::Input::FeedTouch(2, Engine::TouchPhase::Ended, {260, 60});
    Frames(1);
    // There is no "Inside.onClick": the panel took the button with it before the second finger's
    // release could become a click.
    EXPECT_EQ(Journal(), std::vector<std::string>{"Close.onClick"});
    EXPECT_EQ(canvas->transform()->Find("Panel"), nullptr);
}

// Drawing clips scroll content to the viewport; so do taps.
TEST_F(PointerEventsTest, ScrolledContentTakesTapsOnlyInsideItsViewport) {
    // Covers the whole 800 by 600 area behind the scroll view, so a tap that misses the clipped
    // content shows up as "Below.onClick" instead of as an empty journal.
    MakeButton("Below", canvas, At(0, 0, 800, 600));
    GameObject* view = MakeRect("View", canvas, At(100, 100, 200, 100));
    // The viewport covers x 100..250 and is narrower than the view, which reaches 300. Content is
    // the viewport's sibling, not its child, so the clipping has to come from the ScrollRect's
    // viewport field rather than from parentage.
    view->AddComponent<Engine::ScrollRect>()->viewport = MakeRect("Viewport", view, At(0, 0, 150, 100))->GetComponent<RectTransform>();
    GameObject* content = MakeRect("Content", view, At(-50, 0, 600, 100));
    MakeButton("Shown", content, At(60, 0, 100, 100));    // x 110..210 on screen
    MakeButton("Hidden", content, At(300, 0, 100, 100));  // x 350..450: right of the view
    MakeButton("Cut", content, At(180, 0, 100, 100));     // x 230..330: past the viewport's 250
    MakeButton("Left", content, At(0, 0, 40, 100));       // x 50..90: left of the view
    Frames(1);
    // Cut is tapped on both sides of the viewport's edge: x 240 lies inside 250 and clicks it,
    // while x 260 is still on the button but clipped, so Below gets it. Hidden at 400 and Left at
    // 70 are clipped on either side in the same way.
    struct Case {
        Vector2 at;
        const char* clicked;
    };
    const Case cases[] = {
        {{150, 150}, "Shown.onClick"},
        {{400, 150}, "Below.onClick"},
        {{240, 150}, "Cut.onClick"},
        {{260, 150}, "Below.onClick"},
        {{70, 150}, "Below.onClick"},
    };
    for (const Case& c : cases) {
        Journal().clear();
        Pointer::Press(c.at);
        Pointer::Release(c.at);
        EXPECT_EQ(Journal(), std::vector<std::string>{c.clicked}) << c.at.x << ", " << c.at.y;
    }
}

// Destroys its own object, at once, on one kind of pointer event.
class SelfDestroyer : public PointerRecorder {
public:
    std::string on;
    // The overrides hand the base class's recording to Maybe as a lambda, so the event is
    // journaled in the usual way. Enter and exit still depend on logHover, which the test turns
    // on.
    void OnPointerEnter(PointerEventData& d) override { Maybe("enter", [&] { PointerRecorder::OnPointerEnter(d); }); }
    void OnPointerExit(PointerEventData& d) override { Maybe("exit", [&] { PointerRecorder::OnPointerExit(d); }); }
    void OnPointerDown(PointerEventData& d) override { Maybe("down", [&] { PointerRecorder::OnPointerDown(d); }); }
    void OnPointerUp(PointerEventData& d) override { Maybe("up", [&] { PointerRecorder::OnPointerUp(d); }); }
    void OnPointerClick(PointerEventData& d) override { Maybe("click", [&] { PointerRecorder::OnPointerClick(d); }); }
    void OnBeginDrag(PointerEventData& d) override { Maybe("begin", [&] { PointerRecorder::OnBeginDrag(d); }); }
    void OnDrag(PointerEventData& d) override { Maybe("drag", [&] { PointerRecorder::OnDrag(d); }); }
    void OnEndDrag(PointerEventData& d) override { Maybe("end", [&] { PointerRecorder::OnEndDrag(d); }); }

private:
    template <class F>
    void Maybe(const char* what, F&& record) {
        // Recording must come first: it reads the object's name, and after DestroyImmediate
        // neither the object nor this component may be touched. For the same reason the
        // destruction is the last statement.
        record();
        if (on == what) Engine::DestroyImmediate(gameObject());
    }
};

// Runs the same gestures once per event kind, with the target destroying itself on that event.
// Enter, down, up and click occur during the tap; begin, drag, end and exit need the longer drag
// that follows.
TEST_F(PointerEventsTest, AHandlerThatDestroysItsOwnObjectAtOnceEndsThatPointerSafely) {
    Button* other = MakeButton("Other", canvas, At(500, 0, 100, 100));
    for (const char* on : {"enter", "down", "up", "click", "begin", "drag", "end", "exit"}) {
        // Parks the pointer away from both objects, so that the press at {50, 50} makes it enter
        // the new target.
        Pointer::Move({700, 500});  // over nothing
        GameObject* target = MakeImage("Target", canvas, At(0, 0, 300, 300));
        auto* destroyer = target->AddComponent<SelfDestroyer>();
        destroyer->logHover = true;
        destroyer->on = on;
        // The handle turns false once the object is destroyed, so the test can ask about it where
        // a raw pointer would dangle.
        Engine::Handle<GameObject> alive = target;
        Frames(1);
        Journal().clear();
        // A tap, then (if it still stands) a drag out of it.
        Pointer::Press({50, 50});
        Pointer::Release({50, 50});
        // The drag is skipped if the tap already destroyed the target. Otherwise the first move,
        // 50 pixels, passes the threshold, the second leaves the 300 wide target, and the release
        // ends the drag.
        if (alive) {
            Pointer::Press({50, 50});
            Pointer::Move({100, 50});
            Pointer::Move({400, 50});
            Pointer::Release({400, 50});
        }
        EXPECT_FALSE(alive) << on;
        // Searches for one entry because the rest of the journal differs from case to case.
        // Finding it proves the object went on the intended event and not on an earlier one.
        EXPECT_NE(std::find(Journal().begin(), Journal().end(), std::string("Target.") + on), Journal().end()) << on;
        Journal().clear();
        // A full click on another button afterwards shows that the pointer keeps nothing of the
        // destroyed target: the journal must hold Other's click and no late "Target" entry.
        Pointer::Move({550, 50});
        Pointer::Press({550, 50});
        Pointer::Release({550, 50});
        EXPECT_EQ(Journal(), std::vector<std::string>{"Other.onClick"}) << on;
    }
    (void)other;
}

}  // namespace
