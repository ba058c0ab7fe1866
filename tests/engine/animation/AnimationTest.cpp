/*
 * Runs clips, animators and skeleton graphics through whole frames of 1/32 s and checks their
 * times, events, poses and warnings. The tests put their components on one object named "Door",
 * and callbacks record entries of the form name@frame, which are compared with frame numbers
 * counted from a known start. A clip's speed is set before Play, because its sign decides at which
 * end playback begins. An animator given its states after being added needs Rebind or a fresh
 * enabling to enter the first of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using namespace Engine;

// One list for the whole test program, created on first use. It outlives each test, so SetUp
// empties it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Receives animation events by name, as a level effect placed beside an animation would.
class EventReceiver : public Component {
public:
    // The frame number goes into the entry so that a test can check when an event fired as well as
    // in what order.
    void Burst(int index) { Calls().push_back("Burst " + std::to_string(index) + "@" + std::to_string(Time::frameCount)); }
    void Lock() { Calls().push_back("Lock@" + std::to_string(Time::frameCount)); }
};
// Events reach a component by name through this registration. A name that is not registered, such
// as "Nobody" below, ends in a logged error.
ENGINE_REGISTER_ANIMATION_EVENT(EventReceiver, "Burst", &EventReceiver::Burst);
ENGINE_REGISTER_ANIMATION_EVENT(EventReceiver, "Lock", &EventReceiver::Lock);

// Plays a clip from its Update, before the player's own Update of that frame.
class PlaysInItsUpdate : public Component {
public:
    Animation* player = nullptr;
    std::string clip;

protected:
    // Plays the requested clip once: the name is cleared afterwards, or the clip would start over
    // in every frame.
    void Update() override {
        if (player && !clip.empty()) player->Play(clip);
        clip.clear();
    }
};

class AnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
        // 1/32 s is exact in binary, so clip lengths like 0.25 and 0.5 are reached after exactly 8
        // and 16 frames and times can be compared with equality.
        Runtime::SetFixedDelta(1.0f / 32.0f);
        // Leaves the frame counter at 1 when a test begins; the expected frame numbers build on
        // this.
        Frames(1);
        object = GameObject::Create("Door");
    }
    // Frames until the animation stops playing `name` (at most `limit`).
    int FramesUntilStopped(const Animation& a, const std::string& name, int limit = 200) {
        // Counts from 1, so the result is the number of frames run, including the one in which the
        // clip stopped. A clip still playing after the limit gives -1, which no expected count
        // equals.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!a.IsPlaying(name)) return i;
        }
        return -1;
    }
    GameObject* object = nullptr;
};

TEST_F(AnimationTest, ClipsPlayForTheirLengthAtTheirSpeedInEitherDirection) {
    auto* a = object->AddComponent<Animation>();
    a->clips = {{"Open", 0.5f, false, {}}, {"Close", 0.25f, false, {}}};
    a->clip = "Open";
    std::vector<std::string> ended;
    a->clipEnded.Add([&](const std::string& n) { ended.push_back(n + "@" + std::to_string(Time::frameCount)); });
    Frames(1);  // the player starts

    EXPECT_EQ(a->ClipLength("Open"), 0.5f);
    EXPECT_EQ(a->ClipLength("Missing"), 0.0f);
    EXPECT_FALSE(a->Play("Missing"));
    // Neither the default clip nor the failed Play has started anything.
    EXPECT_FALSE(a->IsPlaying());

    struct Case {
        const char* what;
        const char* clip;
        float speed;
        int frames;  // until it stops
        double startTime;
    };
    // Frames are length / (speed / 32): 0.5 s at speed 2 takes 8 frames, and 0.25 s at -0.5 takes
    // 16. At 1e8 the first step overshoots the clip by far and is cut to its end.
    const Case cases[] = {
        {"default clip", "", 1.0f, 16, 0.0},
        {"double speed", "Open", 2.0f, 8, 0.0},
        {"backwards from its end", "Close", -1.0f, 8, 0.25},
        {"backwards, slowly", "Close", -0.5f, 16, 0.25},
        {"at once: the end pose in the next frame", "Open", 1e8f, 1, 0.0},
    };
    for (const Case& c : cases) {
        std::string name = *c.clip ? c.clip : "Open";
        // Set before Play, which puts the time at the clip's end for a negative speed and at 0
        // otherwise, as the start time check right after it shows.
        a->State(name)->speed = c.speed;
        ASSERT_TRUE(*c.clip ? a->Play(c.clip) : a->Play()) << c.what;
        EXPECT_TRUE(a->IsPlaying(name)) << c.what;
        EXPECT_EQ(a->State(name)->time, c.startTime) << c.what;
        EXPECT_EQ(FramesUntilStopped(*a, name), c.frames) << c.what;
        // The last step is clamped, so the time is exactly 0 or the full length, never beyond it.
        EXPECT_EQ(a->State(name)->time, c.speed < 0 ? 0.0 : a->ClipLength(name)) << c.what << ": rests at its end";
        // The speed stays with the clip's state from one Play to the next, so it is put back for
        // later cases.
        a->State(name)->speed = 1;
    }
    EXPECT_EQ(ended.size(), 5u);
    // The counter stood at 2 after the player's first frame, and the default clip takes 16 more.
    EXPECT_EQ(ended.front(), "Open@18");

    // Playing one clip stops the other; Sample moves a clip without starting it.
    a->Play("Open");
    a->Play("Close");
    EXPECT_FALSE(a->IsPlaying("Open"));
    a->Stop();
    a->Sample("Open", 0.125f);
    EXPECT_EQ(a->State("Open")->time, 0.125);
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(AnimationTest, ClipEventsCallTheNamedOperationsOfTheObjectsComponents) {
    object->AddComponent<EventReceiver>();
    auto* a = object->AddComponent<Animation>();
    a->clips = {{"Spark", 0.25f, false, {{0, "Lock", 0}, {0.125f, "Burst", 2}, {0.25f, "Burst", 3}}},
                {"Loop", 0.25f, true, {{0.0625f, "Burst", 7}}},
                {"Broken", 0.25f, false, {{0.0625f, "Nobody", 1}}}};
    Frames(1);
    int f = int(Time::frameCount);
    a->Play("Spark");
    // Playing does not fire the event at time 0 by itself; the first frame does, at f + 1. The
    // others follow from their times: 0.125 s is 4 frames and 0.25 s is 8, so an event exactly at
    // the clip's end still fires.
    Frames(8);
    EXPECT_THAT(Calls(), ElementsAre("Lock@" + std::to_string(f + 1), "Burst 2@" + std::to_string(f + 4),
                                     "Burst 3@" + std::to_string(f + 8)));

    Calls().clear();
    // Backwards the clip starts at 0.25, so the event there fires in the first frame, f + 9, the
    // middle one 4 frames into the run and the one at 0 in its last frame.
    a->State("Spark")->speed = -1;
    a->Play("Spark");
    Frames(8);
    EXPECT_THAT(Calls(), ElementsAre("Burst 3@" + std::to_string(f + 9), "Burst 2@" + std::to_string(f + 12),
                                     "Lock@" + std::to_string(f + 16)))
        << "backwards, latest first";

    Calls().clear();
    a->Play("Loop");
    // The loop is 8 frames long, so this is three full passes, with the event in the second frame
    // of each.
    Frames(24);
    EXPECT_EQ(Calls().size(), 3u) << "once per loop";
    EXPECT_TRUE(a->IsPlaying("Loop"));

    LogCapture errors(LogType::Error);
    // The event lies 2 frames in, so the 4 frames below pass it once.
    a->Play("Broken");
    Frames(4);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "Animation event 'Nobody' on 'Door' has no receiver");
}

TEST_F(AnimationTest, AnimatorStatesParametersTransitionsAndEnterCallbacks) {
    object->AddComponent<EventReceiver>();
    std::vector<std::string> entered;
    auto* animator = object->AddComponent<Animator>();
    animator->parameters = {{"idleAnimID", AnimatorParameterType::Int, 2},
                            {"open", AnimatorParameterType::Bool, 0},
                            {"poke", AnimatorParameterType::Trigger, 0}};
    // The flag in a transition tells whether it waits for the state to end: Poked returns to Idle
    // with true and no conditions, while the two ways out of Idle use false and may be taken as
    // soon as their conditions hold.
    animator->states = {
        {"Idle", 1.0f, 1, true, {}, {{"Poked", false, {{"poke", AnimatorConditionMode::If, 0}}},
                                     {"Open", false, {{"open", AnimatorConditionMode::If, 0}, {"idleAnimID", AnimatorConditionMode::Equals, 3}}}}},
        {"Poked", 0.25f, 1, false, {{0.125f, "Burst", 5}}, {{"Idle", true, {}}}},
        {"Open", 0.5f, 1, false, {}, {}},
    };
    animator->stateEntered.Add([&](const std::string& s) { entered.push_back(s + "@" + std::to_string(Time::frameCount)); });
    // The animator was added before it had any states, so it is switched off and on to enter one.
    // No default is named, and the first in the list is taken.
    animator->SetEnabled(false);
    animator->SetEnabled(true);  // enabling enters the default state
    int f = int(Time::frameCount);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->GetInteger("idleAnimID"), 2);
    EXPECT_EQ(animator->ClipLength("Poked"), 0.25f);
    EXPECT_EQ(animator->ClipLength("Run"), 0.0f);

    animator->SetTrigger("poke");
    // The transition takes this frame and Poked starts at time 0 in it. Its event at 0.125 s
    // therefore comes 4 frames later, at f + 5, and its end 8 frames later, at f + 9.
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Poked"));
    Frames(8);  // plays through, then goes back by its exit time
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_THAT(Calls(), ElementsAre("Burst 5@" + std::to_string(f + 5)));
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Idle")) << "the trigger was used up";

    animator->SetBool("open", true);
    // The bool holds but the integer is still 2, not 3.
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Idle")) << "both conditions must hold";
    animator->SetInteger("idleAnimID", 3);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Open"));
    // 16 frames cover the 0.5 s of Open. It neither loops nor has a way out, so it stays at its
    // end.
    Frames(16);
    EXPECT_EQ(animator->NormalizedTime(), 1.0f);
    EXPECT_EQ(animator->StateTime(), 0.5f);

    LogCapture warnings(LogType::Warning);
    animator->SetInteger("missing", 1);
    animator->SetBool("idleAnimID", true);  // the wrong type
    animator->Play("Nowhere");
    // An unknown parameter, a parameter of another type and an unknown state each log one warning
    // and change nothing.
    EXPECT_EQ(warnings.lines.size(), 3u);
    EXPECT_TRUE(animator->IsInState("Open"));

    // Puts the parameters back to their default values and enters the default state at once,
    // without waiting for a frame.
    animator->Rebind();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->GetInteger("idleAnimID"), 2);
    EXPECT_FALSE(animator->GetBool("open"));
    animator->Play("Poked");
    // Idle on enabling, Poked, Idle, Open, Idle from Rebind and Poked from Play. The frames run
    // since f are 1 + 8 + 2 + 2 + 1 + 16 = 30.
    EXPECT_EQ(entered.size(), 6u);
    EXPECT_EQ(entered.front(), "Idle@" + std::to_string(f));
    EXPECT_EQ(entered.back(), "Poked@" + std::to_string(f + 30));
}

TEST_F(AnimationTest, ADisabledAnimatorHoldsAndStartsAfreshWhenEnabled) {
    auto* animator = object->AddComponent<Animator>();
    animator->states = {{"Glow", 1.0f, 1, true, {}, {}}};
    // The states were assigned after the component was added, so this enters Glow; the next 8
    // frames then count from 0.
    animator->Rebind();
    Frames(8);
    EXPECT_EQ(animator->StateTime(), 0.25f);
    animator->SetEnabled(false);
    Frames(8);
    EXPECT_EQ(animator->StateTime(), 0.25f);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->StateTime(), 0.0f) << "enabling enters the default state afresh";
}

// Keys on a straight line from (0, from) to (length, to): its slope as both tangents.
Curve Line(float length, float from, float to) {
    // Tangents are in value per second: 0 to 90 over 0.5 s gives 180. With both tangents equal to
    // the slope, the cubic between the keys is the line itself. The length must not be 0.
    float slope = (to - from) / length;
    return Curve({{0, from, slope, slope}, {length, to, slope, slope}});
}

TEST_F(AnimationTest, ClipCurvesPoseTheObjectAndItsChildrenAtTheClipsTime) {
    GameObject* leaf = GameObject::Create("Leaf");
    leaf->transform()->SetParent(object->transform(), false);
    auto* a = object->AddComponent<Animation>();
    // Paths are relative to the object that holds the player, and an empty path means that object.
    // Its z curve mirrors the leaf's y, so a single expected value checks both.
    const std::vector<AnimationCurveBinding> swing = {
        {"Leaf", AnimatedProperty::LocalPositionY, Line(0.5f, 0, 1)},
        {"Leaf", AnimatedProperty::LocalEulerY, Line(0.5f, 0, 90)},
        // Flat tangents: eased, slower near both ends than the line.
        {"Leaf", AnimatedProperty::LocalScaleX, Curve({{0, 1, 0, 0}, {0.5f, 2, 0, 0}})},
        {"", AnimatedProperty::LocalPositionZ, Line(0.5f, 0, -1)},
    };
    a->clips = {{"Open", 0.5f, false, {}, swing}, {"Spin", 0.5f, true, {}, swing}};
    Frames(1);

    struct Case {
        const char* what;
        const char* clip;
        float speed;
        int frames;  // after Play, at 1/32 s each
        float y, yaw, scale;
    };
    // Hermite with flat tangents at a quarter of the way: 3/16 - 2/64 of the rise.
    const float easedQuarter = 1 + 0.15625f;
    // Frames / 32 is the time run: 20 frames are 0.625 s, which a loop of 0.5 s wraps to 0.125, a
    // quarter of the way. Backwards, 4 frames lead from 0.5 to 0.375, where the eased scale is as
    // far below 2 as it was above 1 at a quarter; 20 frames would pass 0 and are held there.
    const Case cases[] = {
        {"a quarter of the way", "Open", 1, 4, 0.25f, 22.5f, easedQuarter},
        {"half way", "Open", 1, 8, 0.5f, 45, 1.5f},
        {"its end exactly", "Open", 1, 16, 1, 90, 2},
        {"the end holds", "Open", 1, 24, 1, 90, 2},
        {"a loop wraps round", "Spin", 1, 20, 0.25f, 22.5f, easedQuarter},
        {"backwards from its end", "Open", -1, 4, 0.75f, 67.5f, 2 - 0.15625f},
        {"backwards to its start exactly", "Open", -1, 20, 0, 0, 1},
        {"at once: the end pose in the next frame", "Open", 1e8f, 1, 1, 90, 2},
    };
    for (const Case& c : cases) {
        leaf->transform()->SetLocalPosition({0, 7, 0});  // whatever was there is overwritten
        a->State(c.clip)->speed = c.speed;
        ASSERT_TRUE(a->Play(c.clip));
        Frames(c.frames);
        const Transform* t = leaf->transform();
        EXPECT_NEAR(t->localPosition().y, c.y, 1e-5f) << c.what;
        EXPECT_NEAR(t->localEulerAngles().y, c.yaw, 1e-3f) << c.what;
        EXPECT_NEAR(t->localScale().x, c.scale, 1e-5f) << c.what;
        EXPECT_NEAR(object->transform()->localPosition().z, -c.y, 1e-5f) << c.what << ": the object itself";
        a->Stop();
    }
    // The last case left the speed at 1e8, which would end the clip in one frame.
    a->State("Open")->speed = 1;
    a->Play("Open");
    Frames(16);
    // Exact equality here, unlike in the cases above: at the last key the curve must give the
    // key's own value.
    EXPECT_EQ(leaf->transform()->localPosition().y, 1.0f) << "no rounding left at the end";
    EXPECT_EQ(leaf->transform()->localScale().x, 2.0f);

    a->Sample("Open", 0.25f);
    EXPECT_NEAR(leaf->transform()->localPosition().y, 0.5f, 1e-6f) << "Sample poses too";

}

TEST_F(AnimationTest, AClipPlayedBeforeItsPlayersUpdateShowsItsStartThatFrameAndAHeldPoseWritesNothing) {
    // Added before the player, so its Update comes first in each frame and the player meets a clip
    // started in that same frame.
    auto* starter = object->AddComponent<PlaysInItsUpdate>();
    auto* a = object->AddComponent<Animation>();
    starter->player = a;
    a->clips = {{"Rise", 0.5f, false, {}, {{"", AnimatedProperty::LocalPositionY, Line(0.5f, 2, 3)}}},
                {"Hold", 0, true, {}, {{"", AnimatedProperty::LocalScaleY, Curve({{0, 1, 0, 0}})}}}};
    Frames(1);
    starter->clip = "Rise";
    // Play from inside a frame shows the first key and does not advance. Started between frames, a
    // clip moves on in the very next one, as the event test shows.
    Frames(1);
    EXPECT_EQ(object->transform()->localPosition().y, 2.0f) << "its start, though it first advances next frame";
    Frames(1);
    // One frame at a slope of 2 per second: 2 + 2/32.
    EXPECT_NEAR(object->transform()->localPosition().y, 2.0625f, 1e-6f);

    a->Play("Hold");
    // Lets the new clip settle before the stamp is taken, so that the comparison covers only the
    // frames in which the pose is merely held.
    Frames(1);
    const auto stamp = Transform::poseStamp();
    Frames(4);
    EXPECT_TRUE(a->IsPlaying("Hold"));
    EXPECT_EQ(Transform::poseStamp(), stamp) << "the same scale every frame: no transform written";
}

TEST_F(AnimationTest, ClipCurvesColourGraphicsAndMaterialsAndMoveRectangles) {
    GameObject* stripe = GameObject::Create("Stripe");
    stripe->transform()->SetParent(object->transform(), false);
    auto* image = stripe->AddComponent<Image>();
    auto* rect = stripe->AddComponent<RectTransform>();
    rect->sizeDelta = {0, 120};
    auto* renderer = object->AddComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>("Strata/Lit");
    shared->SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1));
    // The material is held by the test as well as by the renderer, so a write to the shared one
    // would show up in `shared`.
    renderer->SetSharedMaterial(shared);
    auto* a = object->AddComponent<Animation>();
    a->clips = {{"Close", 0.25f, false, {},
                 {{"Stripe", AnimatedProperty::ColorA, Line(0.25f, 1, 0)},
                  {"Stripe", AnimatedProperty::AnchoredPositionY, Line(0.25f, -60, 60)},
                  {"Stripe", AnimatedProperty::SizeDeltaX, Line(0.25f, 0, 10)},
                  {"", AnimatedProperty::ColorR, Line(0.25f, 0.5f, 1)}}}};
    Frames(1);
    a->Play("Close");
    // Exactly the clip's 0.25 s, so each target has its last key's value and can be compared
    // exactly.
    Frames(8);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_EQ(rect->anchoredPosition.y, 60.0f);
    EXPECT_EQ(rect->sizeDelta, Vector2(10, 120)) << "only the axis the curve names";
    EXPECT_EQ(renderer->sharedMaterial()->GetColor("_Color"), Color(1, 0.5f, 0.5f, 1));
    EXPECT_EQ(shared->GetColor("_Color"), Color(0.5f, 0.5f, 0.5f, 1)) << "the renderer's own copy, not the shared one";
}

TEST_F(AnimationTest, ActiveCurvesToggleObjectsAndMissingTargetsAreWarnedOnce) {
    GameObject* spark = GameObject::Create("Spark");
    spark->transform()->SetParent(object->transform(), false);
    auto* a = object->AddComponent<Animation>();
    // Eased tangents would cross 0.5 half way; a flag steps at its keys instead.
    a->clips = {{"Blink", 0.5f, false, {},
                 {{"Spark", AnimatedProperty::Active, Curve({{0, 1, 0, 0}, {0.25f, 0, 0, 0}, {0.5f, 1, 0, 0}})}}},
                {"Broken", 0.5f, true, {},
                 {{"Nope/Deeper", AnimatedProperty::LocalPositionX, Line(0.5f, 0, 1)},
                  {"Spark", AnimatedProperty::AnchoredPositionY, Line(0.5f, 0, 1)},
                  {"Spark", AnimatedProperty::ColorA, Line(0.5f, 0, 1)},
                  {"Spark", AnimatedProperty::LocalPositionX, Line(0.5f, 0, 1)}}}};
    Frames(1);
    a->Play("Blink");
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        // A sample every 0.125 s. At 0.25 s it falls right on a key and already has that key's
        // value, 0. The player sits on the parent, so it goes on while the child is inactive.
        Frames(4);
        seen.push_back(spark->activeSelf());
    }
    EXPECT_THAT(seen, ElementsAre(true, false, false, true)) << "at 1/8, 1/4, 3/8 and the end of the clip";

    LogCapture warnings(LogType::Warning);
    a->Play("Broken");
    // 1.25 s or two and a half loops, so the working curve stands at 0.25 s, half way up. Each of
    // the three failing curves would have warned 40 times if it did so per frame.
    Frames(40);  // several loops
    EXPECT_THAT(warnings.lines, ElementsAre("Animation clip 'Broken' on 'Door': no object at path 'Nope/Deeper'",
                                            "Animation clip 'Broken' on 'Door': 'Spark' has no RectTransform",
                                            "Animation clip 'Broken' on 'Door': 'Spark' has no Graphic or material to colour"));
    EXPECT_NEAR(spark->transform()->localPosition().x, 0.5f, 1e-5f) << "the curves that find their target still play";
}

TEST_F(AnimationTest, AnimatorStatesPoseTheirCurves) {
    auto* animator = object->AddComponent<Animator>();
    animator->parameters = {{"wave", AnimatorParameterType::Trigger, 0}};
    animator->states = {
        {"Idle", 0.5f, 1, true, {}, {{"Wave", false, {{"wave", AnimatorConditionMode::If, 0}}}},
         {{"", AnimatedProperty::LocalScaleY, Line(0.5f, 1, 2)}}},
        {"Wave", 0.25f, 1, false, {}, {}, {{"", AnimatedProperty::LocalEulerZ, Line(0.25f, 0, 40)}}},
    };
    animator->Rebind();
    // 4 frames are 0.125 s, a quarter of the way from 1 to 2.
    Frames(4);
    EXPECT_NEAR(object->transform()->localScale().y, 1.25f, 1e-5f);
    animator->SetTrigger("wave");
    // The transition is taken before Idle moves on: another step would have brought the scale to
    // 1.3125, and the last check still expects 1.25.
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Wave"));
    // Twice as long as Wave needs; it holds its end pose of 40 degrees.
    Frames(16);
    EXPECT_NEAR(object->transform()->localEulerAngles().z, 40, 1e-3f);
    EXPECT_NEAR(object->transform()->localScale().y, 1.25f, 1e-5f) << "the state left poses no more";
}

TEST_F(AnimationTest, SkeletonGraphicFreezesRunsAndReinitialisesFromItsData) {
    auto* chest = object->AddComponent<SkeletonGraphic>();
    chest->startingAnimation = "open";
    chest->freeze = true;
    // The starting animation was set after the component was added, so the graphic is made to read
    // it again.
    chest->Initialize(true);
    Frames(8);
    EXPECT_EQ(chest->Time(), 0.0f);
    chest->freeze = false;
    Frames(8);
    EXPECT_EQ(chest->Time(), 0.25f);
    EXPECT_EQ(chest->CurrentAnimation(), "open");
    chest->Initialize(false);
    EXPECT_EQ(chest->Time(), 0.25f) << "kept without overwrite";
    chest->Initialize(true);
    EXPECT_EQ(chest->Time(), 0.0f);
    Tweens::Tint(chest, Color(0.5f, 0.5f, 0.5f, 1), 0.25f);
    // The tint lasts 0.25 s, so it is complete after 8 frames and the colour matches exactly.
    Frames(8);
    EXPECT_EQ(chest->color, Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace EngineTest
