#pragma once
// What a run is drawn and heard on. Headless runs (engine/backend/headless) have no window:
// input comes from a script and nothing is drawn. The desktop backend (engine/backend/sdl,
// built when SDL2 is found) opens a window, draws the scenes and the canvases after every
// frame, plays the audio sources and feeds mouse, touch and keyboard input.
#include <string>
#include <utility>
#include <vector>

namespace Engine::Backend {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    // Wait for the display between frames (a paced run); off for measured and scripted runs.
    bool vsync = true;
    // Written when the run ends: a PNG of the last frame, and one line of times per frame.
    std::string screenshot;
    std::string frameTimes;
    // PNGs of chosen frames, each written as that frame is shown: (frame number, file).
    std::vector<std::pair<long long, std::string>> screenshotsAt;
};

// Whether a display server is named (DISPLAY or WAYLAND_DISPLAY set and not empty).
bool DisplayAvailable();

}  // namespace Engine::Backend
