#pragma once
// The puzzle pieces' part of the level scene check: laser pieces with their beam holder (a
// child with no turn of its own), fluids under a valve's holder, valves whose current entry is
// in their list, decoration paths with waypoints.
#include <functional>
#include <string>

namespace Engine {
class Scene;
}

namespace Game::Level::Tools {

void ValidatePuzzlePieces(const Engine::Scene& scene, const std::function<void(const std::string&)>& report);

}  // namespace Game::Level::Tools
