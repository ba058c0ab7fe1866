/*
 * Tells whether the environment names a display and hands the input script, when there is one, to
 * the engine's input.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <cstdlib>

#include "engine/backend/Backend.h"

namespace Engine::Backend {

bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as no display.
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

namespace Headless {

void Install(std::shared_ptr<InputBackend> script) {
    if (script) Input::SetBackend(std::move(script));
}

}  // namespace Headless
}  // namespace Engine::Backend
