#pragma once
// Animation as data: clips with a length, a loop flag, events at points of their time and
// curves that pose the player's object and its children. Players keep time, fire the events
// and sample the curves, driven by game time.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Curve.h"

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

// What a curve drives on its object. Euler angles are degrees; a colour is the object's
// Graphic's, else its renderer's material "_Color"; the active flag holds each key's value
// (on above 0.5) until the next key.
enum class AnimatedProperty {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalEulerX, LocalEulerY, LocalEulerZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
    ColorR, ColorG, ColorB, ColorA,
    AnchoredPositionX, AnchoredPositionY,
    SizeDeltaX, SizeDeltaY,
    Active,
};

struct AnimationCurveBinding {
    std::string path;  // a child of the player's object by relative path; empty: the object itself
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    Curve keys;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;  // in time order
    std::vector<AnimationCurveBinding> curves = {};  // initialised, so lists of the fields above may leave it out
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

// Poses the targets of `curves` under `root` as they are at `time`. A path that names no
// object, or a target without what its property needs, is warned of once per `warned` set
// (the player's), naming `clip` and `owner`.
void SampleCurves(GameObject& root, const std::vector<AnimationCurveBinding>& curves, float time,
                  const std::string& clip, const std::string& owner, std::set<std::string>& warned);
}  // namespace detail

}  // namespace Engine
