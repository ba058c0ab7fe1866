// Layout groups, the content size fitter and the headless text size estimate.
#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::Canvas;
using Engine::ContentSizeFitter;
using Engine::GridLayoutGroup;
using Engine::HorizontalLayoutGroup;
using Engine::Rect;
using Engine::RectOffset;
using Engine::RectTransform;
using Engine::TextAnchor;
using Engine::Vector2;
using Engine::VerticalLayoutGroup;
using namespace UiTest;

// Left and top of a child from its group's upper-left corner, and its size.
struct Placed {
    float left, top, width, height;
};

// Screen y grows upward, so the top distance is taken between the two upper edges: a child whose
// yMax lies 20 below the group's has top 20. Both objects need a RectTransform with a screen
// rectangle, because the results are dereferenced directly.
Placed PlacedIn(const GameObject* child, const GameObject* group) {
    Rect c = *Engine::ScreenRectOf(*child->GetComponent<RectTransform>());
    Rect g = *Engine::ScreenRectOf(*group->GetComponent<RectTransform>());
    return {c.x - g.x, g.yMax() - c.yMax(), c.width, c.height};
}

// The tolerance absorbs rounding in sizes such as 250/3. The label tells which case and which side
// failed.
void ExpectPlaced(const Placed& a, const Placed& e, const std::string& what) {
    EXPECT_NEAR(a.left, e.left, 1e-3f) << what << " left";
    EXPECT_NEAR(a.top, e.top, 1e-3f) << what << " top";
    EXPECT_NEAR(a.width, e.width, 1e-3f) << what << " width";
    EXPECT_NEAR(a.height, e.height, 1e-3f) << what << " height";
}

class LayoutGroupTest : public UiFixture {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
    }
};

// The children are 30, 40 and 50 high. With two gaps of 5 and padding of 20 above and below, the
// group prefers 120 + 10 + 40 = 170, as long as the children keep their own heights.
TEST_F(LayoutGroupTest, AVerticalGroupStacksItsChildrenWithSpacingAndPadding) {
    struct Case {
        const char* what;
        bool controlWidth, expandWidth, controlHeight, expandHeight, fitHeight;
        TextAnchor alignment;
        float groupHeight;  // the group's height after layout
        // Can differ from the actual height. When the group controls heights, these images ask for
        // none, leaving 10 for the gaps and 40 for the padding; the remaining 250 of the 300 are
        // then shared equally by force-expand.
        float preferredHeight;
        // For the aligned cases the spare room is 300 - 170 = 130. Centring puts half of it above,
        // so the first child's top is 20 + 65 = 85; lower right puts all of it above, giving 150.
        // Across, 130 are spare as well, which gives lefts of 10 + 65 = 75 and 10 + 130 = 140.
        std::vector<Placed> children;
    } cases[] = {
        {"fixed heights, widths stretched, height fitted", true, true, false, false, true, TextAnchor::UpperLeft, 170, 170,
         {{10, 20, 180, 30}, {10, 55, 180, 40}, {10, 100, 180, 50}}},
        {"heights shared out by force-expand", true, true, true, true, false, TextAnchor::UpperLeft, 300, 50,
         {{10, 20, 180, 250.0f / 3}, {10, 20 + 5 + 250.0f / 3, 180, 250.0f / 3}, {10, 30 + 500.0f / 3, 180, 250.0f / 3}}},
        {"own sizes, centred", false, false, false, false, false, TextAnchor::MiddleCenter, 300, 170,
         {{75, 85, 50, 30}, {75, 120, 50, 40}, {75, 165, 50, 50}}},
        {"own sizes, lower right", false, false, false, false, false, TextAnchor::LowerRight, 300, 170,
         {{140, 150, 50, 30}, {140, 185, 50, 40}, {140, 230, 50, 50}}},
    };
    for (const auto& c : cases) {
        GameObject* group = MakeRect("Group", canvas, At(100, 100, 200, 300));
        auto* layout = group->AddComponent<VerticalLayoutGroup>();
        layout->padding = RectOffset{10, 10, 20, 20};
        layout->spacing = 5;
        layout->childControlWidth = c.controlWidth;
        layout->childForceExpandWidth = c.expandWidth;
        layout->childControlHeight = c.controlHeight;
        layout->childForceExpandHeight = c.expandHeight;
        layout->childAlignment = c.alignment;
        // With the fitter the group shrinks from the 300 it was made with to its preferred 170;
        // without it the height stays at 300.
        if (c.fitHeight) group->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        std::vector<GameObject*> children;
        // The width of 50 survives where the group leaves widths alone. When it controls and
        // expands them, the children get 200 - 10 - 10 = 180.
        for (float height : {30.0f, 40.0f, 50.0f}) children.push_back(MakeImage("Item", group, At(0, 0, 50, height)));

        // Layout has to run before any rectangle is read, since the settings above are plain
        // fields.
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(group->GetComponent<RectTransform>()->rect().height, c.groupHeight, 1e-3f) << c.what;
        EXPECT_NEAR(layout->preferredSize(1), c.preferredHeight, 1e-3f) << c.what;
        for (std::size_t i = 0; i < children.size(); ++i)
            ExpectPlaced(PlacedIn(children[i], group), c.children[i], std::string(c.what) + " #" + std::to_string(i));
        // Removed at once, so the next case starts with an empty canvas.
        Engine::DestroyImmediate(group);
    }
}

