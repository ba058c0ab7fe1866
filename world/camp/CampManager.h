#pragma once
// The camp scene's manager: takes the AppContext slot when its object wakes, holds the camp
// camera and the zoom event the camera raises, and marks the camp as visited each time it
// becomes active.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/Widgets/Markers/CampManagerEvent.h"

namespace Game::Camp {

class CampCamera;

class CampManager : public Engine::Component {
public:
    Engine::Handle<Game::Camp::CampCamera> CampCamera;
    CampManagerEvent Events;

    static void RegisterType();
    // Gives the UI layer the current manager's events and the camera's zoom-out.
    static void InstallSceneLinks();

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Game::Camp
