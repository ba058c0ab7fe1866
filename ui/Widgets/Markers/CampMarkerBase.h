#pragma once
// The base of the markers pinned to a point of the camp: the point, unset until given.
#include <limits>

#include "engine/Component.h"
#include "engine/Math.h"

namespace UI::Widgets::Markers {

class CampMarkerBase : public Engine::Component {
public:
    Engine::Vector3 WorldPosition() const { return _worldPosition; }

    static void RegisterType();

protected:
    void OnDestroy() override { Deinit(); }
    virtual void Deinit() {}

    static constexpr float kUnset = -std::numeric_limits<float>::infinity();
    Engine::Vector3 _worldPosition{kUnset, kUnset, kUnset};
};

}  // namespace UI::Widgets::Markers
