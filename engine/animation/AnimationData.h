#pragma once
// Animation as data: clips with a length, a loop flag and events at points of their time.
// Nothing is posed; players keep time and fire the events, driven by game time.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Component;

// At `time` seconds into its clip, calls the public operation `function` of the components
// on the player's object, with `intParameter` when the operation takes an int.
struct AnimationEvent {
    float time = 0;
    std::string function;
    int intParameter = 0;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;  // in time order
};

namespace AnimationEvents {

// A receiver calls its operation when `component` is of its type and says whether it was.
using Receiver = std::function<bool(Component& component, int argument)>;
void Register(const std::string& function, Receiver receiver);

template <class T>
bool Register(const char* function, void (T::*operation)(int)) {
    Register(function, [operation](Component& c, int argument) {
        T* t = dynamic_cast<T*>(&c);
        if (t) (t->*operation)(argument);
        return t != nullptr;
    });
    return true;
}
template <class T>
bool Register(const char* function, void (T::*operation)()) {
    Register(function, [operation](Component& c, int) {
        T* t = dynamic_cast<T*>(&c);
        if (t) (t->*operation)();
        return t != nullptr;
    });
    return true;
}

// Calls `function` on every component of `object` that has it (each call guarded). Logs an
// error and returns false when none has.
bool Send(GameObject& object, const std::string& function, int argument);

}  // namespace AnimationEvents

// ENGINE_REGISTER_ANIMATION_EVENT(Game::SpeedSwitch, "SpeedGameTurnOn", &Game::SpeedSwitch::SpeedGameTurnOn);
#define ENGINE_REGISTER_ANIMATION_EVENT(TYPE, FUNCTION, OPERATION)                                   \
    [[maybe_unused]] static const bool ENGINE_ANIMATION_EVENT_CONCAT(engineAnimationEvent_, __LINE__) = \
        ::Engine::AnimationEvents::Register<TYPE>(FUNCTION, OPERATION)
#define ENGINE_ANIMATION_EVENT_CONCAT_INNER(a, b) a##b
#define ENGINE_ANIMATION_EVENT_CONCAT(a, b) ENGINE_ANIMATION_EVENT_CONCAT_INNER(a, b)

namespace detail {
// Moves `time` by `delta` seconds (negative: backwards) through a clip of `length`, calling
// `fire` for every event passed, in the order passed; an event exactly at the start fires on
// the first step. Returns true when a clip that does not loop reached its end (or its start,
// going backwards); time then rests there.
bool AdvanceClip(double& time, double delta, float length, bool loop, const std::vector<AnimationEvent>& events,
                 const std::function<void(const AnimationEvent&)>& fire);
}  // namespace detail

}  // namespace Engine