TEST_F(LayoutGroupTest, AScrollContentsWidthFollowsItsHorizontalGroup) {
    GameObject* view = MakeImage("Scroll", canvas, At(0, 0, 400, 100));
    auto* scroll = view->AddComponent<Engine::ScrollRect>();
    // The content starts without a width and is stretched over the view's height of 100. Its width
    // therefore comes from the fitter alone.
    GameObject* content = MakeRect("Content", view, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {}});
    scroll->content = content->GetComponent<RectTransform>();
    scroll->vertical = false;
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->padding = RectOffset{5, 5, 0, 0};
    row->spacing = 10;
    // Offers keep their own widths. Height control stays at its default, which is why items made
    // 80 high come out at 100.
    row->childControlWidth = false;
    row->childForceExpandWidth = false;
    content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;

    // Widths add up over the steps: 5 + 100 + 5 = 110, then another 10 + 150 makes 270, and so on.
    // The last item starts where the previous one ends plus the gap, for example 115 + 150 + 10 =
    // 275.
    struct Step {
        float addWidth;
        float contentWidth;
        float lastLeft;
    } steps[] = {{100, 110, 5}, {150, 270, 115}, {120, 400, 275}, {80, 490, 405}};
    std::vector<GameObject*> items;
    // Items stay in the row from one step to the next, so the same group has to be laid out again
    // as it grows.
    for (const auto& s : steps) {
        items.push_back(MakeImage("Offer", content, At(0, 0, s.addWidth, 80)));
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(content->GetComponent<RectTransform>()->rect().width, s.contentWidth, 1e-3f) << s.contentWidth;
        Placed last = PlacedIn(items.back(), content);
        EXPECT_NEAR(last.left, s.lastLeft, 1e-3f) << s.contentWidth;
        EXPECT_NEAR(last.height, 100, 1e-3f) << "heights are controlled and stretched";
    }
    // 90 units hidden: the far end shows at position 1.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4f);
    // The content is 490 wide in a view of 400, and showing its far end moves it 90 to the left,
    // hence the negative x.
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition.x, -90, 1e-3f);
    // Inactive children take no room.
    items[0]->SetActive(false);
    // Hiding the first item frees its 100 and one gap of 10, so 490 becomes 380.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(content->GetComponent<RectTransform>()->rect().width, 380, 1e-3f);
}

