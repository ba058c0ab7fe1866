/*
 * Runs the tweens: their memory, the playback of single tweens and sequences, the handles used by
 * callers and the tick of each frame. A new core enters a shared list of roots, and Tick gives
 * each live root its new time through Goto, which works out loop and progress and applies them. A
 * tween added to a sequence is driven by the sequence's Render instead and leaves the list. Ended
 * tweens are only flagged while callbacks can run; a sweep after the loop releases them. The
 * shared state has no lock, so calls belong on one thread.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/tween/detail/TweenCore.h"

namespace Engine {
namespace detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // let the address sanitizer see every tween on its own
#else
constexpr bool kPooled = true;
#endif

// Size classes of 32 bytes; slabs are never given back (the pool is as large as the most
// tweens alive at once).
struct Pool {
    // Class c holds blocks of c * 32 bytes. The largest pooled block is 480 bytes; a request of
    // 481 rounds up to class 16 and goes to the global allocator.
    static constexpr std::size_t kUnit = 32, kClasses = 16, kSlab = 64 * 1024;
    // Slabs start on a 64-byte boundary, so blocks whose size is a multiple of 64 do as well.
    static constexpr std::align_val_t kLine{64};
    // Memory from the aligned operator new must go back through the matching aligned delete, which
    // the default deleter would not call.
    struct SlabFree {
        void operator()(char* p) const { ::operator delete(p, kLine); }
    };
    std::vector<void*> free[kClasses];
    // The part of the class's newest slab that has not been handed out yet lies between `cursor`
    // and `end`.
    char* cursor[kClasses] = {};
    char* end[kClasses] = {};
    std::vector<std::unique_ptr<char, SlabFree>> slabs;

    void* Take(std::size_t size) {
        // Rounds up: 100 bytes give (100 + 31) / 32 = 4, a block of 128 bytes.
        std::size_t c = (size + kUnit - 1) / kUnit;
        if (!kPooled || c >= kClasses) return ::operator new(size);
        if (!free[c].empty()) {
            void* p = free[c].back();
            free[c].pop_back();
            return p;
        }
        std::size_t bytes = c * kUnit;
        // Also true on the first use of a class. A rest too short for a block stays unused:
        // 96-byte blocks fill a slab 682 times and leave 64 bytes.
        if (cursor[c] == nullptr || cursor[c] + bytes > end[c]) {
            slabs.emplace_back(static_cast<char*>(::operator new(kSlab, kLine)));
            cursor[c] = slabs.back().get();
            end[c] = cursor[c] + kSlab;
        }
        void* p = cursor[c];
        cursor[c] += bytes;
        return p;
    }
    // `size` must be the one given to Take, since it alone decides the class and whether the block
    // came from the pool.
    void Give(void* p, std::size_t size) {
        std::size_t c = (size + kUnit - 1) / kUnit;
        if (!kPooled || c >= kClasses) {
            ::operator delete(p);
            return;
        }
        free[c].push_back(p);
    }
};

Pool& pool() {
    static Pool* p = new Pool();  // outlives every tween, also those freed at exit
    return *p;
}

}  // namespace

// The cores are created with `new` on their concrete type and handed to a shared_ptr of that type,
// so delete gets the same size as new. make_shared would bypass both operators.
void* TweenCore::operator new(std::size_t size) { return pool().Take(size); }
void TweenCore::operator delete(void* p, std::size_t size) { pool().Give(p, size); }

void RunGuarded(const std::function<void()>& callback, const char* what) {
    if (callback) GuardLazy(callback, [what] { return std::string("tween ") + what; });
}

void TweenCore::Run(std::function<void()> TweenCallbacks::*which, const char* what) {
    if (!callbacks || !(callbacks.get()->*which)) return;
    // Called through a copy, because the callback may replace itself on the tween while it is
    // running.
    std::function<void()> call = callbacks.get()->*which;
    RunGuarded(call, what);
}

// Takes the absolute time including the delay, not a step. True means that the tween ended or was
// killed; the caller tells them apart by `killed` and sets `completed` itself.
bool TweenCore::Goto(double time) {
    // A tween whose object is gone ends silently, without on-complete or on-kill.
    if (LinkGone()) {
        killed = true;
        return true;
    }
    elapsed = time;
    if (time < delay) return false;
    if (!started) {
        started = true;
        // Begin comes before on-start, so the start value is read before the callback can change
        // the property.
        Begin();
        Run(&TweenCallbacks::onStart, "on-start");
        // The callback may have killed the tween or destroyed what it moves.
        if (LinkGone()) killed = true;
        if (killed) return true;
    }
    double local = time - delay;
    bool end = false;
    float e;
    // Three loops of 2 seconds end at local time 6. Negative loops never end this way, and 0 loops
    // end on the first step.
    if (duration <= 0.0 || (loops >= 0 && local >= duration * loops)) {
        // A finite run ends at the end of its last loop; a yoyo with an even count ends back
        // at the start. A zero-length tween ends at once, whatever its loops.
        end = true;
        bool back = duration > 0.0 && loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
        e = back ? 0.0f : 1.0f;
    } else {
        // The loop index; `local` is not negative, so truncation is floor (and cheaper).
        double q = local / duration;
        // Beyond this bound the quotient may not fit the integer, and converting it would be
        // undefined. The loop number is then taken with floor, and the direction is that of an
        // even loop.
        std::int64_t loop = q < 0x1p62 ? static_cast<std::int64_t>(q) : 0;
        double n = q < 0x1p62 ? static_cast<double>(loop) : std::floor(q);
        // With a duration of 2 and local time 5, q is 2.5, the loop is 2 and the fraction is (5 -
        // 4) / 2 = 0.5.
        double frac = (local - n * duration) / duration;
        // Odd yoyo loops run backwards, so 0.25 becomes 0.75. Mirroring before easing makes the
        // way back retrace the same curve.
        if (loopType == LoopType::Yoyo && loop % 2 == 1) frac = 1.0 - frac;
        e = EaseValue(ease, static_cast<float>(frac));
    }
    Apply(e);
    if (callbacks) Run(&TweenCallbacks::onUpdate, "on-update");
    return end;
}

// Used between the loops of a sequence. `started` stays set, so the next run neither reads a new
// start value nor calls on-start again.
void TweenCore::Rewind() {
    if (started && !LinkGone()) Apply(0.0f);
    elapsed = 0;
    completed = false;
}

int TweenCore::CurrentLoop() const {
    if (!started || duration <= 0.0) return 0;
    double n = std::floor(std::max(0.0, elapsed - delay) / duration);
    // The cap stays one below the largest int, because Kill adds 1 to the result.
    return static_cast<int>(std::min(n, double(std::numeric_limits<int>::max() - 1)));
}

// A callback may hold a handle to its own tween; dropping the callbacks breaks that ownership
// cycle.
void TweenCore::Release() {
    callbacks.reset();
}

// Keeps the contract of TweenCore::Goto, but plays its entries in place of a value, and each loop
// runs forwards.
bool SequenceCore::Goto(double time) {
    if (LinkGone()) {
        killed = true;
        return true;
    }
    elapsed = time;
    if (time < delay) return false;
    if (!started) {
        started = true;
        Run(&TweenCallbacks::onStart, "on-start");
        if (LinkGone()) killed = true;
        if (killed) return true;
    }
    double local = time - delay;
    bool end;
    if (duration <= 0.0) {
        Render(0.0);
        end = true;
    } else {
        end = loops >= 0 && local >= duration * loops;
        // The index of the loop to show. At the end it is the last one: 3 loops give 2, and 0
        // loops count as one and give 0.
        std::int64_t loop = end ? std::max(loops, 1) - 1 : static_cast<std::int64_t>(std::floor(local / duration));
        // Loops passed since the last step are played out in full, so a long frame skips no
        // callbacks. With a duration of 1 and local time 2.3, two loops are finished first and the
        // third is rendered at 0.3.
        while (loopsDone < loop && !killed) {
            Render(duration);
            if (killed) return true;
            RestartChildren();
            ++loopsDone;
        }
        if (killed) return true;
        Render(end ? duration : local - double(loop) * duration);
    }
    if (killed) return true;
    Run(&TweenCallbacks::onUpdate, "on-update");
    return end;
}

// Entries are sorted by start time, so the first one still ahead ends the search. The loop checks
// `killed` on each round because a callback may kill the sequence.
void SequenceCore::Render(double local) {
    for (std::size_t i = 0; i < entries.size() && !killed; ++i) {
        Entry& entry = entries[i];
        if (entry.at > local) break;
        if (entry.done) continue;
        if (!entry.tween) {
            // Marked before the call, so a callback that completes its own sequence does not run a
            // second time.
            entry.done = true;
            RunGuarded(entry.callback, "sequence callback");
            continue;
        }
        TweenCore& t = *entry.tween;
        // A child killed on its own just drops out; the rest of the sequence plays on.
        if (t.killed) {
            entry.done = true;
            continue;
        }
        // The child gets time counted from its own start: an entry at 2 seconds is at 0.5 when the
        // sequence is at 2.5.
        bool end = t.Goto(local - entry.at);
        if (t.killed) {
            entry.done = true;
        } else if (end) {
            entry.done = true;
            // Completion is handled here because Tick passes over tweens that have a parent.
            t.completed = true;
            t.Run(&TweenCallbacks::onComplete, "on-complete");
        }
    }
}

void SequenceCore::RestartChildren() {
    // Backwards, so the earliest tween on a property leaves its start value.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        it->done = false;
        if (it->tween && !it->tween->killed) it->tween->Rewind();
    }
}

void SequenceCore::Rewind() {
    RestartChildren();
    loopsDone = 0;
    elapsed = 0;
    completed = false;
}

void SequenceCore::Release() {
    TweenCore::Release();
    // The children are released along with the sequence, since the sweep does not do it for them.
    for (Entry& e : entries) {
        if (e.tween) e.tween->Release();
    }
    entries.clear();
}

namespace {

struct TweenState {
    // Shares ownership, so a tween keeps running when the caller drops its handle.
    std::vector<std::shared_ptr<TweenCore>> roots;
    std::optional<Runtime::HookToken> hook;
    // Something ended or went into a sequence since the list was last swept.
    bool sweep = false;
};

TweenState& tweenState() {
    static TweenState s;
    return s;
}

}  // namespace

Tween Start(std::shared_ptr<TweenCore> core) {
    Register(core);
    return Tween(std::move(core));
}

void MarkSweep() { tweenState().sweep = true; }

void Register(const std::shared_ptr<TweenCore>& core) {
    auto& s = tweenState();
    // Tick skips a tween in the frame it was born, which leaves the caller time to configure it.
    core->bornFrame = static_cast<std::uint32_t>(Time::frameCount);
    s.roots.push_back(core);
    // Installed on first use and again after an engine reset, which drops every hook.
    if (!s.hook) s.hook = Runtime::AddPhaseHook(FramePhase::Tweens, [] { Tweens::Tick(Time::deltaTime); });
}

}  // namespace detail

using detail::RunGuarded;
using detail::SequenceCore;
using detail::TweenCallbacks;
using detail::TweenCore;

Tween::Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

// A child in a sequence plays only while each sequence above it is alive as well.
bool Tween::IsPlaying() const {
    if (!_core || !_core->Alive()) return false;
    for (const TweenCore* p = _core->parent; p; p = p->parent)
        if (!p->Alive()) return false;
    return true;
}

// With `complete` the tween jumps to its end and calls on-complete before on-kill. Otherwise the
// property stays where it is and only on-kill is called.
void Tween::Kill(bool complete) {
    if (!_core || !_core->Alive()) return;
    TweenCore& c = *_core;
    if (complete && !c.LinkGone()) {
        // An endless tween completes the loop it is in.
        if (c.loops < 0) c.loops = c.CurrentLoop() + 1;
        // An endless tween of 2 seconds at local time 5 is in loop 2, so it now has 3 loops and
        // ends at local time 6.
        c.Goto(c.FullDuration());
        if (c.killed) {  // its object is gone, or a callback on the way killed it
            detail::MarkSweep();
            return;
        }
        if (!c.completed) {
            c.completed = true;
            c.Run(&TweenCallbacks::onComplete, "on-complete");
        }
    }
    // Set before on-kill runs, so another Kill from inside the callback does nothing.
    c.killed = true;
    detail::MarkSweep();
    c.Run(&TweenCallbacks::onKill, "on-kill");
}

Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->ease = ease;
    return *this;
}
// Ignored once the tween has started, as a new delay would shift the time already played; SetLoops
// keeps the same rule.
Tween& Tween::SetDelay(float seconds) {
    if (_core && !_core->started) _core->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core && !_core->started) {
        _core->loops = loops < 0 ? -1 : loops;
        _core->loopType = type;
    }
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    if (_core) _core->target = target;
    return *this;
}
// Replaces the link the factory set. The object a property tween moves must then outlive the
// tween, unless it is the one linked here.
Tween& Tween::SetLink(const Object* object) {
    if (_core) _core->link = object ? object->Token() : nullptr;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
    if (_core) _core->Callbacks().onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_core) _core->Callbacks().onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core) _core->Callbacks().onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (_core) _core->Callbacks().onKill = std::move(callback);
    return *this;
}
// The length of one loop without the delay, whereas Elapsed counts the delay in.
float Tween::Duration() const { return _core ? static_cast<float>(_core->duration) : 0.0f; }
float Tween::Elapsed() const { return _core ? static_cast<float>(_core->elapsed) : 0.0f; }

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

detail::SequenceCore* Sequence::SequenceCore() const { return static_cast<detail::SequenceCore*>(_core.get()); }

void Sequence::Add(double at, Tween tween, std::function<void()> callback) {
    detail::SequenceCore* seq = SequenceCore();
    if (!seq) return;
    if (seq->started || !seq->Alive()) {
        Log::Error("A sequence that has started takes nothing more");
        return;
    }
    at = std::max(0.0, at);
    detail::SequenceCore::Entry entry;
    entry.at = at;
    if (tween) {
        TweenCore* t = tween._core.get();
        bool isSelfOrAncestor = false;
        // Looks for the tween among the sequence and its ancestors; a cycle would make Goto and
        // Render call each other without end.
        for (const TweenCore* p = seq; p; p = p->parent) isSelfOrAncestor |= (p == t);
        if (t->parent || t->started || !t->Alive() || isSelfOrAncestor) {
            Log::Error("A tween goes into a sequence only once, before it started, and not into itself");
            return;
        }
        // From here on Tick leaves the tween to the sequence, and the next sweep takes it off the
        // root list.
        t->parent = seq;
        detail::MarkSweep();
        // The sequence takes over the first target it meets, so Tweens::Kill on that target finds
        // the sequence.
        if (!seq->target) seq->target = t->target;
        seq->duration = std::max(seq->duration, at + t->FullDuration());
        entry.tween = tween._core;
    } else if (callback) {
        entry.callback = std::move(callback);
        seq->duration = std::max(seq->duration, at);
    } else {
        return;
    }
    seq->lastStart = at;
    // upper_bound places an entry behind those with the same start time, so ties run in the order
    // they were added.
    auto pos = std::upper_bound(seq->entries.begin(), seq->entries.end(), at,
                                [](double a, const detail::SequenceCore::Entry& e) { return a < e.at; });
    seq->entries.insert(pos, std::move(entry));
}

Sequence& Sequence::Append(Tween tween) {
    if (auto* s = SequenceCore()) Add(s->duration, std::move(tween), nullptr);
    return *this;
}
// Starts together with the entry added last: after appending 1 second and then 2 seconds, a joined
// tween starts at 1.
Sequence& Sequence::Join(Tween tween) {
    if (auto* s = SequenceCore()) Add(s->lastStart, std::move(tween), nullptr);
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    Add(atSeconds, std::move(tween), nullptr);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    auto* s = SequenceCore();
    if (s && !s->started) {
        // A Join after the interval starts where the gap begins. With a length of 3 and an
        // interval of 1, that is at 3, while the next Append starts at 4.
        s->lastStart = s->duration;
        s->duration += std::max(0.0f, seconds);
    }
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    auto* s = SequenceCore();
    if (s && !s->started) {
        double d = std::max(0.0f, seconds);
        // The same shift for each entry keeps the list sorted.
        for (auto& e : s->entries) e.at += d;
        s->duration += d;
        s->lastStart += d;
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = SequenceCore()) Add(s->duration, Tween(), std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    Add(atSeconds, Tween(), std::move(callback));
    return *this;
}

namespace Tweens {
namespace {

template <class T>
struct ValueTween final : TweenCore {
    T from{}, to{};
    std::function<void(T)> onStep;
    void Apply(float e) override {
        T v;
        if (e >= 1.0f) {
            v = to;
        } else if constexpr (std::is_same_v<T, int>) {
            // Double holds each 32-bit int exactly, and the difference cannot overflow as it could
            // in int.
            double d = double(from) + (double(to) - double(from)) * double(e);
            // In the default rounding mode halves go to the even number: from 0 to 5, progress 0.5
            // gives 2.5 and so 2.
            v = static_cast<int>(std::nearbyint(d));
        } else {
            v = from + (to - from) * e;
        }
        if (onStep) GuardLazy([&] { onStep(v); }, [] { return std::string("tween step"); });
    }
    // The step function may hold a handle to the tween just as the callbacks may, so it is dropped
    // with them.
    void Release() override {
        TweenCore::Release();
        onStep = nullptr;
    }
};

static_assert(sizeof(ValueTween<float>) <= 128, "a float tween fills two cache lines at most");

// Sets neither target nor link, so the tween runs to its end unless the caller kills it or adds
// them.
template <class T>
Tween valueTween(T from, T to, float duration, std::function<void(T)> onStep) {
    auto core = std::shared_ptr<ValueTween<T>>(new ValueTween<T>());
    core->from = from;
    core->to = to;
    core->duration = std::max(0.0f, duration);
    core->onStep = std::move(onStep);
    return detail::Start(core);
}

}  // namespace

Tween Float(float from, float to, float duration, std::function<void(float)> onStep) {
    return valueTween<float>(from, to, duration, std::move(onStep));
}

Tween Int(int from, int to, float duration, std::function<void(int)> onStep) {
    return valueTween<int>(from, to, duration, std::move(onStep));
}

Tween Wait(float duration) {
    auto core = std::shared_ptr<TweenCore>(new TweenCore());
    core->duration = std::max(0.0f, duration);
    return detail::Start(core);
}

Sequence NewSequence() {
    auto core = std::shared_ptr<detail::SequenceCore>(new detail::SequenceCore());
    // Registered directly because Start would return a plain Tween. The sequence is first ticked
    // in a later frame, so it can be filled until then.
    detail::Register(core);
    return Sequence(core);
}

int Kill(const void* target, bool complete) {
    if (!target) return 0;
    // A copy: completions may start new tweens.
    std::vector<std::shared_ptr<TweenCore>> roots = detail::tweenState().roots;
    int n = 0;
    for (auto& core : roots) {
        // Children are reached only through their sequence, which has a target of its own.
        if (core->target != target || core->parent || !core->Alive()) continue;
        ++n;
        Tween(core).Kill(complete);
    }
    return n;
}

bool IsTweening(const void* target) {
    if (!target) return false;
    for (auto& core : detail::tweenState().roots)
        if (core->target == target && !core->parent && core->Alive()) return true;
    return false;
}

// A sequence counts as one, whatever it holds.
int ActiveCount() {
    int n = 0;
    for (auto& core : detail::tweenState().roots)
        if (!core->parent && core->Alive()) ++n;
    return n;
}

void Tick(float deltaTime) {
    auto& s = detail::tweenState();
    auto& roots = s.roots;
    std::size_t count = roots.size();  // tweens made during the tick wait for the next frame
    const auto frame = static_cast<std::uint32_t>(Time::frameCount);
    // The tween itself is fetched 24 places ahead and its link 12 places ahead, because the link's
    // address has to be read from the tween first.
    constexpr std::size_t ahead = 24;
    for (std::size_t i = 0; i < count; ++i) {
        // The tweens live apart in memory: fetch the next ones, and what they touch, early.
        if (i + ahead < count) {
            const char* later = reinterpret_cast<const char*>(roots[i + ahead].get());
            __builtin_prefetch(later);
            __builtin_prefetch(later + 64);
        }
        if (i + ahead / 2 < count) __builtin_prefetch(roots[i + ahead / 2]->link.get());
        // Callbacks may add tweens and make the vector move its storage, so the loop goes by
        // index. The core itself stays in place.
        TweenCore* c = roots[i].get();
        if (c->parent || !c->Alive() || c->bornFrame == frame) continue;
        bool end = c->Goto(c->elapsed + double(deltaTime));
        if (c->killed) {
            s.sweep = true;
        } else if (end) {
            // Set before on-complete, so a Kill from that callback finds the tween already ended.
            c->completed = true;
            s.sweep = true;
            c->Run(&TweenCallbacks::onComplete, "on-complete");
        }
    }
    if (!s.sweep) return;
    s.sweep = false;
    std::erase_if(roots, [](const std::shared_ptr<TweenCore>& c) {
        // Removed without Release, since the sequence still needs its callbacks.
        if (c->parent) return true;  // its sequence holds it now
        if (c->Alive()) return false;
        c->Release();
        return true;
    });
}

void Reset() {
    auto& s = detail::tweenState();
    std::vector<std::shared_ptr<TweenCore>> roots;
    // The list is emptied first, so a tween registered while the old ones are released goes into
    // the new list. No on-kill is called, and children are released through their sequence.
    roots.swap(s.roots);
    for (auto& c : roots)
        if (!c->parent) c->Release();
    if (s.hook) Runtime::RemovePhaseHook(*s.hook);
    // An empty hook makes the next Register install it again.
    s.hook.reset();
}

}  // namespace Tweens

}  // namespace Engine
