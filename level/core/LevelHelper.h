#pragma once
// On the root object of every level content scene. When the scene's objects wake, before any
// level component starts, it sizes the current level model (a fresh grid) and lets the grid
// points under its child "Grid" write their tiles' heights (first visit only). On its first
// frame it marks the level model set up and, when the scene asks for it, spreads an energy
// computed from the player's energy capacity over the level's tiles.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Scene.h"

namespace Game::Level::Components {
class LevelTileBehaviour;
}

namespace Game::Level {

class LevelHelper : public Engine::Component {
public:
    static void RegisterType();

    int LevelWidth = 0;
    int LevelHeight = 0;
    // Every tile's energy is overridden on the first frame.
    bool TileEnergyAutomaticCalculated = false;
    // Design time only: the tile grid the editor draws, and where.
    bool IsShowGrid = false;
    Engine::Color GridColor{1.0f, 0.0f, 1.0f, 1.0f};
    float GridY = 0.0f;
    // The start height of the downward rays that align grid points, which reach down to its negative.
    static constexpr int MAXIMUM_HEIGHT = 100;

    // (capacity × 3 / 2) / tiles, on integers; 0 without tiles.
    static int TileEnergyFor(int energyCapacityMax, int tileCount);
    // What the energy override reads as the player's energy capacity (the camp model's by
    // default; tests set their own, empty puts the game's back).
    static void SetEnergyCapacitySource(std::function<int()> source);

    bool IsInit() const { return _isInit; }
    const std::vector<Engine::Handle<Components::LevelTileBehaviour>>& TilesInLevel() const { return _tilesInLevel; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool _isInit = false;
    Engine::Handle<Engine::Scene> _levelScene;
    std::vector<Engine::Handle<Components::LevelTileBehaviour>> _tilesInLevel;
};

}  // namespace Game::Level
