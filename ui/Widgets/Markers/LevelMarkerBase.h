#pragma once
// The base of markers that follow a world point: each frame they may project it through the
// main camera onto the screen.
#include <limits>

#include "engine/Component.h"
#include "engine/Math.h"

namespace UI::Widgets::Markers {

class LevelMarkerBase : public Engine::Component {
public:
    void InitWorldPosition(Engine::Vector3 worldPosition);
    // The world point behind a screen position (its z the depth) is kept; the marker sits at it.
    void InitScreenPosition(Engine::Vector3 screenPosition);
    // Without a main camera the marker keeps its place.
    void RecalculatePosition();

    Engine::Vector3 WorldPosition() const { return _worldPosition; }

    static void RegisterType();

protected:
    static constexpr float kUnset = -std::numeric_limits<float>::infinity();
    Engine::Vector3 _worldPosition{kUnset, kUnset, kUnset};
    Engine::Vector3 _worldOffset{};
};

}  // namespace UI::Widgets::Markers
