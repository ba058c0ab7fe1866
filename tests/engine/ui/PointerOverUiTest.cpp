// Which UI elements lie under a screen point, and the canvas scale behind it.
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"

namespace {
namespace PointerOverUi {


using Engine::Canvas;
using Engine::EventSystem;
using Engine::GameObject;
using Engine::Image;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

struct Layout {
    // The tests fill this struct with positional braces, so the order of the fields matters: both
    // anchors, the pivot, the size, then the position. Anchors and pivot default to the centre.
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, sizeDelta, anchoredPosition;
};

// A fixed-size rectangle with its lower-left corner at (x, y) of its parent.
Layout At(float x, float y, float width, float height) {
    // With both anchors and the pivot at zero, sizeDelta is the plain size and anchoredPosition is
    // the distance from the parent's lower-left corner to this one's.
    return {{0, 0}, {0, 0}, {0, 0}, {width, height}, {x, y}};
}

class PointerOverUiTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The screen matches the reference resolution in MakeCanvas, so the scale is 1 and layout
        // units equal pixels. The ranges noted in BuildTree depend on that.
        Engine::Device::SetScreen(800, 600, 160);
    }

    static GameObject* MakeCanvas(const char* name, int sortingOrder) {
        auto* o = GameObject::Create(name);
        o->AddComponent<RectTransform>();
        auto* canvas = o->AddComponent<Canvas>();
        canvas->referenceResolution = {800, 600};
        canvas->sortingOrder = sortingOrder;
        return o;
    }
    static GameObject* MakeImage(const char* name, GameObject* parent, const Layout& l) {
        auto* o = GameObject::Create(name, parent->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchorMin = l.anchorMin;
        rect->anchorMax = l.anchorMax;
        rect->pivot = l.pivot;
        rect->sizeDelta = l.sizeDelta;
        rect->anchoredPosition = l.anchoredPosition;
        o->AddComponent<Image>();
        return o;
    }
    // Keeps the order of the raycast, front-most first, so tests can check stacking and hits in
    // one comparison.
    static std::vector<std::string> NamesAt(Vector2 point) {
        std::vector<std::string> names;
        for (const auto& hit : EventSystem::RaycastAll(point)) names.push_back(hit.gameObject->name());
        return names;
    }

    // Scene order puts the popup canvas first; its sorting order still puts it on top.
    void BuildTree() {
        GameObject* popup = MakeCanvas("Popup", 5);
        MakeImage("Dialog", popup, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {}});  // 350..450 x 250..350

        main = MakeCanvas("Main", 0);
        // Stretched along the top edge, 100 high: 0..800 x 500..600.
        GameObject* bar = MakeImage("Bar", main, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {}});
        // Nested, left-middle of the bar: 10..60 x 525..575.
        MakeImage("Icon", bar, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {50, 50}, {10, 0}});
        // Centred and offset: 400..600 x 200..300.
        MakeImage("Box", main, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, -50}});
        // Overlapping siblings: the later one draws on top.
        MakeImage("Under", main, At(300, 100, 100, 100));
        MakeImage("Over", main, At(350, 100, 100, 100));

        MakeImage("Hidden", main, At(0, 0, 100, 100))->SetActive(false);
        MakeImage("Disabled", main, At(700, 0, 100, 100))->GetComponent<Image>()->SetEnabled(false);
        MakeImage("Passthrough", main, At(100, 0, 100, 100))->GetComponent<Image>()->raycastTarget = false;
        // Group covers x 200..300 and y 0..100, and InGroup is stretched over the same area. A
        // point there must hit neither: the setting applies to the group's own image and to its
        // child.
        GameObject* group = MakeImage("Group", main, At(200, 0, 100, 100));
        group->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false;
        MakeImage("InGroup", group, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
        // A group that blocks changes nothing.
        GameObject* blocking = MakeImage("Blocking", main, At(600, 0, 50, 50));
        blocking->AddComponent<Engine::CanvasGroup>()->alpha = 0.0f;

        // Same order as the main canvas but later in the scene: drawn over it.
        GameObject* toast = MakeCanvas("Toast", 0);
        MakeImage("Note", toast, At(500, 250, 50, 30));
    }

    // Null until BuildTree sets it, so tests that use it call BuildTree first.
    GameObject* main = nullptr;
};

