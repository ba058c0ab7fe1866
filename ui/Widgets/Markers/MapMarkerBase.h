#pragma once
// The base of the world map's markers: each frame the marker sits where the main camera sees
// its world point plus its offset; without a main camera it keeps its last place.
#include <limits>

#include "engine/Component.h"
#include "engine/Math.h"

namespace UI::Widgets::Markers {

class MapMarkerBase : public Engine::Component {
public:
    void RecalculatePosition();

    Engine::Vector3 WorldPosition() const { return _worldPosition; }
    Engine::Vector3 WorldOffset() const { return _worldOffset; }

    static void RegisterType();

protected:
    void Update() override { RecalculatePosition(); }

    static constexpr float kUnset = -std::numeric_limits<float>::infinity();
    Engine::Vector3 _worldPosition{kUnset, kUnset, kUnset};
    Engine::Vector3 _worldOffset{};
};

}  // namespace UI::Widgets::Markers
