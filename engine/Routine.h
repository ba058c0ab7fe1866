#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Engine::Routine Blink() {
//       co_await Engine::Wait::Seconds(0.5f);
//       co_await Engine::Wait::NextFrame();
//       co_await OtherRoutine();              // runs it to its end first
//       co_await operation;                   // an AsyncOperationPtr
//   }
//   RoutineId id = StartRoutine(Blink());     // runs at once up to the first wait
//
// A Routine is a value: nothing runs until it is started, and it may be stored first.
// Waits other than EndOfFrame resume at the earliest on the next frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/AsyncOperation.h"

namespace Engine {

using RoutineId = std::uint64_t;  // 0: none

namespace Wait {
struct NextFrame {};
struct EndOfFrame {};
// Game time (scaled), so a paused time scale holds it.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
};
// Checked once a frame in the routines step.
struct Until {
    std::function<bool()> condition;
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
};
}  // namespace Wait

namespace detail {
enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Until, Operation, Child };
struct ChildAwaiter;
struct WaitState {
    WaitKind kind = WaitKind::None;
    std::int64_t frame = 0;  // the frame the wait began in
    double until = 0.0;
    std::function<bool()> condition;
    AsyncOperationPtr operation;
};
}  // namespace detail

class Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    HandleType Handle() const { return _handle; }

    struct promise_type {
        detail::WaitState wait;
        HandleType child;   // the nested routine this one waits on
        HandleType parent;  // the routine waiting on this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };

        Suspend await_transform(Wait::NextFrame);
        Suspend await_transform(Wait::EndOfFrame);
        Suspend await_transform(Wait::Seconds wait);
        Suspend await_transform(Wait::Until wait);
        Suspend await_transform(AsyncOperationPtr operation);
        detail::ChildAwaiter await_transform(Routine&& routine);
    };

private:
    explicit Routine(HandleType handle) : _handle(handle) {}
    void Release() {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    HandleType _handle;
};

namespace detail {
// Holds the nested routine in the waiting frame, so destroying that frame frees it too.
struct ChildAwaiter {
    Routine routine;
    Routine::promise_type* self;
    bool await_ready() const noexcept { return routine.Done(); }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::ChildAwaiter Routine::promise_type::await_transform(Routine&& routine) {
    return detail::ChildAwaiter{std::move(routine), this};
}

}  // namespace Engine
