#pragma once
// The camp camera as the camp's popups reach it: the camera lives in the world layer above,
// which installs the zoom-out when its camp is built. Without it closing zooms nothing.
#include <functional>

namespace UI::Popups {

struct CampPopupCamera {
    static inline std::function<void()> ZoomOut;

    static void ZoomOutIfInstalled() {
        if (ZoomOut) ZoomOut();
    }
};

}  // namespace UI::Popups
