#pragma once
// The overlay layer of the short-lived markers drawn over the game world. Game code never
// holds it: it calls the static factories, which copy a template onto the layer.
#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/Screens/ScreenBehaviour.h"

namespace Engine {
class RectTransform;
}

namespace UI::Widgets::Markers {

class MarkerScreen : public Screens::ScreenBehaviour {
public:
    // Where special loot gathers on screen.
    Engine::Handle<Engine::RectTransform> SpecialLootRectangle;
    Engine::Handle<Engine::GameObject> DeveloperModeLabel;

    void OnOpenScreen(const std::shared_ptr<Popups::PopupConfig>& config) override;

    static MarkerScreen* Instance() { return _instance.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Handle<MarkerScreen> _instance;
};

}  // namespace UI::Widgets::Markers
