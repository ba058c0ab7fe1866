#pragma once
// The camp camera's zoom notice and what the UI layer reaches of the camp scene. The camp lies
// above the UI, so the camp's registration fills the links; unset, or outside the camp, there
// are no events and a zoom-out does nothing.
#include <functional>

#include "engine/Event.h"

namespace Game::Camp {

struct OnCameraZoomChangedEvent {
    bool IsZoomIn = false;
};

class CampManagerEvent {
public:
    Engine::Event<const OnCameraZoomChangedEvent&> OnCameraZoomChanged;
};

struct CampSceneLinks {
    // The current camp manager's events; null outside the camp.
    static inline std::function<CampManagerEvent*()> Events;
    // The camp camera's flight back to the overview (the camp popups run it when they close).
    static inline std::function<void()> ZoomOut;

    static CampManagerEvent* CurrentEvents() { return Events ? Events() : nullptr; }
    static void ZoomOutCamera() {
        if (ZoomOut) ZoomOut();
    }
};

}  // namespace Game::Camp
