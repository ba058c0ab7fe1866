#pragma once
// The marker over a laser piece that can be turned: it follows the piece (one unit above it),
// reprojected each frame, until its object is destroyed.
#include "engine/Handle.h"
#include "ui/Widgets/Markers/LevelMarkerBase.h"

namespace Engine {
class Transform;
}

namespace UI::Widgets::Markers {

class LaserRotateMarkerBehaviour : public LevelMarkerBase {
public:
    void Init(Engine::Transform* worldTransform);

    static void RegisterType();

protected:
    void Update() override;

private:
    Engine::Handle<Engine::Transform> _worldTransform;
};

}  // namespace UI::Widgets::Markers
