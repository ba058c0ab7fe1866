#pragma once
// A check of the packaged levels together, through their entrances: each entrance leads to a
// level whose scene exists and which has the entrance back (the same EntranceId, leading to
// the level left), since the arriving player is put on that one; and every level can be
// reached from the first level.
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Game::Level::Tools {

struct LevelEntranceLink {
    std::string Entrance;  // as problems name it: "'Name' [type]"
    std::string ToLevel;
    std::string EntranceId;
};

struct LevelLinks {
    std::string Level;
    std::vector<LevelEntranceLink> Entrances;
};

// The entrances of a loaded level content scene; the level is the scene's name.
LevelLinks LinksOf(const Engine::Scene& scene);

// The links of every level content scene of the data folder the resources are read from
// ("Scenes/Levels/<name>.json", not the "__graphics" companions), in name order; each scene is
// loaded alone and the engine reset after it. A scene that does not load is left out.
std::vector<LevelLinks> LoadLevelLinks(const std::filesystem::path& dataDir);

// One line per problem, each led by the level it concerns; empty when the world is sound.
// Reachability is checked only when a first level is given.
std::vector<std::string> ValidateLevelWorld(const std::vector<LevelLinks>& levels, const std::string& firstLevel);

}  // namespace Game::Level::Tools
