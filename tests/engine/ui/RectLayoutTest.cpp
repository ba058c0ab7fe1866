// Rect layout under an overlay canvas: anchors, pivot, offsets, rotation and scale, corners
// and point conversions, the per-frame layout pass, and draw order.
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::Canvas;
using Engine::EventSystem;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using namespace UiTest;

// Each field is compared within 1e-3, since scaled layouts come out of float arithmetic. The
// caller's `what` goes onto all four checks, so a failure inside a table loop names its row.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// Keeps the order in which RaycastAll returns its hits, topmost first, so a comparison with a list
// checks both who was hit and who covers whom. An empty list means the point hit nothing.
std::vector<std::string> NamesAt(Vector2 point) {
    std::vector<std::string> names;
    for (const auto& hit : EventSystem::RaycastAll(point)) names.push_back(hit.gameObject->name());
    return names;
}

class RectLayoutTest : public UiFixture {};

TEST_F(RectLayoutTest, AnchoredLayoutsFollowTheScreenInBothMatchModes) {
    // Expected rects are in screen pixels from the lower-left. Corner shows the sum: in the third
    // row the scale is 2, so its 50 units become 100 pixels and its offset 20, and the left edge
    // lies at 1600 - 20 - 100 = 1480. In the fourth row the scale is 1.5, which gives 1600 - 15 -
    // 75 = 1510.
    struct Case {
        int width, height;
        float match;
        Rect topBar, corner, centre, inset;
    } cases[] = {
        {800, 600, 0, {0, 500, 800, 100}, {740, 10, 50, 50}, {300, 250, 200, 100}, {20, 20, 760, 560}},
        {800, 600, 1, {0, 500, 800, 100}, {740, 10, 50, 50}, {300, 250, 200, 100}, {20, 20, 760, 560}},
        // Width 1600 against 800: scale 2.
        {1600, 900, 0, {0, 700, 1600, 200}, {1480, 20, 100, 100}, {600, 350, 400, 200}, {40, 40, 1520, 820}},
        // Height 900 against 600: scale 1.5.
        {1600, 900, 1, {0, 750, 1600, 150}, {1510, 15, 75, 75}, {650, 375, 300, 150}, {30, 30, 1540, 840}},
    };
    // One tree serves all the rows, and no frame runs between them, so ScreenRectOf has to pick up
    // a new screen size or match value by itself.
    GameObject* canvas = MakeCanvas("Canvas");
    auto* topBar = MakeImage("TopBar", canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {}})->GetComponent<RectTransform>();
    auto* corner = MakeImage("Corner", canvas, {{1, 0}, {1, 0}, {1, 0}, {50, 50}, {-10, 10}})->GetComponent<RectTransform>();
    auto* centre = MakeImage("Centre", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {}})->GetComponent<RectTransform>();
    auto* inset = MakeImage("Inset", canvas, Fill())->GetComponent<RectTransform>();
    // The offsets are in canvas units and scale with everything else: at scale 2 the 20 units
    // become 40 pixels on each side, leaving 1600 - 80 = 1520 of the width.
    inset->SetOffsetMin({20, 20});
    inset->SetOffsetMax({-20, -20});

    for (const auto& c : cases) {
        Engine::Device::SetScreen(c.width, c.height, 160);
        canvas->GetComponent<Canvas>()->matchWidthOrHeight = c.match;
        std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
        ExpectRect(*Engine::ScreenRectOf(*topBar), c.topBar, what + " top bar");
        ExpectRect(*Engine::ScreenRectOf(*corner), c.corner, what + " corner");
        ExpectRect(*Engine::ScreenRectOf(*centre), c.centre, what + " centre");
        ExpectRect(*Engine::ScreenRectOf(*inset), c.inset, what + " inset");
        // The world position of an element is its screen pixel.
        Vector3 p = centre->transform()->position();
        // Centre has its pivot in its middle and no offset from the screen's centre, so this holds
        // at either scale.
        EXPECT_NEAR(p.x, c.width / 2.0f, 1e-3f) << what;
        EXPECT_NEAR(p.y, c.height / 2.0f, 1e-3f) << what;
    }
}

