#pragma once
// Small markers of paths and tutorials: the drag-path marker (one tile of the straight path a
// held block or laser piece can be dragged along: pops in later the farther it is from the
// held object, then pulses) and the tutorial arrow (a marker on the user interface's marker
// layer while its object is enabled). The player-path dots are the walk's own
// (actors/markers/PlayerPathBehaviour).
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace Game::Level::Components {

class DraggablePathBehaviour : public Engine::Component {
public:
    static void RegisterType();

    Engine::Handle<Engine::GameObject> PartRectangleGO;
    Engine::Handle<Engine::GameObject> PartRectangleInnerGO;

    // `delayIndex`: the marker's distance in tiles from the held object on (centerX, centerY).
    void Init(int delayIndex, int centerX, int centerY, bool isHorizontal);

protected:
    void OnDestroy() override;

private:
    void KillTweens();
    Engine::Tween _popIn;
    Engine::Tween _pulse;
};

// What makes a tutorial arrow's marker at a world position for a target: the user
// interface's bottom marker layer, which Game::Boot installs in the service table.
class ITutorialArrowMarkers {
public:
    virtual ~ITutorialArrowMarkers() = default;
    // Null when none is made.
    virtual Engine::GameObject* CreateMarker(Engine::Vector3 worldPosition, Engine::Transform* target) = 0;
    // Makes no marker.
    static ITutorialArrowMarkers& NullService();
};

class TutorialArrowBehaviour : public Engine::Component {
public:
    static void RegisterType();

    Engine::Handle<Engine::GameObject> TutorialArrowMarker;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateMarker();
    void DestroyMarker();
    bool _started = false;
};

}  // namespace Game::Level::Components
