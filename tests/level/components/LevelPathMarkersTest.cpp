// Drag-path markers pop in by distance, player-path dots grow and shrink in turn, a tutorial
// arrow's marker lives while its object is enabled.
#include <vector>

#include "level/components/LevelPathMarkers.h"
#include "tests/level/LevelTestSupport.h"

namespace LevelTest {
namespace {

using namespace Game::Level::Components;
using PathMarkersTest = LevelFixture;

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
    EXPECT_FLOAT_EQ(markers[0].path->transform()->eulerAngles().y, 90.0f);
    // Frames of 1/30 s: the pop-in of marker d starts after d × 0.125 s.
    for (int frame = 1; frame <= 20; ++frame) {
        Step();
        const float now = frame / 30.0f;
        for (int d = 1; d <= 3; ++d) {
            const auto& m = markers[d - 1];
            const float scale = m.outer->transform()->localScale().x;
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

TEST_F(PathMarkersTest, PathDotsStartSevenHundredthsApartGrowTenFramesAndOnlyTheLastStays) {
    std::vector<PlayerPathBehaviour*> dots;
    for (int i = 0; i < 5; ++i) {
        dots.push_back(Place<PlayerPathBehaviour>("Dot", {float(i), 0, 0}));
        dots.back()->Init(i, i == 4);
    }
    auto scale = [&](int i) { return dots[static_cast<std::size_t>(i)]->transform()->localScale().x; };
    // Dot i (i = 1..3) first grows in the first frame past i × 0.07 s.
    const int firstFrame[5] = {1, 3, 5, 7, 1};
    for (int frame = 1; frame <= 40; ++frame) {
        Step();
        for (int i = 0; i < 5; ++i) {
            const int grown = frame - firstFrame[i] + 1;
            if (grown <= 0) {
                EXPECT_EQ(scale(i), 0.0f) << "dot " << i << " frame " << frame;
            } else if (grown <= 10) {
                EXPECT_NEAR(scale(i), 0.1f * grown, 1e-4) << "dot " << i << " frame " << frame;
            } else if (i == 4) {
                EXPECT_NEAR(scale(i), 1.0f, 1e-4) << "the last dot stays";
            } else {
                EXPECT_NEAR(scale(i), std::max(0.0f, 1.0f - 0.1f * float(grown - 10)), 1e-4) << "dot " << i << " frame " << frame;
            }
        }
    }
}

TEST_F(PathMarkersTest, ATutorialArrowsMarkerIsReplacedWhenItsObjectIsEnabledAgain) {
    std::vector<Engine::GameObject*> made;
    TutorialArrowBehaviour::SetMarkerFactory([&](Engine::Vector3, Engine::Transform*) {
        made.push_back(Engine::GameObject::Create("ArrowMarker"));
        return made.back();
    });
    auto* arrow = Place<TutorialArrowBehaviour>("Arrow", {2, 0, 2});
    Step();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(arrow->TutorialArrowMarker.Get(), made[0]);
    arrow->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(arrow->TutorialArrowMarker);
    arrow->gameObject()->SetActive(true);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(arrow->TutorialArrowMarker.Get(), made[1]);
    TutorialArrowBehaviour::SetMarkerFactory(nullptr);
}

}  // namespace
}  // namespace LevelTest
