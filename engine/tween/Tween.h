#pragma once
// The tween library: values that move towards a target over game time, ticked once per
// frame in the frame's tween step (after routines, before LateUpdates).
//
//   Engine::Tween t = Engine::Tweens::LocalMove(transform, {0, 1, 0}, 0.5f)
//                         .SetEase(Engine::Ease::InOutSine)
//                         .OnComplete([] { ... });
//   t.Kill();                    // stops where it is; Kill(true) jumps to the end first
//
// A tween's clock starts in the frame it is made: it first advances in the next frame's
// tween step, so a 0.5 s tween made at game time T shows its end value at T + 0.5.
// Start values are read when the tween starts (after its delay). Tweens on the same
// property all apply, oldest first, so the newest wins. A tween on an engine object ends
// silently once that object is destroyed. Callbacks run guarded.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace Engine {

class Object;

namespace detail {
struct TweenCore;
struct SequenceCore;
}  // namespace detail

enum class LoopType : std::uint8_t {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop runs backwards (plain tweens only; sequences restart)
};

// A handle to a tween, or none. Copies refer to the same tween; a handle to a finished or
// killed tween stays harmless (every call on it does nothing).
class Tween {
public:
    Tween() = default;

    explicit operator bool() const { return _core != nullptr; }
    // Not yet finished and not killed (a tween waiting for its delay is playing).
    bool IsPlaying() const;
    // Ends the tween. Without `complete` it stays where it is and its on-complete does not
    // run; with it, the end value is set and on-complete runs. On-kill runs either way.
    void Kill(bool complete = false);

    // Settings; give them before the tween first advances (delay and loops before it goes
    // into a sequence).
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // -1: loop for ever. Inside a sequence a tween runs one loop of an endless setting.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Kill-by-target finds the tween under this key (the factories set their object).
    Tween& SetTarget(const void* target);
    // Also ends the tween silently when this object is destroyed.
    Tween& SetLink(const Object* object);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // One loop's length, without the delay.
    float Duration() const;
    // Seconds since the tween started running (its delay included).
    float Elapsed() const;

    bool operator==(const Tween& other) const { return _core == other._core; }

    // Wraps a tween of the library (the factories make them).
    explicit Tween(std::shared_ptr<detail::TweenCore> core);
    detail::TweenCore* Core() const { return _core.get(); }

protected:
    std::shared_ptr<detail::TweenCore> _core;
    friend class Sequence;
};

// Tweens and callbacks laid out on one timeline. A tween put into a sequence is driven by it
// alone; it starts (and reads its start value) when the sequence reaches it.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of everything so far.
    Sequence& Append(Tween tween);
    // At the start of the last thing appended, joined or inserted.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { return Self(Tween::SetLoops(loops, type)); }
    Sequence& SetTarget(const void* target) { return Self(Tween::SetTarget(target)); }
    Sequence& SetLink(const Object* object) { return Self(Tween::SetLink(object)); }
    Sequence& OnStart(std::function<void()> c) { return Self(Tween::OnStart(std::move(c))); }
    Sequence& OnUpdate(std::function<void()> c) { return Self(Tween::OnUpdate(std::move(c))); }
    Sequence& OnComplete(std::function<void()> c) { return Self(Tween::OnComplete(std::move(c))); }
    Sequence& OnKill(std::function<void()> c) { return Self(Tween::OnKill(std::move(c))); }

    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

private:
    Sequence& Self(Tween&) { return *this; }
    detail::SequenceCore* SequenceCore() const;
    void Add(double at, Tween tween, std::function<void()> callback);
};

namespace Tweens {

// A value from `from` to `to`; `onStep` gets the value of every step (the last is `to`).
Tween Float(float from, float to, float duration, std::function<void(float)> onStep);
// Steps are rounded to the nearest whole number, halves to even.
Tween Int(int from, int to, float duration, std::function<void(int)> onStep);
// Does nothing for `duration` seconds: a timer that can carry callbacks.
Tween Wait(float duration);
Sequence NewSequence();

// Kills every tween (and sequence) whose target is `target`. Returns how many.
int Kill(const void* target, bool complete = false);
bool IsTweening(const void* target);
// Tweens the tween step drives (not those inside sequences).
int ActiveCount();
// Advances every tween by `deltaTime` seconds; the frame loop calls this with the game delta.
void Tick(float deltaTime);
// Drops every tween without callbacks (engine reset).
void Reset();

}  // namespace Tweens

}  // namespace Engine
