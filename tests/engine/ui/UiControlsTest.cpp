// UI element data: rectangles and toggles.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

class UiControlsTest : public EngineTest::EngineFixture {};

TEST_F(UiControlsTest, RectComesFromSizeDeltaPivotAndTheParentsRect) {
    auto* panelObject = Engine::GameObject::Create("Panel");
    auto* panel = panelObject->AddComponent<RectTransform>();
    panel->sizeDelta = {400, 200};
    panel->pivot = {0, 1};
    EXPECT_EQ(panel->rect(), (Rect{0, -200, 400, 200}));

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
        EXPECT_EQ(r, c.rect) << r.x << " " << r.y << " " << r.width << " " << r.height;
    }
}

TEST_F(UiControlsTest, LocalCornersRunClockwiseFromLowerLeft) {
    auto* rect = Engine::GameObject::Create("R")->AddComponent<RectTransform>();
    rect->sizeDelta = {10, 4};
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
    EXPECT_TRUE(toggle->isOn());

    toggle->SetIsOn(true);  // unchanged
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);  // already on
    toggle->SetIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle->isOn());
}

}  // namespace