TEST_F(RectLayoutTest, OffsetsMoveTheCornersAgainstTheAnchors) {
    // The size delta is offsetMax - offsetMin, and the anchored position is offsetMin plus the
    // pivot's share of that delta. In the last row the delta is (0, 50), so with a pivot of 0.5
    // the position is 25 up, the height 200 + 50 = 250 and the bottom edge -125 from the pivot.
    struct Case {
        const char* what;
        Vector2 pivot, offsetMin, offsetMax;
        Vector2 sizeDelta, anchoredPosition;
        Rect rect;  // in a 400 x 200 parent, stretched anchors
    } cases[] = {
        {"inset evenly", {0.5f, 0.5f}, {10, 10}, {-10, -10}, {-20, -20}, {0, 0}, {-190, -90, 380, 180}},
        {"left inset, pivot at the left", {0, 0.5f}, {30, 0}, {0, 0}, {-30, 0}, {30, 0}, {0, -100, 370, 200}},
        {"grown past the top", {0.5f, 0.5f}, {0, 0}, {0, 50}, {0, 50}, {0, 25}, {-200, -125, 400, 250}},
    };
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<RectTransform>()->sizeDelta = {400, 200};
    for (const auto& c : cases) {
        auto* r = MakeRect("Child", parent, {{0, 0}, {1, 1}, c.pivot, {}, {}})->GetComponent<RectTransform>();
        // The two setters run one after the other, so the later check on offsetMin also proves
        // that SetOffsetMax leaves the lower-left corner where it was put.
        r->SetOffsetMin(c.offsetMin);
        r->SetOffsetMax(c.offsetMax);
        EXPECT_EQ(r->sizeDelta, c.sizeDelta) << c.what;
        EXPECT_EQ(r->anchoredPosition, c.anchoredPosition) << c.what;
        EXPECT_EQ(r->offsetMin(), c.offsetMin) << c.what;
        EXPECT_EQ(r->offsetMax(), c.offsetMax) << c.what;
        ExpectRect(r->rect(), c.rect, c.what);
    }
}

TEST_F(RectLayoutTest, RotationAndScaleCarryCornersAndPointsAcrossElements) {
    GameObject* canvas = MakeCanvas("Canvas");
    // 100 x 50 centred on (400, 300), turned a quarter to the left and doubled.
    GameObject* panel = MakeImage("Panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {}});
    panel->transform()->SetLocalEulerAngles({0, 0, 90});
    panel->transform()->SetLocalScale({2, 2, 1});
    GameObject* badge = MakeImage("Badge", panel, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {10, 10}, {}});
    // No frame has run yet, so the layout pass is forced before any world corner is read.
    Canvas::ForceUpdateCanvases();

    auto* rect = panel->GetComponent<RectTransform>();
    auto world = rect->GetWorldCorners();
    // Lower-left (-50, -25) scaled and turned: (50, -100) from the centre.
    EXPECT_NEAR(world[0].x, 450, 1e-3f);
    EXPECT_NEAR(world[0].y, 200, 1e-3f);
    // The upper-right corner (50, 25) doubles to (100, 50) and turns to (-50, 100) from the
    // centre.
    EXPECT_NEAR(world[2].x, 350, 1e-3f);
    EXPECT_NEAR(world[2].y, 400, 1e-3f);

    Vector2 local;
    // The way back undoes the turn and the scale: (0, 90) from the centre turns back to (90, 0)
    // and halves to (45, 0).
    ASSERT_TRUE(Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {400, 390}, local));
    EXPECT_NEAR(local.x, 45, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // Both points tell the turned shape from an unturned 200 x 100 box around the same centre.
    // (440, 390) maps to (45, -20), inside the panel though above that box; (480, 310) maps to (5,
    // -40), outside the panel though within that box.
    EXPECT_TRUE(Engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, {440, 390}));
    EXPECT_FALSE(Engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, {480, 310}));  // beyond the short side

    // The badge's centre sits on the panel's upper-right corner.
    auto* badgeRect = badge->GetComponent<RectTransform>();
    // The empty point is the badge's own pivot, here its centre. The answer is in the panel's
    // local units, so it is (50, 25) and not the doubled (100, 50).
    Vector3 inPanel = Engine::RectTransformUtility::TransformPointTo(*badgeRect, {}, *rect);
    EXPECT_NEAR(inPanel.x, 50, 1e-3f);
    EXPECT_NEAR(inPanel.y, 25, 1e-3f);
    // Raycasts follow the turned shape.
    EXPECT_EQ(NamesAt({440, 390}), std::vector<std::string>{"Panel"});
    // The badge covers only x 340 to 360 around (350, 400), which is why the raycast at (440, 390)
    // names the panel alone.
    EXPECT_EQ(NamesAt({480, 310}), std::vector<std::string>{});
}

