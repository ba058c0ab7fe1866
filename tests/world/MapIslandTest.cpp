// A map island's handler on objects of its own: the path dots between two ends, the shake's
// outputs and its guard, and the unlock sequence that needs its three reference points.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "world/map/MapSceneIslandHandler.h"

namespace {

using Game::Map::MapSceneIslandHandler;

// Drives a map island's handler on a bare object, with each test adding just the parts it needs.
// Path dots, shake and unlock advance with stepped frames, so the timed tests count frames and
// then look at transforms, active flags and the handler's own state. Some parts, such as the
// shake's Compute and the material setters, are called directly and need no frame. Missing
// references are tried as well: the handler is expected to leave things as they are.
class MapIslandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        island = Engine::GameObject::Create("Island")->AddComponent<MapSceneIslandHandler>();
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Runtime::Step();
    }
    // The position is local: for an object without a parent it is also the world position, for a
    // child it is relative to that parent.
    static Engine::GameObject* At(const char* name, Engine::Vector3 position, Engine::Transform* parent = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        object->transform()->SetLocalPosition(position);
        return object;
    }
    MapSceneIslandHandler* island = nullptr;
};

TEST_F(MapIslandTest, PathDotsLieEvenlyBetweenTheEndsBowedByThePeakCurve) {
    island->LevelPaths.TargetA = At("A", {0, 0, 0});
    island->LevelPaths.TargetB = At("B", {4, 0, 0});
    // The dots start far off at (9, 9, 9), so one that was not laid out shows up at once.
    for (const char* name : {"Dot0", "Dot1", "Dot2"}) island->LevelPaths.PathPoints.emplace_back(At(name, {9, 9, 9}));
    Step();
    // Three dots split the way into four parts: dot i sits at (i + 1) / 4, so X is 1, 2 and 3 on a
    // path of length 4. The curve adds 1 in z at the middle and 0.5 at a quarter and three
    // quarters.
    const Engine::Vector3 expected[] = {{1, 0, 0.5f}, {2, 0, 1}, {3, 0, 0.5f}};
    for (int i = 0; i < 3; ++i) {
        const Engine::Vector3 p = island->LevelPaths.PathPoints[i]->transform()->position();
        EXPECT_NEAR(p.x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(p.y, expected[i].y, 1e-5) << i;
        EXPECT_NEAR(p.z, expected[i].z, 1e-5) << i;
    }
    // Without an end nothing is laid out.
    island->LevelPaths.TargetB = {};
    island->LevelPaths.PathPoints[0]->transform()->SetPosition({7, 7, 7});
    Step();
    EXPECT_FLOAT_EQ(island->LevelPaths.PathPoints[0]->transform()->position().x, 7);
}

TEST_F(MapIslandTest, PathDotsTakeTheLockedOrOpenMaterialAndDotsWithoutARendererAreSkipped) {
    auto locked = std::make_shared<Engine::Material>();
    auto open = std::make_shared<Engine::Material>();
    island->LevelPaths.LockedMaterial = locked;
    island->LevelPaths.UnlockedMaterial = open;
    Engine::GameObject* dot = At("Dot", {});
    auto* renderer = dot->AddComponent<Engine::MeshRenderer>();
    island->LevelPaths.PathPoints = {Engine::Handle<Engine::GameObject>(dot), Engine::Handle<Engine::GameObject>(At("Bare", {}))};
    // The call collects the renderers itself, so it works without a frame having run. Of the two
    // dots one has a renderer, which gives a list of one.
    island->LevelPaths.SetLockedMaterial();
    EXPECT_EQ(renderer->sharedMaterial(), locked);
    EXPECT_EQ(island->LevelPaths.PathPointsMeshRenderers.size(), 1u);
    island->LevelPaths.SetUnlockedMaterial();
    EXPECT_EQ(renderer->sharedMaterial(), open);
    EXPECT_EQ(island->LevelPaths.PathPointsMeshRenderers.size(), 1u) << "rebuilt, not appended";
}

TEST_F(MapIslandTest, AShakeRisesToItsOffsetAtHalfTimeEndsAtZeroAndIgnoresTapsWhileItRuns) {
    auto& shake = island->ShakeParams;
    shake.PositionOffset = {0, 2, 0};
    shake.RotationOffset = {0, 0, 10};
    struct Case {
        float t, y, z;
    };
    // Time runs from 0 to 1. Position and rotation share the same course: nothing at 0, the full
    // offsets of 2 and 10 at 0.5, nothing again at 1.
    for (const Case& c : {Case{0, 0, 0}, Case{0.5f, 2, 10}, Case{1, 0, 0}}) {
        shake.Compute(c.t);
        EXPECT_NEAR(shake.Computed_PositionOffset.y, c.y, 1e-5) << c.t;
        EXPECT_NEAR(shake.Computed_RotationOffset.z, c.z, 1e-5) << c.t;
    }
    shake.Reset();
    Engine::GameObject* root = At("Root", {}, island->transform());
    // The shake moves this child and not the island itself, so the test reads the child's local
    // position.
    island->TransformRoot = root;
    Step();
    island->Call_ShakeMe();
    EXPECT_FALSE(island->CanShakeMe);
    Step(17);  // half of the one-second shake, after its three set-up frames
    // The tolerance is wide because a whole number of frames need not land exactly on the peak.
    EXPECT_NEAR(root->transform()->localPosition().y, 2, 0.1);
    island->Call_ShakeMe();  // ignored: the outputs keep their course
    // 37 frames after the first call the shake has to be over. Had the second call restarted it,
    // only 20 frames would have passed and CanShakeMe would still be false.
    Step(20);
    EXPECT_TRUE(island->CanShakeMe);
    // The comparison is exact: after the end the outputs must be zero, not just close to it.
    EXPECT_EQ(shake.Computed_PositionOffset, Engine::Vector3{});
    EXPECT_EQ(shake.Computed_RotationOffset, Engine::Vector3{});
    EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 0);
    island->Call_ShakeMe();
    EXPECT_FALSE(island->CanShakeMe) << "the next tap after the end starts a new shake";
}

