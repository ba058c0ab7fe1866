/*
 * Drives the tween engine frame by frame and checks the values, callbacks and handle states it
 * leaves behind. A test makes tweens or sequences, advances time with Frames and compares with
 * numbers worked out from the frame length, where 8 frames are a quarter of a second and 32 a
 * whole one. Callbacks note the frame they ran in, so one log shows both order and timing. The
 * ease curves are checked separately as plain functions of progress, without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using namespace Engine;

// Frames of 1/32 s: every time and progress below is exact in binary.
class TweenTest : public EngineFixture {
protected:
    // The base set-up comes first, then the frame length, so that the frame run here already has
    // the fixed length.
    void SetUp() override {
        EngineFixture::SetUp();
        Runtime::SetFixedDelta(1.0f / 32.0f);
        // This is the one frame that Note subtracts, so a callback in the eighth frame of the test
        // body is logged with @8.
        Frames(1);
        object = GameObject::Create("Moved")->transform();
    }
    // "<what>@<frames since the test began>"
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount - 1)); }

    Transform* object = nullptr;
    std::vector<std::string> log;
};

// The duration of 0.5 s is 16 frames: after 15 neither tween has arrived, and the next one ends
// both. The values 0.1 and 0.7 are not exact in binary, so an end value computed by interpolation
// could miss 0.7; the exact comparison demands the given value itself.
TEST_F(TweenTest, ReachesItsEndValueExactlyAtItsDuration) {
    std::vector<float> values;
    double began = Time::time;
    Tweens::Float(0.1f, 0.7f, 0.5f, [&](float v) { values.push_back(v); }).SetEase(Ease::InOutSine);
    Tween move = Tweens::LocalMoveY(object, 0.7f, 0.5f);
    Frames(15);
    EXPECT_NE(values.back(), 0.7f);
    EXPECT_NE(object->localPosition().y, 0.7f);
    EXPECT_TRUE(move.IsPlaying());
    Frames(1);
    EXPECT_EQ(Time::time - began, 0.5);
    EXPECT_EQ(values.back(), 0.7f) << "exactly the end value, not a rounding of it";
    EXPECT_EQ(object->localPosition().y, 0.7f);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(values.size(), 16u) << "one step per frame, from the frame after it was made";
    // Frames after the end show that a finished tween no longer calls its setter.
    Frames(3);
    EXPECT_EQ(values.size(), 16u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Ease, CurvesAndTheirEnds) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The values can be worked out by hand. InOutQuad at 0.25 is 2 * 0.25² = 0.125, and at 0.75 it
    // is 1 - 2 * 0.25² = 0.875. OutBounce at 0.2 is still in its first arc, 7.5625 * 0.2² =
    // 0.3025.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.25f, 0.0625f},     {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutSine, 0.5f, 0.70711f},    {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.14645f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.2f, 0.3025f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << int(c.ease) << " at " << c.t;
        // Mid-curve values have a tolerance, but the ends must be exact, because tweens rely on
        // landing on their end value. Progress past 1 stays at 1.
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f) << int(c.ease);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f) << int(c.ease);
        EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f) << int(c.ease);
    }
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
}

// Progress is 8/32 = 0.25, and OutQuad turns it into 1 - 0.75² = 0.4375. A linear tween would show
// 0.25.
TEST_F(TweenTest, UsesTheDefaultEaseUnlessToldOtherwise) {
    float v = -1;
    Tweens::Float(0, 1, 1.0f, [&](float x) { v = x; });
    Frames(8);  // a quarter
    EXPECT_EQ(v, 0.4375f);
}

// Both tweens are stopped a quarter of the way through. The plain kill leaves the linear one at 10
// * 0.25 = 2.5 and calls its kill callback without the completion one; the completing kill moves
// the other to 10 and does report completion.
TEST_F(TweenTest, KillLeavesTheValueAndCompleteKillJumpsToTheEnd) {
    Tween stay = Tweens::LocalMoveX(object, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { Note("complete"); }).OnKill([&] { Note("kill"); });
    Transform* other = GameObject::Create("Other")->transform();
    Tween jump = Tweens::LocalMoveX(other, 10, 1.0f).OnComplete([&] { Note("jump complete"); });
    Frames(8);
    stay.Kill();
    jump.Kill(true);
    EXPECT_EQ(object->localPosition().x, 2.5f);
    EXPECT_EQ(other->localPosition().x, 10.0f);
    // Runs well past the point where both would have ended, to show that neither writes nor calls
    // back again.
    Frames(40);
    EXPECT_EQ(object->localPosition().x, 2.5f);
    EXPECT_THAT(log, ElementsAre("kill@8", "jump complete@8"));
    EXPECT_FALSE(stay.IsPlaying());
    stay.Kill(true);  // a finished handle is harmless
    EXPECT_EQ(object->localPosition().x, 2.5f);
    // A default-made handle belongs to no tween, and killing it has to be accepted too.
    Tween().Kill();
}

// A completing kill has to play out what is left of a sequence, not just set the last value. For a
// tween without an end it finishes the current loop instead.
TEST_F(TweenTest, CompletingAKillFinishesASequenceInOrderAndAnEndlessTweensLoop) {
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::LocalMoveX(object, 4, 0.5f))
                     .AppendCallback([&] { Note("between"); })
                     .Append(Tweens::LocalScale(object, 2.0f, 0.5f).OnComplete([&] { Note("scaled"); }))
                     .OnComplete([&] { Note("done"); })
                     .OnKill([&] { Note("killed"); });
    // Four frames are a quarter of the first move. The callback, the scale and both end callbacks
    // still lie ahead, so they all run inside the Kill call and carry the same frame number.
    Frames(4);
    s.Kill(true);
    EXPECT_EQ(object->localPosition().x, 4.0f);
    EXPECT_EQ(object->localScale(), Vector3(2, 2, 2));
    EXPECT_THAT(log, ElementsAre("between@4", "scaled@4", "done@4", "killed@4"));
    // The sequence is already over, so a second completing kill must not repeat the callbacks.
    s.Kill(true);
    EXPECT_EQ(log.size(), 4u);

    float v = -1;
    Tween endless = Tweens::Float(0, 1, 0.25f, [&](float x) { v = x; }).SetLoops(-1, LoopType::Yoyo);
    // A loop takes 8 frames, so frame 12 is halfway through the second one. With Yoyo that loop
    // runs from 1 back to 0, and completing it gives 0 rather than 1.
    Frames(12);  // in its second loop, running back
    endless.Kill(true);
    EXPECT_EQ(v, 0.0f) << "the loop it was in ends where that loop ends";
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The start value is read from the object as the first tween left it. Sixteen of 32 frames stop
// that one at 5, and half of the way from 5 to 0 is 2.5; starting from the first tween's target of
// 10 would give 5.
TEST_F(TweenTest, ASecondTweenOnTheSameTargetAfterAKillTakesOver) {
    Tween first = Tweens::LocalMoveX(object, 10, 1.0f).SetEase(Ease::Linear);
    Frames(16);
    first.Kill();
    ASSERT_EQ(object->localPosition().x, 5.0f);
    Tween second = Tweens::LocalMoveX(object, 0, 0.5f).SetEase(Ease::Linear);
    Frames(8);
    EXPECT_EQ(object->localPosition().x, 2.5f) << "from where the first stopped";
    Frames(8);
    EXPECT_EQ(object->localPosition().x, 0.0f);
    Frames(8);
    EXPECT_EQ(object->localPosition().x, 0.0f);
}

// Both setters write the same variable, and the older tween runs first in a frame, so the newer
// write stays. At frame 12 the second tween ends on 7 and hides the first one's value. Once it is
// gone, the first shows again and ends on 100 at frame 32.
TEST_F(TweenTest, BothTweensApplyAndTheNewestWins) {
    float shown = -1;
    Tweens::Float(0, 100, 1.0f, [&](float v) { shown = v; });
    Frames(4);
    Tweens::Float(0, 7, 0.25f, [&](float v) { shown = v; });
    Frames(8);
    EXPECT_EQ(shown, 7.0f);
    Frames(30);
    EXPECT_EQ(shown, 100.0f) << "the older one ends last here";
}

// Callbacks take no time and the joined move starts together with the scale. The scale therefore
// covers frames 8 to 16 and the move frames 8 to 12.
TEST_F(TweenTest, SequenceRunsIntervalsCallbacksAndTweensInOrder) {
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { Note("first"); })
        .AppendInterval(0.25f)
        .AppendCallback([&] { Note("after interval"); })
        .Append(Tweens::LocalScale(object, 2.0f, 0.25f).SetEase(Ease::Linear).OnStart([&] { Note("scale start"); }).OnComplete([&] {
            Note("scale done");
        }))
        .Join(Tweens::LocalMoveY(object, 1, 0.125f).OnComplete([&] { Note("joined done"); }))
        .AppendCallback([&] { Note("last"); })
        .OnComplete([&] { Note("sequence done"); });
    // The interval and the scale add up to 0.25 + 0.25; the joined move is shorter than the scale
    // and adds nothing.
    EXPECT_EQ(s.Duration(), 0.5f);
    Frames(8);
    EXPECT_EQ(object->localScale().x, 1.0f) << "the scale starts when the sequence reaches it";
    // Halfway through the scale's 8 frames, so 1 to 2 has reached 1.5.
    Frames(4);
    EXPECT_EQ(object->localScale().x, 1.5f);
    Frames(20);
    EXPECT_EQ(object->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(object->localPosition().y, 1.0f);
    // Entries that share a frame follow the order of the steps, with the sequence's own completion
    // last. The opening callback carries @1 because a sequence first runs in the frame after it
    // was made.
    EXPECT_THAT(log, ElementsAre("first@1", "after interval@8", "scale start@8", "joined done@12", "scale done@16", "last@16",
                                 "sequence done@16"));
}

// One loop is 16 frames, 8 up and 8 down. The second step reads its start when it is reached and
// so begins at 1.25, not at 1. Later loops reuse the starts recorded in the first one.
TEST_F(TweenTest, SequenceStepsReadTheirStartWhenReachedAndLoopFromTheirFirstStarts) {
    // The pulse of a drag-path tile: 1 -> 1.2 -> 0.8, for ever.
    Sequence pulse = Tweens::NewSequence()
                         .Append(Tweens::LocalScale(object, 1.25f, 0.25f).SetEase(Ease::Linear))
                         .Append(Tweens::LocalScale(object, 0.75f, 0.25f).SetEase(Ease::Linear))
                         .SetLoops(-1);
    Frames(8);
    EXPECT_EQ(object->localScale().x, 1.25f);
    Frames(4);
    EXPECT_EQ(object->localScale().x, 1.0f) << "halfway from 1.25 down to 0.75";
    // Four frames finish the way down to 0.75 and four more lead into the second loop. If that
    // loop began from 0.75, the value here would be 1 instead of 1.125.
    Frames(4 + 4);
    EXPECT_EQ(object->localScale().x, 1.125f) << "second loop, halfway from 1 up to 1.25";
    // Another 320 frames are twenty full loops, after which it must still be playing.
    Frames(32 * 10);
    EXPECT_TRUE(pulse.IsPlaying());
    pulse.Kill();
    EXPECT_FALSE(pulse.IsPlaying());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The delay takes 8 frames and so does each of the two loops, which ends the tween at frame 24.
// The second loop follows the first at once, without waiting for the delay again.
TEST_F(TweenTest, DelayLoopsYoyoAndInsert) {
    std::vector<float> values;
    Tweens::Float(0, 1, 0.25f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear).SetDelay(0.25f).SetLoops(2, LoopType::Yoyo);
    Frames(7);
    EXPECT_TRUE(values.empty()) << "nothing during the delay";
    Frames(1);
    EXPECT_THAT(values, ElementsAre(0.0f)) << "starts as the delay ends";
    Frames(4);
    EXPECT_EQ(values.back(), 0.5f);
    Frames(4);
    EXPECT_EQ(values.back(), 1.0f);
    Frames(4);
    EXPECT_EQ(values.back(), 0.5f) << "the second loop runs back";
    Frames(4);
    EXPECT_EQ(values.back(), 0.0f);
    std::size_t n = values.size();
    Frames(10);
    EXPECT_EQ(values.size(), n);

    // Prepending pushes the inserted move from 0.25 s to 0.5 s, so the sequence ends at 0.75 s. At
    // frame 20 the move has run 4 of its 8 frames and z is 2.
    Sequence s = Tweens::NewSequence().Insert(0.25f, Tweens::LocalMoveZ(object, 4, 0.25f).SetEase(Ease::Linear)).PrependInterval(0.25f);
    EXPECT_EQ(s.Duration(), 0.75f);
    Frames(16 + 4);
    EXPECT_EQ(object->localPosition().z, 2.0f);
}

TEST_F(TweenTest, KillByTargetEndsTheTargetsTweensAndSequences) {
    Transform* other = GameObject::Create("Other")->transform();
    Tweens::LocalMove(object, {1, 1, 1}, 1.0f);
    Tweens::LocalScale(object, 3.0f, 1.0f).OnComplete([&] { Note("scale complete"); });
    Sequence shake = Tweens::NewSequence().Append(Tweens::LocalRotate(object, {0, 0, -30}, 0.1f)).Append(Tweens::LocalRotate(object, {0, 0, 20}, 0.1f));
    Tween keep = Tweens::LocalMove(other, {1, 1, 1}, 1.0f);
    Frames(2);
    EXPECT_TRUE(Tweens::IsTweening(object));
    // The result counts the move, the scale and the sequence; the sequence counts once although it
    // holds two rotations.
    EXPECT_EQ(Tweens::Kill(object), 3);
    EXPECT_FALSE(Tweens::IsTweening(object));
    EXPECT_FALSE(shake.IsPlaying());
    EXPECT_TRUE(keep.IsPlaying());
    // The position is wherever two frames have brought it. The kill must freeze it there while the
    // other object's tween runs on to its end.
    Vector3 left = object->localPosition();
    Frames(40);
    EXPECT_EQ(object->localPosition(), left);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(other->localPosition(), Vector3(1, 1, 1));

    Tweens::LocalScale(object, 3.0f, 1.0f).OnComplete([&] { Note("scale complete"); });
    // No frame has passed since this tween was made, yet completing it still sets the full scale
    // and reports completion. The log shows @42 because 2 + 40 frames ran earlier.
    EXPECT_EQ(Tweens::Kill(object, true), 1);
    EXPECT_EQ(object->localScale(), Vector3(3, 3, 3));
    EXPECT_THAT(log, ElementsAre("scale complete@42"));
}

// Covers a target that is the transform itself and one that is another component of the same
// object. The fade has not been reached after two frames, so the sequence has to end although that
// step never started.
TEST_F(TweenTest, ATweenEndsSilentlyWhenItsObjectIsDestroyed) {
    Tween move = Tweens::LocalMove(object, {5, 0, 0}, 1.0f).OnComplete([&] { Note("complete"); });
    Sequence s = Tweens::NewSequence().AppendInterval(0.1f).Append(Tweens::Fade(object->gameObject()->AddComponent<CanvasGroup>(), 0, 1.0f));
    Frames(2);
    DestroyImmediate(object->gameObject());
    Frames(40);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The start callback runs after the start values are read and before the first step writes:
// a target it destroys is never written to.
TEST_F(TweenTest, AStartCallbackThatDestroysTheTargetEndsTheTweenSilently) {
    struct Case {
        const char* what;
        // Builds the tween around the given destroying callback and returns the handle that the
        // loop below watches.
        std::function<Tween(Transform*, std::function<void()>)> make;
    };
    const Case cases[] = {
        {"tween", [](Transform* t, std::function<void()> destroy) { return Tweens::LocalMove(t, {5, 0, 0}, 1.0f).OnStart(destroy); }},
        {"delayed tween",
         [](Transform* t, std::function<void()> destroy) { return Tweens::LocalScale(t, 2.0f, 1.0f).SetDelay(0.25f).OnStart(destroy); }},
        {"tween in a sequence",
         [](Transform* t, std::function<void()> destroy) {
             // The handle returned is that of the inner move, not the sequence, so this case
             // checks that a step reports its end as well. The check on the active count covers
             // the sequence around it.
             Tween move = Tweens::Move(t, {0, 3, 0}, 1.0f).OnStart(destroy);
             Tweens::NewSequence().AppendInterval(0.25f).Append(move);
             return move;
         }},
        {"sequence linked to the target",
         [](Transform* t, std::function<void()> destroy) {
             // Here the start callback belongs to the sequence, which has no target of its own;
             // the link names the object whose destruction ends it.
             return Tween(Tweens::NewSequence().Append(Tweens::LocalMove(t, {1, 0, 0}, 1.0f)).SetLink(t->gameObject()).OnStart(destroy));
         }},
    };
    for (const Case& c : cases) {
        log.clear();
        Transform* target = GameObject::Create(c.what)->transform();
        Tween tween = c.make(target, [target] { DestroyImmediate(target->gameObject()); });
        // Added after creation, but before any frame runs. It must stay silent, because the tween
        // is cut off rather than finished.
        tween.OnComplete([&] { Note("complete"); });
        // Enough frames to pass the longest delay of 0.25 s and the second that the tween itself
        // would have taken.
        Frames(40);
        EXPECT_FALSE(tween.IsPlaying()) << c.what;
        EXPECT_TRUE(log.empty()) << c.what;
        EXPECT_EQ(Tweens::ActiveCount(), 0) << c.what;
    }
}

TEST_F(TweenTest, RotationTakesTheShortWayAndAZeroShakeIsAPureWait) {
    // From 350 to 10 degrees the short way is 20 degrees through 0, so the halfway point has no
    // rotation at all. Interpolating the plain numbers would pass 180 instead.
    object->SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(object, {0, 10, 0}, 0.5f).SetEase(Ease::Linear);
    Frames(8);
    EXPECT_NEAR(Quaternion::Angle(object->localRotation(), Quaternion::Identity()), 0.0f, 0.05f) << "through 0, not 180";
    Frames(8);
    EXPECT_NEAR(object->localEulerAngles().y, 10.0f, 1e-3f);

    Quaternion before = object->localRotation();
    Vector3 where = object->localPosition();
    // With zero strength nothing moves, but the full second still has to pass. It begins at frame
    // 16, so completion is due at frame 16 + 32 = 48, and not one frame earlier.
    Tweens::ShakeRotation(object, 1.0f, Vector3::Zero(), 0, 0, true).OnComplete([&] { Note("shaken"); });
    Frames(31);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_THAT(log, ElementsAre("shaken@48"));
    EXPECT_EQ(object->localRotation(), before);
    EXPECT_EQ(object->localPosition(), where);

    Tweens::ShakeRotation(object, 0.5f, {0, 0, 20}, 4);
    // Three of 16 frames are enough to see a real deflection. The remaining 13 end the shake,
    // which must restore the rotation exactly and not merely come close to it.
    Frames(3);
    EXPECT_GT(Quaternion::Angle(object->localRotation(), before), 1.0f);
    Frames(13);
    EXPECT_EQ(object->localRotation(), before) << "a shake puts the rotation back";
}

TEST_F(TweenTest, IntegersRoundHalvesToEvenAndSnappingMovesUseWholeUnits) {
    std::vector<int> ints;
    Tweens::Int(0, 3, 1.0f, [&](int v) { ints.push_back(v); }).SetEase(Ease::Linear);
    Frames(16);
    EXPECT_EQ(ints.back(), 2) << "1.5 rounds to 2";
    Frames(16);
    EXPECT_EQ(ints.back(), 3);

    // Snapping rounds the position that is written, while progress runs on smoothly: 3 * 0.25 =
    // 0.75 gives 1, and 3 * 0.5 = 1.5 gives 2.
    Tweens::Move(object, {3, 0, 0}, 1.0f, true).SetEase(Ease::Linear);
    Frames(8);
    EXPECT_EQ(object->position().x, 1.0f) << "0.75 snaps to 1";
    Frames(8);
    EXPECT_EQ(object->position().x, 2.0f) << "1.5 snaps to 2";
    // The snapping move is still running and would write 2 in the checked frame, but the newer
    // move writes after it. That one starts at 2, and a quarter of the way to 4 is 2.5.
    Tweens::Move(object, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(8);
    EXPECT_EQ(object->position().x, 2.5f) << "no snapping: smooth";
}

// All the tweens last 8 frames, so the final values can be compared exactly, whatever the default
// ease does in between.
TEST_F(TweenTest, UiTargetsReachTheirValues) {
    auto* go = GameObject::Create("Panel");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* image = go->AddComponent<Image>();
    auto* rect = go->AddComponent<RectTransform>();
    rect->sizeDelta = {100, 40};
    rect->pivot = {0.5f, 0.5f};
    Tweens::Fade(group, 0.0f, 0.25f);
    Tweens::Tint(image, Color(1, 0, 0, 0.5f), 0.25f);
    Tweens::OffsetMin(rect, {-50, 30}, 0.25f);
    auto* moved = GameObject::Create("Label", go->transform())->AddComponent<RectTransform>();
    Tweens::AnchorPosX(moved, 12, 0.25f);
    // Read before any frame runs, so that the check below can show that the upper edge has not
    // followed the lower corner.
    Vector2 max = Tweens::GetOffsetMax(*rect);
    Frames(8);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(image->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(Tweens::GetOffsetMin(*rect), Vector2(-50, 30));
    EXPECT_EQ(Tweens::GetOffsetMax(*rect).y, max.y) << "moving one corner keeps the other";
    EXPECT_EQ(moved->anchoredPosition.x, 12.0f);
}

// The wait and the float both end in the fourth frame, and the wait was made first. Its exception
// must neither stop the float from reaching 1 in that same frame nor be logged more than once.
TEST_F(TweenTest, AFaultInACallbackIsLoggedAndTheRestGoOn) {
    LogCapture exceptions;
    float v = 0;
    Tweens::Wait(0.125f).OnComplete([] { throw std::runtime_error("tween fault"); });
    Tweens::Float(0, 1, 0.125f, [&](float x) { v = x; });
    Frames(4);
    EXPECT_EQ(v, 1.0f);
    ASSERT_EQ(exceptions.lines.size(), 1u);
    EXPECT_NE(exceptions.lines[0].find("tween fault"), std::string::npos);
}

// The inner tween is made at frame 8, while tweens are being stepped. It takes no step in that
// frame, which is why the list is still empty. Its 8 steps fall in frames 9 to 16, so the chained
// tween loses no time and gains none.
TEST_F(TweenTest, TweensMadeInsideCallbacksStartTheirClockInThatFrame) {
    std::vector<float> values;
    Tweens::Wait(0.25f).OnComplete([&] {
        Note("chain");
        Tweens::Float(0, 1, 0.25f, [&](float x) { values.push_back(x); }).SetEase(Ease::Linear);
    });
    Frames(8);
    EXPECT_TRUE(values.empty());
    Frames(8);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(values.size(), 8u);
    EXPECT_THAT(log, ElementsAre("chain@8"));
}

}  // namespace
}  // namespace EngineTest
