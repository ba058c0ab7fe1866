#pragma once
// The base of the long-lived overlay layers of the UI scene (markers, bottom markers,
// tutorial, debug), which the ScreenManager finds and opens.
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "ui/Popups/PopupConfig.h"

namespace UI::Screens {

class ScreenBehaviour : public Engine::Component {
public:
    virtual void OnOpenScreen(const std::shared_ptr<Popups::PopupConfig>& config) {
        (void)config;
        if (!isActiveAndEnabled()) SetActiveAsLastSibling(true);
    }
    virtual void OnCloseScreen() {
        if (isActiveAndEnabled()) SetActiveAsLastSibling(false);
    }
    void SetActive(bool value) { gameObject()->SetActive(value); }

protected:
    // Layer ordering among siblings comes with the layers themselves.
    virtual void SetActiveAsLastSibling(bool isEnabled) {
        SetEnabled(isEnabled);
        gameObject()->SetActive(isEnabled);
    }
};

}  // namespace UI::Screens
