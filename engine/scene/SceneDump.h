#pragma once
// A readable dump of a scene or object tree in the scene file format. Objects loaded from a
// file keep their ids (and, while unturned, their Euler angles), so a file round-trips.
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

class GameObject;
class Scene;

class SceneDump {
public:
    static nlohmann::json Write(const Scene& scene);
    static nlohmann::json Write(const GameObject& root);
    // Indented text of a dump.
    static std::string Text(const nlohmann::json& dump);
};

}  // namespace Engine
