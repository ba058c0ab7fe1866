// The size of a UI rectangle from its corners.
#include "engine/ui/RectTransform.h"
#include "frame/Utils/UiRectExtensions.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Engine::RectTransform;
using Engine::Vector3;
using Utils::UiRectExtensions;

class UiRectExtensionsTest : public EngineTest::EngineFixture {};

TEST_F(UiRectExtensionsTest, GetSizeIsTheBoxAroundTheCorners) {
    auto* parentObject = Engine::GameObject::Create("Canvas");
    auto* canvas = parentObject->AddComponent<RectTransform>();
    // The stretched cases below take their expected sizes from these numbers.
    canvas->sizeDelta = {1080, 1920};

    struct Case {
        Engine::Vector2 anchorMin, anchorMax, sizeDelta, pivot;
        Vector3 size;
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80}, {0, 1}, {200, 80, 0}},
        {{0, 0}, {1, 1}, {-80, -120}, {0.5f, 0.5f}, {1000, 1800, 0}},
        {{0, 1}, {1, 1}, {0, 150}, {0.5f, 1}, {1080, 150, 0}},
        // A rectangle turned inside out still has a positive size.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {-40, 30}, {0.5f, 0.5f}, {40, 30, 0}},
    };
    // Along each axis the size is the parent's extent times the anchor span, plus sizeDelta. With
    // anchors 0 to 1 and a delta of (-80, -120) this gives 1080 - 80 = 1000 and 1920 - 120 = 1800.
    // Where the anchors coincide, sizeDelta alone counts. The pivot moves the corners but not the
    // size.
    for (const auto& c : cases) {
        auto* rect = Engine::GameObject::Create("Element", parentObject->transform())->AddComponent<RectTransform>();
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->sizeDelta = c.sizeDelta;
        rect->pivot = c.pivot;
        Vector3 size = UiRectExtensions::GetSize(rect);
        EXPECT_EQ(size, c.size) << size.x << " x " << size.y;
    }
    // A null rectangle yields the zero vector.
    EXPECT_EQ(UiRectExtensions::GetSize(nullptr), Vector3::Zero());
}

}  // namespace