TEST_F(MapIslandTest, TheUnlockSwapsTheIslandsAndRestoresTheSwayOnlyWithItsThreeReferencePoints) {
    Engine::GameObject* locked = At("Locked", {}, island->transform());
    Engine::GameObject* open = At("Unlocked", {}, island->transform());
    island->LockedStateRoot = locked;
    island->UnlockedStateRoot = open;
    // An arbitrary sway strength that the sequence has to give back at the end.
    island->FloatTransform.RandomTransportMultiply = 0.7f;
    Step();
    island->Call_UnlockMe();
    EXPECT_FALSE(island->IsUnlocking()) << "no reference points: ignored";
    Step(5);
    EXPECT_TRUE(open->activeSelf());

    // The three heights of -4, 0 and -3 differ, so a wrong reference point would show in the
    // position of the island.
    island->StartPosition = At("Start", {0, -4, 0}, island->transform());
    island->FloatPosition = At("Float", {0, 0, 0}, island->transform());
    island->LeavePosition = At("Leave", {0, -3, 0}, island->transform());
    island->Call_UnlockMe();
    ASSERT_TRUE(island->IsUnlocking());
    Step(2);
    EXPECT_FALSE(open->activeSelf());
    EXPECT_TRUE(locked->activeSelf());
    // The open island waits hidden at the start height while the locked one is still visible.
    EXPECT_FLOAT_EQ(open->transform()->localPosition().y, -4);
    EXPECT_FLOAT_EQ(island->FloatTransform.RandomTransportMultiply, 0.7f) << "the flat curve keeps the sway";
    Step(16 + 31);  // calm down, then the leave
    EXPECT_FALSE(locked->activeSelf());
    EXPECT_TRUE(open->activeSelf());
    Step(31);  // the arrival
    // The arrival is measured in whole frames, so the island may still be a little short of its
    // float height of 0.
    EXPECT_NEAR(open->transform()->localPosition().y, 0, 0.15);
    EXPECT_FLOAT_EQ(island->FloatTransform.RandomTransportMultiply, 0) << "the wake-up holds it at the curve's 0";
    // These frames carry the wake-up to its end, where the sway returns to the 0.7 set at the
    // start.
    Step(62);
    EXPECT_FALSE(island->IsUnlocking());
    EXPECT_FLOAT_EQ(island->FloatTransform.RandomTransportMultiply, 0.7f);
}

}  // namespace
