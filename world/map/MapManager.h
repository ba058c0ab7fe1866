#pragma once
// The world map scene's manager: takes the AppContext slot when its object is created and
// opens the map screen once the map is shown.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Game::Map {

class MapManager : public Engine::Component {
public:
    static void RegisterType();
    // The map objects (locations, shields) register here once they exist.
    const std::vector<Engine::Handle<Engine::GameObject>>& MapObjects() const { return _mapObjects; }

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<Engine::Handle<Engine::GameObject>> _mapObjects;
};

}  // namespace Game::Map
