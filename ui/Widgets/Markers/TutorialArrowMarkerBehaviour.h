#pragma once
// The arrow a level's tutorial points with: it stays over the world point it was made for
// (one unit above it), reprojected each frame. Its button does nothing.
#include "engine/Handle.h"
#include "ui/Widgets/Markers/LevelMarkerBase.h"

namespace Engine {
class Button;
class Transform;
}  // namespace Engine

namespace UI::Widgets::Markers {

class TutorialArrowMarkerBehaviour : public LevelMarkerBase {
public:
    Engine::Handle<Engine::Button> ClickButton;

    void Init(Engine::Vector3 worldPosition, Engine::Transform* target);
    void OnClickButton() {}

    static void RegisterType();

protected:
    void Update() override { RecalculatePosition(); }

private:
    Engine::Handle<Engine::Transform> _target;
};

}  // namespace UI::Widgets::Markers
