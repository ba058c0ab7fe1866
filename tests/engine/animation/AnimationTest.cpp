#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/EngineFixture.h"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using namespace Engine;

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Receives animation events by name, as a level effect placed beside an animation would.
class EventReceiver : public Component {
public:
    void Burst(int index) { Calls().push_back("Burst " + std::to_string(index) + "@" + std::to_string(Time::frameCount)); }
    void Lock() { Calls().push_back("Lock@" + std::to_string(Time::frameCount)); }
};
ENGINE_REGISTER_ANIMATION_EVENT(EventReceiver, "Burst", &EventReceiver::Burst);
ENGINE_REGISTER_ANIMATION_EVENT(EventReceiver, "Lock", &EventReceiver::Lock);

class AnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
        Runtime::SetFixedDelta(1.0f / 32.0f);
        Frames(1);
        object = GameObject::Create("Door");
    }
    // Frames until the animation stops playing `name` (at most `limit`).
    int FramesUntilStopped(const Animation& a, const std::string& name, int limit = 200) {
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
    EXPECT_FALSE(a->IsPlaying());

    struct Case {
        const char* what;
        const char* clip;
        float speed;
        int frames;  // until it stops
        double startTime;
    };
    const Case cases[] = {
        {"default clip", "", 1.0f, 16, 0.0},
        {"double speed", "Open", 2.0f, 8, 0.0},
        {"backwards from its end", "Close", -1.0f, 8, 0.25},
        {"backwards, slowly", "Close", -0.5f, 16, 0.25},
        {"at once: the end pose in the next frame", "Open", 1e8f, 1, 0.0},
    };
    for (const Case& c : cases) {
        std::string name = *c.clip ? c.clip : "Open";
        a->State(name)->speed = c.speed;
        ASSERT_TRUE(*c.clip ? a->Play(c.clip) : a->Play()) << c.what;
        EXPECT_TRUE(a->IsPlaying(name)) << c.what;
        EXPECT_EQ(a->State(name)->time, c.startTime) << c.what;
        EXPECT_EQ(FramesUntilStopped(*a, name), c.frames) << c.what;
        EXPECT_EQ(a->State(name)->time, c.speed < 0 ? 0.0 : a->ClipLength(name)) << c.what << ": rests at its end";
        a->State(name)->speed = 1;
    }
    EXPECT_EQ(ended.size(), 5u);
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
    Frames(8);
    EXPECT_THAT(Calls(), ElementsAre("Lock@" + std::to_string(f + 1), "Burst 2@" + std::to_string(f + 4),
                                     "Burst 3@" + std::to_string(f + 8)));

    Calls().clear();
    a->State("Spark")->speed = -1;
    a->Play("Spark");
    Frames(8);
    EXPECT_THAT(Calls(), ElementsAre("Burst 3@" + std::to_string(f + 9), "Burst 2@" + std::to_string(f + 12),
                                     "Lock@" + std::to_string(f + 16)))
        << "backwards, latest first";

    Calls().clear();
    a->Play("Loop");
    Frames(24);
    EXPECT_EQ(Calls().size(), 3u) << "once per loop";
    EXPECT_TRUE(a->IsPlaying("Loop"));

    LogCapture errors(LogType::Error);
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
    animator->states = {
        {"Idle", 1.0f, 1, true, {}, {{"Poked", false, {{"poke", AnimatorConditionMode::If, 0}}},
                                     {"Open", false, {{"open", AnimatorConditionMode::If, 0}, {"idleAnimID", AnimatorConditionMode::Equals, 3}}}}},
        {"Poked", 0.25f, 1, false, {{0.125f, "Burst", 5}}, {{"Idle", true, {}}}},
        {"Open", 0.5f, 1, false, {}, {}},
    };
    animator->stateEntered.Add([&](const std::string& s) { entered.push_back(s + "@" + std::to_string(Time::frameCount)); });
    animator->SetEnabled(false);
    animator->SetEnabled(true);  // enabling enters the default state
    int f = int(Time::frameCount);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->GetInteger("idleAnimID"), 2);
    EXPECT_EQ(animator->ClipLength("Poked"), 0.25f);
    EXPECT_EQ(animator->ClipLength("Run"), 0.0f);

    animator->SetTrigger("poke");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Poked"));
    Frames(8);  // plays through, then goes back by its exit time
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_THAT(Calls(), ElementsAre("Burst 5@" + std::to_string(f + 5)));
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Idle")) << "the trigger was used up";

    animator->SetBool("open", true);
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Idle")) << "both conditions must hold";
    animator->SetInteger("idleAnimID", 3);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Open"));
    Frames(16);
    EXPECT_EQ(animator->NormalizedTime(), 1.0f);
    EXPECT_EQ(animator->StateTime(), 0.5f);

    LogCapture warnings(LogType::Warning);
    animator->SetInteger("missing", 1);
    animator->SetBool("idleAnimID", true);  // the wrong type
    animator->Play("Nowhere");
    EXPECT_EQ(warnings.lines.size(), 3u);
    EXPECT_TRUE(animator->IsInState("Open"));

    animator->Rebind();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->GetInteger("idleAnimID"), 2);
    EXPECT_FALSE(animator->GetBool("open"));
    animator->Play("Poked");
    EXPECT_EQ(entered.size(), 6u);
    EXPECT_EQ(entered.front(), "Idle@" + std::to_string(f));
    EXPECT_EQ(entered.back(), "Poked@" + std::to_string(f + 30));
}

TEST_F(AnimationTest, ADisabledAnimatorHoldsAndStartsAfreshWhenEnabled) {
    auto* animator = object->AddComponent<Animator>();
    animator->states = {{"Glow", 1.0f, 1, true, {}, {}}};
    animator->Rebind();
    Frames(8);
    EXPECT_EQ(animator->StateTime(), 0.25f);
    animator->SetEnabled(false);
    Frames(8);
    EXPECT_EQ(animator->StateTime(), 0.25f);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->StateTime(), 0.0f) << "enabling enters the default state afresh";
}

TEST_F(AnimationTest, SkeletonGraphicFreezesRunsAndReinitialisesFromItsData) {
    auto* chest = object->AddComponent<SkeletonGraphic>();
    chest->startingAnimation = "open";
    chest->freeze = true;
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
    Frames(8);
    EXPECT_EQ(chest->color, Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace EngineTest
