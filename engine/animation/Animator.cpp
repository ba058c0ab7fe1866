/*
 * Drives a state machine by frames: Update advances the current state's clock, fires the events it
 * passes, takes the first usable transition and samples the curves of the state it ends in.
 * `_current` holds a state's name, looked up again in `states` when needed. Parameter values live
 * in `_values`, written by the setters and tested by Holds. Play, Rebind, OnEnable and transitions
 * go through Enter, which restarts the clock and stamps the frame. Events and enter callbacks run
 * other code in the middle of Update, which may change the state or destroy the animator.
 */
#include "engine/animation/Animator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {

// The pointer leads into `states`, so it is good only until that vector changes. Of two states
// with one name, the first is found.
const AnimatorStateData* Animator::FindState(const std::string& name) const {
    for (const AnimatorStateData& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::ResetParameters() const {
    _values.clear();
    for (const AnimatorParameter& p : parameters) {
        // Bools and triggers are brought to 0 or 1: a default of 5 stays 5 for an Int and becomes
        // 1 for a Bool.
        int v = p.type == AnimatorParameterType::Int ? p.defaultValue : (p.defaultValue != 0 ? 1 : 0);
        _values.try_emplace(p.name, Value{p.type, v});
    }
    _valuesReady = true;
}

Animator::Value* Animator::Parameter(const std::string& name, AnimatorParameterType type) const {
    // Lets parameters be used before the animator is first enabled, though OnEnable then puts them
    // back to their defaults.
    if (!_valuesReady) ResetParameters();
    auto it = _values.find(name);
    if (it == _values.end() || it->second.type != type) {
        Log::Warning("Animator on '" + this->name() + "': parameter '" + name + "' does not exist");
        return nullptr;
    }
    return &it->second;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Parameter(name, AnimatorParameterType::Int)) v->value = value;
}
int Animator::GetInteger(const std::string& name) const {
    const Value* v = Parameter(name, AnimatorParameterType::Int);
    return v ? v->value : 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Parameter(name, AnimatorParameterType::Bool)) v->value = value ? 1 : 0;
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = Parameter(name, AnimatorParameterType::Bool);
    return v && v->value != 0;
}
void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Parameter(name, AnimatorParameterType::Trigger)) v->value = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Parameter(name, AnimatorParameterType::Trigger)) v->value = 0;
}

bool Animator::HasState(const std::string& name) const { return FindState(name) != nullptr; }

float Animator::ClipLength(const std::string& name) const {
    const AnimatorStateData* s = FindState(name);
    return s ? s->length : 0.0f;
}

float Animator::NormalizedTime() const {
    const AnimatorStateData* s = FindState(_current);
    if (!s || s->length <= 0) return _current.empty() ? 0.0f : 1.0f;
    // Passes are not counted: half a second into a looping clip of 2 seconds gives 0.25 in the
    // first pass and 1.25 in any later one.
    return static_cast<float>(_time / s->length) + (s->loop && _playedThrough ? 1.0f : 0.0f);
}

void Animator::Enter(const AnimatorStateData& state) {
    _current = state.name;
    float rate = speed * state.speed;
    // Played backwards, a state starts at its end: with speed 1, state speed -1 and length 2 the
    // clock starts at 2.
    _time = rate < 0 ? state.length : 0.0;
    _playedThrough = false;
    _enteredFrame = Time::frameCount;
    // Raised last, when the new state is complete, so a callback that calls Play is not
    // overwritten on return.
    stateEntered.RaiseGuarded("animator state entered event", state.name);
}

void Animator::Play(const std::string& state) {
    const AnimatorStateData* s = FindState(state);
    if (!s) {
        Log::Warning("Animator on '" + name() + "' has no state named '" + state + "'");
        return;
    }
    Enter(*s);
}

void Animator::Rebind() {
    ResetParameters();
    // Cleared first, so that without a default state to enter the animator rests in no state and
    // Update does nothing.
    _current.clear();
    const AnimatorStateData* s = defaultState.empty() ? (states.empty() ? nullptr : &states.front()) : FindState(defaultState);
    if (s) Enter(*s);
}

void Animator::OnEnable() {
    // Enabled again, an animator starts afresh: parameters and state from its data.
    ResetParameters();
    _current.clear();
    const AnimatorStateData* s = defaultState.empty() ? (states.empty() ? nullptr : &states.front()) : FindState(defaultState);
    if (s) Enter(*s);
}

// A transition with neither exit time nor conditions holds at once. A condition on an unknown
// parameter fails, even IfNot.
bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.hasExitTime && !_playedThrough) return false;
    for (const AnimatorCondition& c : t.conditions) {
        auto it = _values.find(c.parameter);
        if (it == _values.end()) return false;
        int v = it->second.value;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v != 0; break;
            case AnimatorConditionMode::IfNot: ok = v == 0; break;
            case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::PoseCurrent() {
    const AnimatorStateData* state = FindState(_current);
    if (state && !state->curves.empty())
        detail::SampleCurves(*gameObject(), state->curves, float(_time), state->name, gameObject()->name(), _warned);
}

void Animator::Update() {
    const AnimatorStateData* state = FindState(_current);
    if (!state) return;
    Handle<Animator> self(this);
    // In the frame of its entry a state's clock stands still, but its transitions are tested and
    // its curves sampled.
    if (_enteredFrame != Time::frameCount) {
        std::string entered = _current;
        double rate = double(speed) * state->speed, before = _time;
        bool ended = detail::AdvanceClip(_time, double(Time::deltaTime) * rate, state->length, state->loop,
                                         state->events, [&](const AnimationEvent& e) {
                                             if (self) AnimationEvents::Send(*gameObject(), e.function, e.intParameter);
                                         });
        // An event may have destroyed the animator or moved it to another state.
        if (!self || _current != entered || _enteredFrame == Time::frameCount) return;
        // A loop shows as the clock having moved against its rate: 0.9 plus 0.2 in a clip of
        // length 1 leaves 0.1, which is less than 0.9.
        bool wrapped = state->loop && ((rate > 0 && _time < before) || (rate < 0 && _time > before));
        if (ended || wrapped) _playedThrough = true;
    }
    if (!_valuesReady) ResetParameters();
    for (const AnimatorTransition& t : state->transitions) {
        if (!Holds(t)) continue;
        const AnimatorStateData* target = FindState(t.to);
        // A transition to an unknown state is passed over with its triggers still set, and the
        // next one is tried.
        if (!target) continue;
        for (const AnimatorCondition& c : t.conditions) {
            auto it = _values.find(c.parameter);
            // Triggers are used up before Enter, so one that an enter callback sets again stays
            // set for the new state.
            if (it != _values.end() && it->second.type == AnimatorParameterType::Trigger) it->second.value = 0;
        }
        Enter(*target);
        // One transition per Update; after Enter the animator, and `state` with it, may be gone,
        // so the loop must not go on.
        break;
    }
    // An enter callback may have destroyed the animator.
    if (self) PoseCurrent();
}

}  // namespace Engine
