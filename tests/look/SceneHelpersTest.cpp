// The scene helpers: custom animations (timing, delay, reverse), the water flow, the particle
// handler's start delay and loop, particle switches by animation event, and the rope.
#include <memory>
#include <vector>

#include "engine/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "look/scene/AnimationEventParticleSystems.h"
#include "look/scene/AssetCustomAnimationBase.h"
#include "look/scene/AssetCustomAnimationWater.h"
#include "look/scene/ParticleSystemHandler.h"
#include "look/scene/RopeHandler.h"
#include "tests/look/LookTestSupport.h"

namespace LookTest {
namespace {

// Notes each value OnUpdate receives, with the frame it came in.
class RecordingAnimation : public Game::Look::AssetCustomAnimationBase {
public:
    // One OnUpdate call: the frame counter at that moment and the value passed in, so a test can
    // check both when a value came and how large it was.
    struct Step {
        std::int64_t frame;
        float t;
    };
    // Holds the values in call order, including those an instant state sends outside a run. Tests
    // clear it to look at one run alone.
    std::vector<Step> steps;
    // Counts PrePlayInit calls; it rises as soon as a play is asked for, before the first
    // OnUpdate.
    int preparations = 0;
    void OnUpdate(float t) override { steps.push_back({Engine::Time::frameCount, t}); }
    void PrePlayInit() override { ++preparations; }
};

class HelpersTest : public LookFixture {
protected:
    // The base set-up has to come first because it resets the runtime and makes the scene; the
    // step is changed after that reset.
    void SetUp() override {
        LookFixture::SetUp();
        // A step that sums exactly, so the run's last value lands on 1 itself.
        Engine::Runtime::SetFixedDelta(0.125f);
        // One frame passes at the new step before a test makes any object.
        Frames(1);
    }
};

// Delay counts in units of Duration, not in seconds: 0.5 with a Duration of 2 s makes t start at
// -0.5 and reach 0 after 1 s. A frame adds 0.125 / 2 = 1/16, so -0.5 to 1 takes 24 steps and gives
// 25 values; the closing 1 makes 26.
TEST_F(HelpersTest, ADelayedRunStartsBelowZeroReachesOneAtItsEndAndGetsExactlyOneOnceMore) {
    auto* animation = Make("Anim")->AddComponent<RecordingAnimation>();
    animation->Duration = 2.0f;
    animation->Delay = 0.5f;
    const std::int64_t played = Engine::Time::frameCount;
    animation->PlayForward();
    EXPECT_EQ(animation->preparations, 1);
    EXPECT_TRUE(animation->steps.empty()) << "the run waits a frame first";
    // The run needs 26 frames; the rest prove that nothing more arrives once it has ended.
    Frames(40);
    const auto& s = animation->steps;
    ASSERT_EQ(s.size(), 26u);  // -0.5 .. 1 in steps of 1/16, then 1 once more
    EXPECT_EQ(s.front().frame, played + 1);
    EXPECT_FLOAT_EQ(s.front().t, -0.5f);
    EXPECT_FLOAT_EQ(s[8].t, 0.0f) << "0 after one second";
    EXPECT_EQ(s[8].frame - s.front().frame, 8);
    EXPECT_FLOAT_EQ(s[24].t, 1.0f) << "1 after three seconds";
    EXPECT_EQ(s[24].frame - s.front().frame, 24);
    // Compared exactly, unlike the values before it: the closing call must pass 1 itself and not a
    // sum that comes near it.
    EXPECT_EQ(s[25].t, 1.0f);
    EXPECT_EQ(s[25].frame, s[24].frame + 1);
    EXPECT_EQ(animation->PlayDirection, 1);
}

// With a Duration of 0.5 a frame adds 0.25, so t runs 0, 0.25, 0.5, 0.75, 1 and then 1 again: six
// values. In reverse they arrive as 1, 0.75, 0.5, 0.25, 0, 0, while OneDirectionCurve passes them
// unturned. PlayDirection is -1 in both cases.
TEST_F(HelpersTest, AReverseRunPassesOneMinusTUnlessTheCurveRunsOneWay) {
    struct Case {
        bool oneDirection;
        float first, last;
    } cases[] = {{false, 1.0f, 0.0f}, {true, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oneDirection);
        auto* animation = Make("Anim")->AddComponent<RecordingAnimation>();
        animation->Duration = 0.5f;
        animation->OneDirectionCurve = c.oneDirection;
        animation->PlayReverse();
        Frames(10);
        ASSERT_EQ(animation->steps.size(), 6u);
        EXPECT_FLOAT_EQ(animation->steps.front().t, c.first);
        // The second value tells the direction of travel, which the end points alone would not
        // show.
        EXPECT_FLOAT_EQ(animation->steps[1].t, c.oneDirection ? 0.25f : 0.75f);
        EXPECT_EQ(animation->steps.back().t, c.last);
        EXPECT_EQ(animation->PlayDirection, -1);
    }
}

TEST_F(HelpersTest, ANewPlayCancelsTheRunningOneAndInstantStatesDoNot) {
    auto* animation = Make("Anim")->AddComponent<RecordingAnimation>();
    animation->Duration = 1.0f;
    animation->PlayForward();
    // The forward run has sent 0, 0.125 and 0.25 by now, so it is well short of its end when the
    // reverse play comes.
    Frames(3);
    animation->steps.clear();
    animation->PlayReverse();
    Frames(12);
    ASSERT_FALSE(animation->steps.empty());
    EXPECT_FLOAT_EQ(animation->steps.front().t, 1.0f) << "the forward run ended, the reverse one began";
    EXPECT_EQ(animation->steps.back().t, 0.0f);
    // If the forward run were still alive, its rising values would be mixed in with the falling
    // ones and break this order. Equal neighbours are allowed because the last value comes twice.
    for (std::size_t k = 1; k < animation->steps.size(); ++k) EXPECT_LE(animation->steps[k].t, animation->steps[k - 1].t);

    animation->steps.clear();
    animation->PlayForward();
    Frames(2);
    // An instant state calls OnUpdate before it returns, so its value is the last one recorded
    // without a frame in between. The run had reached 0.125 and goes on to 0.25 in the next frame.
    animation->SetToStartState();
    EXPECT_EQ(animation->steps.back().t, 0.0f);
    Frames(1);
    EXPECT_GT(animation->steps.back().t, 0.0f) << "the run goes on after an instant state";
}

class WaterTest : public HelpersTest {
protected:
    // Builds a pool with a half-second run, a source material and two child renderers; two are
    // needed to show that they share one copy. Calling it again makes a separate pool with no copy
    // yet.
    Game::Look::AssetCustomAnimationWater* Water() {
        Engine::GameObject* pool = Make("Pool");
        auto* water = pool->AddComponent<Game::Look::AssetCustomAnimationWater>();
        water->IsPool = true;
        water->Duration = 0.5f;
        water->WaterMaterial = std::make_shared<Engine::Material>("Level/Water", "PoolWater");
        for (const char* name : {"SurfaceA", "SurfaceB"})
            water->Renderers.emplace_back(Make(name, pool)->AddComponent<Engine::MeshRenderer>());
        return water;
    }
    // "_FlowHandle" and "_FlowDirection" of the copy after each frame of a run.
    static std::vector<std::pair<float, float>> Run(Game::Look::AssetCustomAnimationWater& water, bool forward) {
        // Eight frames cover the six values of a half-second run and leave two over, so the last
        // entry shows the resting state. Frames in which the copy does not exist yet add no entry.
        if (forward) water.PlayForward();
        else water.PlayReverse();
        std::vector<std::pair<float, float>> seen;
        for (int i = 0; i < 8; ++i) {
            Frames(1);
            if (water.WaterMaterialInstace)
                seen.emplace_back(water.WaterMaterialInstace->GetFloat("_FlowHandle"), water.WaterMaterialInstace->GetFloat("_FlowDirection"));
        }
        return seen;
    }
};

// The flow is 1.25 - 1.5t when playing forward: 1.25 at t 0 and -0.25 at t 1. Reverse swaps the
// two ends but keeps "_FlowDirection" at -0.25. The sense is held in the water's own Direction,
// while the base class runs forward either way.
TEST_F(WaterTest, PoolWaterFlowsFromOneAndAQuarterDownAndBackUpInReverse) {
    struct Case {
        bool forward;
        float from, to, direction;
    } cases[] = {{true, 1.25f, -0.25f, -0.25f}, {false, -0.25f, 1.25f, -0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forward);
        auto* water = Water();
        const auto seen = Run(*water, c.forward);
        ASSERT_GE(seen.size(), 6u);
        EXPECT_FLOAT_EQ(seen.front().first, c.from);
        EXPECT_FLOAT_EQ(seen.back().first, c.to);
        for (const auto& [flow, direction] : seen) EXPECT_FLOAT_EQ(direction, c.direction);
        EXPECT_EQ(water->Direction, c.forward ? 1 : -1);
        EXPECT_EQ(water->PlayDirection, 1) << "both run forward";
    }
}

// The copy is the source's name plus "_Inst". A second run must reuse it, since a new one would
// leave the pointer held here different from what the renderers show. Reverting puts the source
// material back on both renderers.
TEST_F(WaterTest, TheRenderersShareOneCopyOfTheWaterMaterialMadeOnceAndCanGetTheOriginalBack) {
    auto* water = Water();
    Run(*water, true);
    auto copy = water->WaterMaterialInstace;
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, water->WaterMaterial);
    EXPECT_EQ(copy->name(), "PoolWater_Inst");
    EXPECT_FALSE(water->WaterMaterial->HasProperty("_FlowHandle")) << "the shared material is left alone";
    Run(*water, false);
    EXPECT_EQ(water->WaterMaterialInstace, copy);
    for (const auto& r : water->Renderers) EXPECT_EQ(r->sharedMaterial(), copy);
    water->RevertBackToSharedMaterial();
    for (const auto& r : water->Renderers) EXPECT_EQ(r->sharedMaterial(), water->WaterMaterial);
}

// An instant state makes the copy by itself, without a play. A new pool is built for each state,
// so the copy of the first cannot serve the second.
TEST_F(WaterTest, WaterSetToAStateBeforeItEverPlayedHasBothParametersAtZero) {
    for (bool end : {false, true}) {
        auto* water = Water();
        if (end) water->SetToEndState();
        else water->SetToStartState();
        ASSERT_NE(water->WaterMaterialInstace, nullptr);
        EXPECT_EQ(water->WaterMaterialInstace->GetFloat("_FlowHandle"), 0.0f);
        EXPECT_EQ(water->WaterMaterialInstace->GetFloat("_FlowDirection"), 0.0f);
    }
}

class ParticlesTest : public HelpersTest {
protected:
    // Short systems that end before the next play, so each play shows as a fresh start.
    Game::Look::ParticleSystemHandler* Handler(int systems = 2) {
        // The systems run for two frames and do not loop or start by themselves, so emission seen
        // in a test comes from the handler.
        Engine::GameObject* root = Make("Fx");
        auto* handler = root->AddComponent<Game::Look::ParticleSystemHandler>();
        for (int i = 0; i < systems; ++i) {
            auto* system = Make("System", root)->AddComponent<Engine::ParticleSystem>();
            system->playOnAwake = false;
            system->loop = false;
            system->duration = 0.25f;
            system->startLifetime = 0.25f;
            handler->ParticleSystemList.emplace_back(system);
        }
        handler->ParticleSystemList.emplace_back();  // a missing entry is skipped
        return handler;
    }
    // Not the opposite of NoneEmitting: with one system on and one off both return false, so a
    // partial start or stop fails either check.
    static bool AllEmitting(const Game::Look::ParticleSystemHandler& handler) {
        for (const auto& s : handler.ParticleSystemList)
            if (s && !s->isEmitting()) return false;
        return true;
    }
    static bool NoneEmitting(const Game::Look::ParticleSystemHandler& handler) {
        for (const auto& s : handler.ParticleSystemList)
            if (s && s->isEmitting()) return false;
        return true;
    }
};

// The 0.5 s wait takes four frames and the play follows in the fifth, which is why the checks come
// after 3, 4 and 5 frames.
TEST_F(ParticlesTest, AStartDelayHoldsThePlayAndOneMoreFrameAndAStopCancelsIt) {
    auto* handler = Handler();
    handler->StartDelay = 0.5f;
    handler->PlayParticles();
    Frames(3);
    EXPECT_TRUE(NoneEmitting(*handler));
    Frames(1);
    EXPECT_TRUE(NoneEmitting(*handler)) << "the 0.5 s are over; the play comes a frame later";
    Frames(1);
    EXPECT_TRUE(AllEmitting(*handler));

    // Lets the first play die out, so that emission seen later could only come from the second.
    Frames(10);
    handler->PlayParticles();
    Frames(2);
    // Two of the five frames have passed; the ten that follow would have shown a play that
    // survived the stop.
    handler->StopParticles();
    Frames(10);
    EXPECT_TRUE(NoneEmitting(*handler)) << "stopped during the wait: no play";
}

// LoopDelay is eight frames. Halfway, at four, the two-frame systems have finished, so emission at
// eight is a new play and not the old one going on.
TEST_F(ParticlesTest, ALoopPlaysAtOnceAndEverySecondUntilItIsClearedOrStopped) {
    auto* handler = Handler();
    handler->UseLoopParticles = true;
    handler->LoopDelay = 1.0f;
    handler->PlayParticlesLoop();
    EXPECT_TRUE(AllEmitting(*handler)) << "the first play is at once";
    for (int second = 1; second <= 3; ++second) {
        SCOPED_TRACE(second);
        Frames(4);
        EXPECT_TRUE(NoneEmitting(*handler));
        Frames(4);
        EXPECT_TRUE(AllEmitting(*handler)) << "played again after a second";
    }
    handler->UseLoopParticles = false;
    // Two full periods: a loop still running would have played again in the very frame that is
    // checked.
    Frames(16);
    EXPECT_TRUE(NoneEmitting(*handler));

    handler->UseLoopParticles = true;
    handler->PlayParticlesLoop();
    // UseLoopParticles stays true here, so it is the stop itself that must end the loop.
    handler->StopParticles();
    Frames(16);
    EXPECT_TRUE(NoneEmitting(*handler));
}

TEST_F(ParticlesTest, PlayOnAwakeStartsTheHandlerAndCanSwitchTheSystemsOwnOff) {
    Engine::GameObject* root = Make("Fx");
    // The object stays inactive while it is set up, so the handler's settings are in place when
    // activation wakes it.
    root->SetActive(false);
    auto* system = Make("System", root)->AddComponent<Engine::ParticleSystem>();
    auto* handler = root->AddComponent<Game::Look::ParticleSystemHandler>();
    handler->DisableParticlePlayOnAwake = true;
    handler->PlayOnAwake = true;
    handler->StartDelay = 0.25f;
    handler->ParticleSystemList.emplace_back(system);
    root->SetActive(true);
    EXPECT_FALSE(system->playOnAwake);
    // The start delay is two frames and the play comes one later: nothing after two frames,
    // playing after four.
    Frames(2);
    EXPECT_FALSE(system->isPlaying());
    Frames(2);
    EXPECT_TRUE(system->isPlaying());
}

TEST_F(ParticlesTest, AnimationEventsPlayStopOrClearTheirEntryAndIgnoreOthers) {
    Engine::GameObject* root = Make("Fx");
    root->SetActive(false);
    auto* system = root->AddComponent<Engine::ParticleSystem>();
    system->playOnAwake = false;
    root->SetActive(true);
    auto* events = root->AddComponent<Game::Look::AnimationEventParticleSystems>();
    // The number at the end of an entry is its action: 0 plays, 1 stops and keeps live particles,
    // -1 stops and clears. The pointer given to ProcessParticles is the index in this list.
    events->ParticleList = {{"Stop and clear", system, -1}, {"Play", system, 0}, {"Stop", system, 1}, {"None", {}, 0}};
    // -1 and 4 lie just outside the four entries, and 3 has no system; none of them may touch the
    // system or fail.
    for (int pointer : {-1, 4, 3}) events->ProcessParticles(pointer);
    EXPECT_FALSE(system->isPlaying());
    events->ProcessParticles(1);
    Frames(3);
    EXPECT_TRUE(system->isEmitting());
    EXPECT_GT(system->particleCount(), 0);
    events->ProcessParticles(2);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_GT(system->particleCount(), 0) << "a stop keeps the live particles";
    events->ProcessParticles(0);
    EXPECT_EQ(system->particleCount(), 0);
}

// InitRope limits RopeIteration to 2..10 and writes the result back: 1 becomes 2 and 20 becomes
// 10. With at least two points, the division by points - 1 below cannot be by zero.
TEST_F(HelpersTest, TheRopeHasTwoToTenPointsFromAToBLiftedByItsCurve) {
    struct Case {
        int iterations, points;
    } cases[] = {{1, 2}, {4, 4}, {20, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iterations);
        Engine::GameObject* root = Make("Rope");
        auto* rope = root->AddComponent<Game::Look::RopeHandler>();
        rope->LR = root->AddComponent<Engine::LineRenderer>();
        rope->Point_A = Make("A", root);
        rope->Point_B = Make("B", root);
        rope->Point_A->transform()->SetLocalPosition({0, 2, 0});
        rope->Point_B->transform()->SetLocalPosition({3, 2, 0});
        rope->HeightOffset = -1.0f;
        rope->RopeIteration = c.iterations;
        rope->InitRope();
        EXPECT_EQ(rope->RopeIteration, c.points);
        ASSERT_EQ(rope->LR->positionCount(), c.points);
        for (int k = 0; k < c.points; ++k) {
            // For four points t is 0, 1/3, 2/3 and 1, which puts x at 0, 1, 2 and 3. HeightOffset
            // scales the curve, so -1 takes its value away from the height of 2.
            const float t = static_cast<float>(k) / static_cast<float>(c.points - 1);
            const Engine::Vector3 p = rope->LR->GetPosition(k);
            EXPECT_FLOAT_EQ(p.x, 3.0f * t);
            EXPECT_FLOAT_EQ(p.y, 2.0f - rope->HeightCurve.Evaluate(t));
        }
        // The curve is 1 at its end, so the last point lies at 2 - 1 = 1, below Point_B.
        EXPECT_FLOAT_EQ(rope->LR->GetPosition(c.points - 1).y, 1.0f);
    }
}

}  // namespace
}  // namespace LookTest
