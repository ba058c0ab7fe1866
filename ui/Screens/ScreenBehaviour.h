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

    static void RegisterType();

protected:
    // Enables and activates (or disables and deactivates) the layer. An enabled layer that
    // does not keep its place goes last among its siblings and then three places back, so
    // it is drawn beneath the three layers that follow it.
    void SetActiveAsLastSibling(bool isEnabled);
    // The debug, bottom-marker and tutorial layers keep their place.
    virtual bool KeepsSiblingPlace() const { return false; }
};

}  // namespace UI::Screens
