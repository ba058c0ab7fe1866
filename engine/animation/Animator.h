#pragma once
// A state machine of named states as data: each state has a length, a speed, a loop flag,
// animation events and transitions guarded by integer, bool and trigger parameters. Time
// advances with game time in the animator's Update, which also poses the current state's
// curves at its time. Enabling the animator enters its default state; every state entered
// raises `stateEntered`.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/animation/AnimationData.h"

namespace Engine {

enum class AnimatorParameterType { Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    int defaultValue = 0;  // a bool or trigger: 0 off, else on
};

enum class AnimatorConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;  // If / IfNot for bools and triggers
    int threshold = 0;
};

struct AnimatorTransition {
    std::string to;
    // Waits until the state has played through once.
    bool hasExitTime = false;
    std::vector<AnimatorCondition> conditions;  // all must hold
};

struct AnimatorStateData {
    std::string name;
    float length = 0;  // seconds: the length of the state's clip
    float speed = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimatorTransition> transitions;  // the first that holds is taken
    std::vector<AnimationCurveBinding> curves = {};  // initialised, so lists of the fields above may leave it out
};

class Animator final : public Component {
public:
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorParameter> parameters;
    std::string defaultState;  // empty: the first state
    float speed = 1;

    // Enters the named state from its start. Unknown: a warning, nothing changes.
    void Play(const std::string& state);
    // Parameters back to their defaults and the default state entered again.
    void Rebind();

    // Unknown parameters, or ones of another type: a warning; reads give 0 / false.
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    bool HasState(const std::string& name) const;
    // The length of the named state's clip; 0 without such a state.
    float ClipLength(const std::string& name) const;
    const std::string& CurrentState() const { return _current; }
    bool IsInState(const std::string& name) const { return !_current.empty() && _current == name; }
    float StateTime() const { return static_cast<float>(_time); }
    // Time over length: 1 and more once a state has played through.
    float NormalizedTime() const;

    // Raised with the state's name whenever a state is entered.
    Event<const std::string&> stateEntered;

    std::string TypeName() const override { return "Animator"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Value {
        AnimatorParameterType type;
        int value;
    };
    const AnimatorStateData* FindState(const std::string& name) const;
    // Logs a warning when there is no such parameter of that type.
    Value* Parameter(const std::string& name, AnimatorParameterType type) const;
    void ResetParameters() const;
    void Enter(const AnimatorStateData& state);
    bool Holds(const AnimatorTransition& t) const;
    void PoseCurrent();

    // Filled from `parameters` on first use.
    mutable std::map<std::string, Value> _values;
    mutable bool _valuesReady = false;
    std::string _current;
    double _time = 0;
    bool _playedThrough = false;
    std::int64_t _enteredFrame = -1;
    std::set<std::string> _warned;  // what the curves missed, warned of once
};

}  // namespace Engine
