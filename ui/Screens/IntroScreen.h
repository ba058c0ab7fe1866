#pragma once
// The first-run screen. Its start button (the whole screen: any tap) starts the theme's
// first level; once the next scene has loaded the screen closes itself with Deinit, so no
// close callback runs.
#include <memory>

#include "engine/Event.h"
#include "ui/Popups/PopupBase.h"

namespace UI::Screens {

class IntroScreen : public Popups::PopupBase {
public:
    IntroScreen() { _isPopup = false; }

    // The start button's handler; a second press does nothing.
    void OnStartButton();
    bool Started() const { return _started; }

protected:
    void Update() override;
    void OnDeinitialized() override;
    void OnDestroy() override;

private:
    void StopWaitingForScene();

    bool _started = false;
    Engine::EventToken _sceneLoadedToken = 0;
};

}  // namespace UI::Screens
