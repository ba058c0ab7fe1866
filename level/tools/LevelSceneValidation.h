#pragma once
// A check of a loaded level content scene before it ships: blank or repeated UIDs among the
// components with a record, pieces that take a record but have none, entrances with an empty
// target or id or a target that is no level of the game data, components off the level's
// grid, a missing level helper or "Grid", and the puzzle pieces' holders and lists
// (PuzzleSceneValidation.h).
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Game::Level::Tools {

// One line per problem, each led by the scene's name; empty when the scene is sound.
std::vector<std::string> ValidateLevelScene(const Engine::Scene& scene,
                                            const std::function<bool(const std::string&)>& isLevelName);

}  // namespace Game::Level::Tools
