// Drag-path markers pop in by distance; a tutorial arrow's marker lives while its object is
// enabled.
#include <vector>

#include "frame/services/ServiceTable.h"
#include "level/components/LevelPathMarkers.h"
#include "tests/level/LevelTestSupport.h"

namespace LevelTest {
namespace {

using namespace Game::Level::Components;
using PathMarkersTest = LevelFixture;

// Three markers lie one, two and three tiles from the held object's tile (1,2), at x = 2, 3 and 4,
// and each is held to its own start time over the same run of frames.
TEST_F(PathMarkersTest, DragPathMarkersPopInAnEighthOfASecondPerTileAwayThenFaceAwayFromTheHeldObject) {
    struct Marker {
        DraggablePathBehaviour* path;
        Engine::GameObject* outer;
        Engine::GameObject* inner;
    };
    std::vector<Marker> markers;
    for (int distance = 1; distance <= 3; ++distance) {
        auto* path = Place<DraggablePathBehaviour>("Path", {float(1 + distance), 0, 2});
        Marker m{path, Engine::GameObject::Create("Outer", path->transform()), Engine::GameObject::Create("Inner", path->transform())};
        path->PartRectangleGO = m.outer;
        path->PartRectangleInnerGO = m.inner;
        path->Init(distance, 1, 2, true);
        markers.push_back(m);
    }
    // The marker lies on the +x side of (1,2), so facing away from that tile is a yaw of 90.
    EXPECT_FLOAT_EQ(markers[0].path->transform()->eulerAngles().y, 90.0f);
    // Frames of 1/30 s: the pop-in of marker d starts after d × 0.125 s.
    for (int frame = 1; frame <= 20; ++frame) {
        Step();
        const float now = frame / 30.0f;
        for (int d = 1; d <= 3; ++d) {
            const auto& m = markers[d - 1];
            const float scale = m.outer->transform()->localScale().x;
            // Nothing is asserted between this window and the next, while the marker grows. Marker
            // 1 must be at zero through frame 3 (0.1 s) and at full size from frame 11 (0.367 s).
            if (now <= d * 0.125f - 0.001f) {
                EXPECT_EQ(scale, 0.0f) << "marker " << d << " at " << now;
                EXPECT_FALSE(m.inner->activeSelf());
            }
            if (now >= d * 0.125f + 0.2f + 0.034f) {
                EXPECT_FLOAT_EQ(scale, 1.0f) << "marker " << d << " at " << now;
                EXPECT_TRUE(m.inner->activeSelf());
            }
        }
    }
    auto* back = Place<DraggablePathBehaviour>("Back", {1, 0, 0});
    back->Init(2, 1, 2, false);
    EXPECT_FLOAT_EQ(back->transform()->eulerAngles().y, 180.0f);
}

TEST_F(PathMarkersTest, ATutorialArrowsMarkerIsReplacedWhenItsObjectIsEnabledAgain) {
    // Keeps each created marker in order, so the test can tell a replacement from the marker that
    // was there before.
    struct MadeMarkers : ITutorialArrowMarkers {
        std::vector<Engine::GameObject*> made;
        Engine::GameObject* CreateMarker(Engine::Vector3, Engine::Transform*) override {
            made.push_back(Engine::GameObject::Create("ArrowMarker"));
            return made.back();
        }
    } markers;
    ScopedService<ITutorialArrowMarkers> installed(&markers);
    const auto& made = markers.made;
    auto* arrow = Place<TutorialArrowBehaviour>("Arrow", {2, 0, 2});
    Step();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(arrow->TutorialArrowMarker.Get(), made[0]);
    arrow->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(arrow->TutorialArrowMarker);
    // No frame is stepped after this call, so the new marker has to be made by the enabling
    // itself.
    arrow->gameObject()->SetActive(true);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(arrow->TutorialArrowMarker.Get(), made[1]);
}

}  // namespace
}  // namespace LevelTest
