#include <dlfcn.h>

#include "engine/backend/Backend.h"

namespace Engine::Backend {

std::unique_ptr<DesktopWindow> OpenDesktopWindow(const std::string& modulePath, const WindowOptions& options,
                                                 std::shared_ptr<InputBackend> script, std::string& error) {
    // Never closed: the window's code and the libraries under it live until the process ends.
    void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        // The loader's reason names the file.
        error = "cannot load the desktop backend: " + (reason ? std::string(reason) : modulePath);
        return nullptr;
    }
    auto open = reinterpret_cast<DesktopOpenFunction>(dlsym(module, kDesktopEntry));
    if (!open) {
        error = "the desktop backend " + modulePath + " has no entry point " + kDesktopEntry;
        return nullptr;
    }
    return std::unique_ptr<DesktopWindow>(open(options, std::move(script), error));
}

}  // namespace Engine::Backend