TEST_F(PointerOverUiTest, RaycastFindsTheElementsUnderAPointTopMostFirst) {
    BuildTree();
    // The ranges are half-open. Box covers x 400..600 and y 200..300, so {400, 200} hits it while
    // x 600 does not, and y 600 is already past Bar. At {420, 260} Dialog comes before Box
    // although its canvas was created earlier, because sorting order 5 beats 0; Toast and Main tie
    // at 0, so scene order puts Note in front.
    struct Case {
        const char* what;
        Vector2 point;
        std::vector<std::string> hits;
    } cases[] = {
        {"anchored stretch", {400, 550}, {"Bar"}},
        {"stretch reaches the screen's left edge", {0, 599}, {"Bar"}},
        {"nested child over its parent", {30, 550}, {"Icon", "Bar"}},
        {"offset centre", {500, 220}, {"Box"}},
        {"lower-left edge is inside", {400, 200}, {"Box"}},
        {"upper-right edge is outside", {600, 250}, {}},
        {"just left of the box", {399, 220}, {}},
        {"later sibling on top", {375, 150}, {"Over", "Under"}},
        {"higher canvas on top of an earlier one", {420, 260}, {"Dialog", "Box"}},
        {"later canvas of equal order on top", {520, 260}, {"Note", "Box"}},
        {"empty screen", {100, 300}, {}},
        {"inactive object", {50, 50}, {}},
        {"disabled image", {750, 50}, {}},
        {"not a raycast target", {150, 50}, {}},
        {"group that lets raycasts through", {250, 50}, {}},
        {"group that blocks", {620, 20}, {"Blocking"}},
        {"off screen", {-1, -1}, {}},
        {"past the screen's top", {400, 600}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(NamesAt(c.point), c.hits) << c.what;
}

// At {420, 260} both Dialog and Box are hit while everything is on. Disabling the main canvas
// removes just Box, as Dialog belongs to another canvas. The canvas is enabled again before
// SetActive(false), so each switch is tested by itself.
TEST_F(PointerOverUiTest, ADisabledOrInactiveCanvasHidesItsTree) {
    BuildTree();
    main->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(NamesAt({420, 260}), std::vector<std::string>{"Dialog"});
    main->GetComponent<Canvas>()->SetEnabled(true);
    main->SetActive(false);
    EXPECT_EQ(NamesAt({500, 220}), std::vector<std::string>{});
    main->SetActive(true);
    EXPECT_EQ(NamesAt({500, 220}), std::vector<std::string>{"Box"});
}

TEST_F(PointerOverUiTest, CanvasScaleFollowsTheScreenAgainstTheReference) {
    // On a 1600 by 300 screen the width ratio is 2 and the height ratio 0.5. A match of 0.5
    // averages their base-2 logarithms, 1 and -1, to 0, which gives scale 1; a plain average would
    // give 1.25. A match of 7 counts as 1, so height alone decides. A missing reference or screen
    // falls back to 1.
    struct Case {
        int width, height;
        Vector2 reference;
        float match, scale;
    } cases[] = {
        {800, 600, {800, 600}, 0, 1},
        {1600, 1200, {800, 600}, 0, 2},
        {1600, 300, {800, 600}, 0, 2},     // width only
        {1600, 300, {800, 600}, 1, 0.5f},  // height only
        {1600, 300, {800, 600}, 0.5f, 1},  // blended in log space
        {1600, 300, {800, 600}, 7, 0.5f},  // match is clamped
        {1600, 1200, {0, 600}, 0, 1},      // no reference: pixels
        {0, 0, {800, 600}, 0, 1},          // no screen
    };
    auto* canvas = MakeCanvas("C", 0)->GetComponent<Canvas>();
    for (const auto& c : cases) {
        // One canvas serves all the cases, so the screen, reference and match are set anew each
        // time. The scale is expected to follow at once, with no frame run in between.
        Engine::Device::SetScreen(c.width, c.height, 160);
        canvas->referenceResolution = c.reference;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale) << c.width << "x" << c.height << " match " << c.match;
    }
}

// At scale 2 a screen point is halved to get its layout position: {900, 450} becomes {450, 225},
// inside Box, and {500, 220} becomes {250, 110}, where there is nothing, although that same point
// hits Box at scale 1.
TEST_F(PointerOverUiTest, OnALargerScreenTheLayoutScalesWithTheCanvas) {
    BuildTree();
    Engine::Device::SetScreen(1600, 1200, 160);  // scale 2
    EXPECT_EQ(NamesAt({900, 450}), std::vector<std::string>{"Box"});
    EXPECT_EQ(NamesAt({500, 220}), std::vector<std::string>{});
    EXPECT_EQ(NamesAt({60, 1100}), (std::vector<std::string>{"Icon", "Bar"}));

    auto* icon = main->transform()->Find("Bar/Icon")->gameObject()->GetComponent<RectTransform>();
    // Icon's layout range of 10..60 by 525..575 doubles to a corner at {20, 1050} and a size of
    // 100 by 100.
    EXPECT_EQ(Engine::ScreenRectOf(*icon), (Rect{20, 1050, 100, 100}));
    // This rectangle has no canvas above it, so there is no scale to turn it into screen pixels
    // and the result is empty rather than a zero rectangle.
    auto* loose = GameObject::Create("Loose")->AddComponent<RectTransform>();
    EXPECT_FALSE(Engine::ScreenRectOf(*loose).has_value());
}

TEST_F(PointerOverUiTest, PointerAndTouchesAreTestedAtTheirOwnPositions) {
    BuildTree();
    // Hidden does cover the origin, but it is inactive and so does not count.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());  // pointer at the origin, nothing there

    Engine::Input::FeedPointerMove({500, 220});
    Engine::Input::FeedTouch(3, Engine::TouchPhase::Began, {30, 550});
    Engine::Input::FeedTouch(4, Engine::TouchPhase::Began, {100, 300});
    // The feeds above are taken in by BeginFrame, so the queries come after it. No full frame is
    // needed, since the hit tests work from the current positions.
    Engine::Input::BeginFrame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(4));  // a touch over nothing
    // The pointer is over Box at this moment, yet the answer for an unknown finger id is still
    // false: it does not fall back to the pointer.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));  // no such finger
}

