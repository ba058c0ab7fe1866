#pragma once
// The desktop backend: an SDL2 window with an OpenGL 3.3 core context. Once open it feeds
// the engine's input from the window's events (and from an input script, when given), turns
// minimising and focus loss into the application's pause, quits on close, tells the device
// the window's size, and after every frame draws the scenes and canvases and plays the audio
// sources.
#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/backend/Backend.h"

namespace Engine::Backend::Sdl {

class Window final : public DesktopWindow {
public:
    // Null with `error` when SDL, the window or the OpenGL context cannot be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::shared_ptr<InputBackend> script,
                                        std::string& error);
    ~Window() override;

    bool Finish(std::string& error) override;

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine::Backend::Sdl
