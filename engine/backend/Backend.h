#pragma once
// What a run is drawn and heard on. Headless runs (engine/backend/headless) have no window:
// input comes from a script and nothing is drawn. The desktop backend (engine/backend/sdl,
// built when SDL2 is found) opens a window, draws the scenes and the canvases after every
// frame, plays the audio sources and feeds mouse, touch and keyboard input. It is a module of
// its own, loaded by `OpenDesktopWindow`, so that a run without a window never loads SDL2,
// OpenGL and the libraries under them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"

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

// An open window of the desktop backend.
class DesktopWindow {
public:
    virtual ~DesktopWindow() = default;
    // After the frame loop: writes the screenshot and the frame times that were asked for;
    // false with `error` when a file cannot be written.
    virtual bool Finish(std::string& error) = 0;
};

// The module's entry point, named kDesktopEntry: null with `error` when no window can be had.
using DesktopOpenFunction = DesktopWindow* (*)(const WindowOptions& options, std::shared_ptr<InputBackend> script,
                                              std::string& error);
inline constexpr const char* kDesktopEntry = "StrataOpenDesktopWindow";

// Loads the desktop backend's module from `modulePath` (once; it stays loaded) and opens its
// window. Null with `error` when the module cannot be loaded or the window opened.
std::unique_ptr<DesktopWindow> OpenDesktopWindow(const std::string& modulePath, const WindowOptions& options,
                                                 std::shared_ptr<InputBackend> script, std::string& error);

}  // namespace Engine::Backend
