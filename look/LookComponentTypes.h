#pragma once

namespace Game::Look {

// The scene look's components that scenes name; bases before derived types.
void RegisterLookComponentTypes();

}  // namespace Game::Look