// Cells are 50 with gaps of 10 and padding of 5, so columns start at 5 and 65 and rows at 5, 65
// and 125. Five children in two columns need three rows, which makes the fitted height 150 + 20 +
// 10 = 180.
TEST_F(LayoutGroupTest, AGridFillsCellsFromItsStartCorner) {
    struct Case {
        const char* what;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        // From the lower right the first child takes the bottom right cell, and the gap left by
        // five children in six cells ends up at the upper left. With the vertical axis the first
        // column takes three children and the second the other two.
        std::vector<Vector2> cells;  // left, top of each of five children
    } cases[] = {
        {"rows from upper left", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
         {{5, 5}, {65, 5}, {5, 65}, {65, 65}, {5, 125}}},
        {"rows from lower right", GridLayoutGroup::Corner::LowerRight, GridLayoutGroup::Axis::Horizontal,
         {{65, 125}, {5, 125}, {65, 65}, {5, 65}, {65, 5}}},
        {"columns from upper left", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical,
         {{5, 5}, {5, 65}, {5, 125}, {65, 5}, {65, 65}}},
    };
    for (const auto& c : cases) {
        // A width of 120 is exactly two columns with their gap and padding: 5 + 50 + 10 + 50 + 5.
        GameObject* group = MakeRect("Grid", canvas, {{0, 1}, {0, 1}, {0, 1}, {120, 0}, {}});
        auto* grid = group->AddComponent<GridLayoutGroup>();
        grid->padding = RectOffset{5, 5, 5, 5};
        grid->cellSize = {50, 50};
        grid->spacing = {10, 10};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 2;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        group->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        std::vector<GameObject*> cells;
        // The cells are made 10 by 10 on purpose, so the expected 50 by 50 shows that the grid
        // imposes its own cell size.
        for (int i = 0; i < 5; ++i) cells.push_back(MakeImage("Cell", group, At(0, 0, 10, 10)));
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(group->GetComponent<RectTransform>()->rect().height, 180, 1e-3f) << c.what;
        for (int i = 0; i < 5; ++i) {
            Placed p = PlacedIn(cells[i], group);
            ExpectPlaced(p, {c.cells[i].x, c.cells[i].y, 50, 50}, std::string(c.what) + " #" + std::to_string(i));
        }
        Engine::DestroyImmediate(group);
    }
}

// The estimate takes half the font size per character and 1.2 times the font size per line. Hello
// at size 20 is 5 * 10 = 50 wide and 24 high; with more lines, the longest one gives the width.
TEST_F(LayoutGroupTest, TextIsMeasuredByTheHeadlessEstimate) {
    struct Case {
        const char* what;
        std::string text;
        int fontSize;
        bool richText;
        // Wrapping affects the height but not the preferred width. At size 10 a width of 60 holds
        // 12 characters, so Hello world fits and again moves to a second line, giving 24, while
        // the width stays that of all 17 characters, 85.
        float rectWidth;  // 0: no width to wrap at
        float width, height;
    } cases[] = {
        {"one line", "Hello", 20, true, 0, 50, 24},
        {"two lines", "Hello\nworld!", 20, true, 0, 60, 48},
        {"tags are not measured", "<b>Hi</b> <color=#ff0000>there</color>", 10, true, 0, 40, 12},
        {"tags as text without rich text", "<b>Hi</b>", 10, false, 0, 45, 12},
        {"non-ASCII counts characters", "Größe", 10, true, 0, 25, 12},
        {"wrapped at the width", "Hello world again", 10, true, 60, 85, 24},
        {"a long word keeps its own line", "a bbbbbbbbbbbbbb c", 10, true, 30, 90, 36},
        {"a less-than that is no tag", "a < b > c", 10, true, 0, 45, 12},
    };
    for (const auto& c : cases) {
        GameObject* o = MakeRect("Label", canvas, At(0, 0, c.rectWidth, 10));
        auto* text = o->AddComponent<Engine::Text>();
        text->text = c.text;
        text->fontSize = c.fontSize;
        text->richText = c.richText;
        EXPECT_NEAR(text->preferredWidth(), c.width, 1e-3f) << c.what;
        EXPECT_NEAR(text->preferredHeight(), c.height, 1e-3f) << c.what;
        Engine::DestroyImmediate(o);
    }

    // A fitted label grows with its text.
    GameObject* o = MakeRect("Label", canvas, At(0, 0, 0, 0));
    auto* text = o->AddComponent<Engine::Text>();
    text->fontSize = 20;
    // The label starts with no width, so the text is set to overflow rather than wrap at the
    // rectangle that the fitter is about to size.
    text->horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    auto* fitter = o->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    text->text = "1234";
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(o->GetComponent<RectTransform>()->rect().size(), (Vector2{40, 24}));
    // Changing the text has to reach the fitter at the next canvas update without any further
    // call: eight characters at 10 each give 80, and the single line stays 24 high.
    text->text = "12345678";
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(o->GetComponent<RectTransform>()->rect().size(), (Vector2{80, 24}));
}

}  // namespace
