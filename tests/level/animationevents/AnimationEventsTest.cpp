// Receivers of animation events on level objects: the cinematic camera that glides back to the
// level camera, and the fast game speed switch.
#include "actors/camera/LevelCamera.h"
#include "engine/animation/AnimationData.h"
#include "engine/render/Camera.h"
#include "frame/Constants.h"
#include "level/animationevents/AnimationEventCameraBehaviour.h"
#include "level/animationevents/AnimationEventGameConfigBehaviour.h"
#include "tests/level/LevelTestSupport.h"

namespace LevelTest {
namespace {

using Game::Level::LevelCamera;
using Game::Level::AnimationEvents::AnimationEventCameraBehaviour;

// Builds a level camera rig and a separate cinematic camera, then drives the event receivers by
// event name or by direct call and lets frames pass. LockCamera sets the static lock; UnlockCamera
// measures the way back, and the following frames carry the cinematic camera to the level camera,
// where it switches its own object off and clears the lock. The glide needs a living LevelCamera
// both to start and to go on. The speed events need no rig, since they only write a global flag.
class AnimationEventsTest : public LevelFixture {
protected:
    // The level camera rig with its camera at `at`, and a cinematic camera 10 units away.
    void Rigs(Engine::Vector3 at) {
        // The rig component sits on the pivot but the camera on a child, so the glide has to end
        // at the child's world position, not at the pivot's.
        auto* pivot = Engine::GameObject::Create("LevelCamera");
        gameCamera = Engine::GameObject::Create("Camera", pivot->transform());
        auto* rig = pivot->AddComponent<LevelCamera>();
        rig->Camera = gameCamera->AddComponent<Engine::Camera>();
        gameCamera->transform()->SetPosition(at);
        gameCamera->transform()->SetEulerAngles({40, 20, 0});
        cinematic = Engine::GameObject::Create("Cinematic");
        cinematic->AddComponent<Engine::Camera>();
        behaviour = cinematic->AddComponent<AnimationEventCameraBehaviour>();
        // Only x differs, so the journey is exactly 10 long. The rotation stays at zero, which
        // makes the halfway angles simply half of the goal's.
        cinematic->transform()->SetPosition(at + Engine::Vector3{10, 0, 0});
    }
    Engine::GameObject* gameCamera = nullptr;
    Engine::GameObject* cinematic = nullptr;
    AnimationEventCameraBehaviour* behaviour = nullptr;
};

TEST_F(AnimationEventsTest, TheCinematicCameraGlidesBackTenUnitsInTwoSecondsThenHandsOver) {
    Rigs({1, 8, -6});
    Step();
    Engine::AnimationEvents::Send(*cinematic, "LockCamera", 0);
    EXPECT_TRUE(LevelCamera::IsCameraLocked());
    EXPECT_TRUE(cinematic->activeSelf());
    Engine::AnimationEvents::Send(*cinematic, "UnlockCamera", 0);
    EXPECT_FLOAT_EQ(behaviour->_journeyLength, 10.0f);
    Step(30);  // one second of the two
    EXPECT_TRUE(behaviour->_isAnimatingToGameCamera);
    // The camera starts at x = 11 and covers 5 units a second, so after 30 frames it is near 11 -
    // 5 = 6. The 0.4 leaves room for about two frames of 0.17 units each.
    EXPECT_NEAR(cinematic->transform()->position().x, 1.0f + 5.0f, 0.4f);
    const Engine::Vector3 to = gameCamera->transform()->eulerAngles();
    EXPECT_NEAR(cinematic->transform()->eulerAngles().x, to.x * 0.5f, 1.0f) << "angles blend as numbers";
    EXPECT_NEAR(cinematic->transform()->eulerAngles().y, to.y * 0.5f, 1.0f);
    // With the 30 frames before, this makes 61, one more than two seconds take, so the frame of
    // arrival is included.
    Step(31);
    EXPECT_FALSE(behaviour->_isAnimatingToGameCamera);
    EXPECT_FALSE(cinematic->activeSelf()) << "the camera's object is switched off";
    EXPECT_FALSE(LevelCamera::IsCameraLocked());
    EXPECT_LT(Engine::Vector3::Distance(cinematic->transform()->position(), gameCamera->transform()->position()), 1e-5f);
}

TEST_F(AnimationEventsTest, TheGlideEndsAtOnceWhenTheLevelCameraGoesAndIsIgnoredWithoutOne) {
    Rigs({0, 5, 0});
    Step();
    behaviour->LockCamera();
    behaviour->UnlockCamera();
    // The rig goes in mid-glide, before any frame has moved the camera; from here on gameCamera, a
    // child of that pivot, must not be used.
    Engine::DestroyImmediate(LevelCamera::Instance()->gameObject());
    Step();
    EXPECT_FALSE(behaviour->_isAnimatingToGameCamera);
    EXPECT_FALSE(cinematic->activeSelf());
    cinematic->SetActive(true);
    behaviour->UnlockCamera();
    EXPECT_FALSE(behaviour->_isAnimatingToGameCamera) << "no level camera: nothing to glide to";
}

TEST_F(AnimationEventsTest, TheSpeedEventsSwitchTheFastGameSpeed) {
    auto* object = Engine::GameObject::Create("Speed");
    object->AddComponent<Game::Level::AnimationEvents::AnimationEventGameConfigBehaviour>();
    Engine::AnimationEvents::Send(*object, "SpeedGameTurnOn", 0);
    EXPECT_TRUE(Constants::CONFIG_SPEED_GAME);
    // The flag is global, so ending with the off event also keeps the fast speed from reaching
    // later tests.
    Engine::AnimationEvents::Send(*object, "SpeedGameTurnOff", 0);
    EXPECT_FALSE(Constants::CONFIG_SPEED_GAME);
}

}  // namespace
}  // namespace LevelTest
