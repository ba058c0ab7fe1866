#pragma once
// One of the location's rank stars over the dig progress bar, on or off.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace UI::Widgets::Hud {

class LevelProgressStarBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> OnPicture, OffPicture;
    void SetState(bool on);
    bool IsOn() const { return _on; }

    static void RegisterType();

private:
    bool _on = false;
};

}  // namespace UI::Widgets::Hud
