#pragma once
// The headless backend: no window, no sound; the input script, when there is one, is the
// only input, and the device keeps its fixed screen (see Device.h).
#include <memory>

#include "engine/Input.h"

namespace Engine::Backend::Headless {

void Install(std::shared_ptr<InputBackend> script);

}  // namespace Engine::Backend::Headless
