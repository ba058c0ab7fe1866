#pragma once
// A keyframed curve as designers set it: keys sorted by time, each with in and out tangents
// (slopes per unit of time); between two keys the value follows a cubic Hermite segment whose
// tangents are scaled by the keys' interval. An infinite tangent on either side of a segment
// makes it a step: the left key's value holds until the right key.
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

class Curve {
public:
    std::vector<Keyframe> keys;

    Curve() = default;
    explicit Curve(std::vector<Keyframe> k) : keys(std::move(k)) {}

    // Before the first key the first value holds, after the last the last; an empty curve is 0.
    float Evaluate(float time) const;

    bool operator==(const Curve&) const = default;
};

}  // namespace Engine
