#pragma once
// The world map scene's manager: takes the AppContext slot when its object wakes, collects
// the map objects, locks and opens them from the saved game state, plays the unlock
// animations of the newly opened ones left to right with camera moves, then opens the map
// screen. It records the map's visit and close, and Escape leaves the map for the last level.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "world/map/MapObjectBehaviour.h"

namespace Game::Map {

class MapManager : public Engine::Component {
public:
    float CameraMoveTime = 1;
    float UnlockAnimationTime = 2;

    void RegisterMapObject(MapObjectBehaviour* mapObject);
    // The first registered object standing for that location, or null.
    MapObjectBehaviour* GetMapObject(int locationId) const;
    const std::vector<Engine::Handle<MapObjectBehaviour>>& MapObjects() const { return _mapObjects; }
    // The map sequence has run to its end (the map screen is open).
    bool IsSequenceDone() const { return _sequenceDone; }

    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::Routine DoAllMapAnimations();

    std::vector<Engine::Handle<MapObjectBehaviour>> _mapObjects;
    bool _sequenceDone = false;
};

}  // namespace Game::Map
