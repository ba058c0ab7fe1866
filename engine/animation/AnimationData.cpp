#include "engine/animation/AnimationData.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Log.h"

namespace Engine {
namespace AnimationEvents {
namespace {
std::map<std::string, std::vector<Receiver>>& receivers() {
    static std::map<std::string, std::vector<Receiver>> table;
    return table;
}
}  // namespace

void Register(const std::string& function, Receiver receiver) { receivers()[function].push_back(std::move(receiver)); }

bool Send(GameObject& object, const std::string& function, int argument) {
    auto it = receivers().find(function);
    bool received = false;
    if (it != receivers().end()) {
        // A copy of the list: an operation may add or remove components.
        std::vector<Component*> components = object.Components();
        Handle<GameObject> alive(&object);
        for (Component* c : components) {
            for (const Receiver& r : it->second) {
                bool took = false;
                Guard("animation event " + function, [&] { took = r(*c, argument); });
                if (took) {
                    received = true;
                    break;
                }
            }
            if (!alive) return received;
        }
    }
    if (!received) Log::Error("Animation event '" + function + "' on '" + object.name() + "' has no receiver");
    return received;
}

}  // namespace AnimationEvents

namespace detail {
namespace {

// Events with lo < t <= hi, in time order; `fromLo` takes one exactly at lo too (the start
// of a run, or the start of a loop).
void fireForward(const std::vector<AnimationEvent>& events, double lo, double hi, bool fromLo,
                 const std::function<void(const AnimationEvent&)>& fire) {
    for (const AnimationEvent& e : events)
        if ((e.time > lo || (fromLo && e.time == lo)) && e.time <= hi) fire(e);
}
// Events with lo <= t < hi, latest first; `fromHi` takes one exactly at hi too.
void fireBackward(const std::vector<AnimationEvent>& events, double lo, double hi, bool fromHi,
                  const std::function<void(const AnimationEvent&)>& fire) {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if ((it->time < hi || (fromHi && it->time == hi)) && it->time >= lo) fire(*it);
}

}  // namespace

bool AdvanceClip(double& time, double delta, float length, bool loop, const std::vector<AnimationEvent>& events,
                 const std::function<void(const AnimationEvent&)>& fire) {
    double len = std::max(0.0f, length);
    if (len <= 0.0) {
        if (delta != 0.0) fireForward(events, 0.0, 0.0, true, fire);
        time = 0.0;
        return !loop;
    }
    if (delta >= 0.0) {
        bool fromStart = time <= 0.0;
        double b = time + delta;
        if (!loop || b < len) {
            bool end = !loop && b >= len;
            if (end) b = len;
            fireForward(events, time, b, fromStart, fire);
            time = b;
            return end;
        }
        double wraps = std::floor(b / len);
        fireForward(events, time, len, fromStart, fire);
        if (wraps >= 2.0) fireForward(events, 0.0, len, false, fire);  // whole loops skipped count once
        double rest = b - wraps * len;
        // The start of the new loop is the end of the last: an event at 0 fires there.
        fireForward(events, 0.0, rest, false, fire);
        time = rest;
        return false;
    }
    bool fromEnd = time >= len;
    double b = time + delta;
    if (!loop || b > 0.0) {
        bool end = !loop && b <= 0.0;
        if (end) b = 0.0;
        fireBackward(events, b, time, fromEnd, fire);
        time = b;
        return end;
    }
    double wraps = std::floor(-b / len) + 1.0;
    fireBackward(events, 0.0, time, fromEnd, fire);
    if (wraps >= 2.0) fireBackward(events, 0.0, len, false, fire);
    double rest = b + wraps * len;
    fireBackward(events, rest, len, false, fire);
    time = rest;
    return false;
}

}  // namespace detail
}  // namespace Engine