TEST_F(PointerOverUiTest, SceneFilesSetTheCanvasImageAndGroupFields) {
    // The scene text names its components by strings such as "Engine.Canvas", so the types have to
    // be registered before the document is built.
    Engine::RegisterEngineComponentTypes();
    const char* text = R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [
        {"type": "Engine.RectTransform", "fields": {}},
        {"type": "Engine.Canvas", "fields": {"sortingOrder": 3, "referenceResolution": [400, 300],
                                             "matchWidthOrHeight": 1}}]},
      {"id": 2, "name": "Panel", "parent": 1, "components": [
        {"type": "Engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
        {"type": "Engine.Image", "fields": {"color": [1, 0, 0, 0.5], "raycastTarget": true}}]},
      {"id": 3, "name": "Shade", "parent": 1, "components": [
        {"type": "Engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
        {"type": "Engine.CanvasGroup", "fields": {"alpha": 0.25, "interactable": false, "blocksRaycasts": false}},
        {"type": "Engine.Image", "fields": {}}]}
    ]})";
    auto document = Engine::SceneDocument::Parse(text, "ui.json");
    Engine::ObjectBatch batch;
    auto result = Engine::SceneBuilder::Build(document, batch, *scene);
    // Build puts the new objects into the batch, and Activate brings them to life. It comes before
    // the checks because the raycast at the end hits active objects only.
    batch.Activate();

    auto* canvas = result.roots.at(0)->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);  // height 600 against 300
    auto* shade = canvas->transform()->Find("Shade")->gameObject();
    auto* group = shade->GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_FALSE(group->interactable);
    auto* panelImage = canvas->transform()->Find("Panel")->gameObject()->GetComponent<Image>();
    EXPECT_EQ(panelImage->color, (Engine::Color{1, 0, 0, 0.5f}));
    // Shade's image has an empty field list, so this checks the default: an image is a raycast
    // target unless the file says otherwise.
    EXPECT_TRUE(shade->GetComponent<Image>()->raycastTarget);
    // Panel and Shade both fill the canvas, and Shade, the later sibling, would come first. It is
    // missing because blocksRaycasts was read as false from the file, so the hit test confirms the
    // loaded value in use.
    EXPECT_EQ(NamesAt({10, 10}), std::vector<std::string>{"Panel"});
}

}  // namespace PointerOverUi
}  // namespace