TEST_F(RectLayoutTest, TheLayoutPassRunsEachFrameAndKeepsMovesMadeThroughTheTransform) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeImage("Panel", canvas, At(100, 100, 200, 100));
    // Anchored and pivoted at the panel's upper-right corner, so its position is that corner: (100
    // + 200, 100 + 100).
    GameObject* child = MakeImage("Child", panel, {{1, 1}, {1, 1}, {1, 1}, {20, 20}, {}});
    Frames(1);
    EXPECT_NEAR(child->transform()->position().x, 300, 1e-3f);
    EXPECT_NEAR(child->transform()->position().y, 200, 1e-3f);

    // A size change shows in the next frame's layout, or at once on request.
    panel->GetComponent<RectTransform>()->sizeDelta = {300, 100};
    // Writing sizeDelta alone moves nothing; the child keeps its old position until a layout pass
    // runs.
    EXPECT_NEAR(child->transform()->position().x, 300, 1e-3f);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(child->transform()->position().x, 400, 1e-3f);

    // Moving the element's Transform moves its anchored position with it.
    child->transform()->SetPosition({350, 150, 0});
    // The pass in this frame must take the new position over into the anchored one. Had it laid
    // the child out from the old anchored position, the child would jump back to (400, 200).
    Frames(1);
    EXPECT_NEAR(child->transform()->position().x, 350, 1e-3f);
    EXPECT_NEAR(child->transform()->position().y, 150, 1e-3f);
    // The anchor is the panel's corner at (400, 200), so (350, 150) lies (-50, -50) from it.
    EXPECT_EQ(child->GetComponent<RectTransform>()->anchoredPosition, (Vector2{-50, -50}));
}

TEST_F(RectLayoutTest, SiblingOrderAndCanvasOrderDecideWhatIsOnTop) {
    GameObject* lower = MakeCanvas("Lower", 0);
    GameObject* a = MakeImage("A", lower, At(100, 100, 100, 100));
    // A spans x 100 to 200, B 150 to 250 and C 180 to 280, so x = 160 meets A and B, and x = 190
    // meets all three.
    MakeImage("B", lower, At(150, 100, 100, 100));
    GameObject* upper = MakeCanvas("Upper", 1);
    MakeImage("C", upper, At(180, 100, 100, 100));

    EXPECT_EQ(NamesAt({160, 150}), (std::vector<std::string>{"B", "A"}));
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(NamesAt({160, 150}), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    a->transform()->SetSiblingIndex(0);
    EXPECT_EQ(NamesAt({160, 150}), (std::vector<std::string>{"B", "A"}));

    EXPECT_EQ(NamesAt({190, 150}), (std::vector<std::string>{"C", "B", "A"}));
    // Takes effect on the next raycast without a frame in between, and puts the whole upper
    // canvas, C included, behind the lower one.
    upper->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(NamesAt({190, 150}), (std::vector<std::string>{"B", "A", "C"}));

    std::vector<std::string> drawn;
    // Draw order runs from back to front, the reverse of the raycast order. A is first again
    // because it was moved back to index 0.
    for (auto* g : lower->GetComponent<Canvas>()->GraphicsInDrawOrder()) drawn.push_back(g->name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"A", "B"}));
}

}  // namespace
