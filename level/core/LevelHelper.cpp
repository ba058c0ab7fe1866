/*
 * Prepares a level scene in three engine callbacks that hand data on through members. Awake keeps
 * the scene in `_levelScene` and sizes the model, Start fills `_tilesInLevel`, and the first
 * Update that finds the scene loaded uses both and sets `_isInit`, after which Update does
 * nothing.
 */
#include "level/core/LevelHelper.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneManager.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "gamestate/models/Models.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/components/LevelTileBehaviour.h"

namespace Game::Level {

namespace {

// One shared function object, built on first use and returned by reference, so the setter and the
// reader work on the same one. An empty function means no override.
std::function<int()>& CapacitySource() {
    static std::function<int()> source;
    return source;
}

// A set source wins over the camp model. Without a source or a camp model the capacity is 0, which
// makes each tile's computed energy 0 as well.
int EnergyCapacityMax() {
    if (CapacitySource()) return CapacitySource()();
    if (!AppContext::Models || !AppContext::Models->CampModel) return 0;
    return AppContext::Models->CampModel->GetEnergyCapacityMax();
}

}  // namespace

// Both divisions drop the remainder, and the order matters: capacity 25 over 4 tiles gives 75 / 2
// = 37, then 37 / 4 = 9.
int LevelHelper::TileEnergyFor(int energyCapacityMax, int tileCount) {
    if (tileCount <= 0) return 0;
    return ((energyCapacityMax * 3) / 2) / tileCount;
}

void LevelHelper::SetEnergyCapacitySource(std::function<int()> source) { CapacitySource() = std::move(source); }

void LevelHelper::Awake() {
    _levelScene = gameObject()->scene();
    Model::Levels::LevelModel* model = Components::LevelBaseComponentBehaviour::CurrentLevelModel();
    if (model == nullptr) {
        DebugLog::Log("DEBUG - LEVEL - no current level to set up for '" + name() + "'", true);
        return;
    }
    // Has to come before the loop below, because the grid points write into the grid this creates.
    model->Init(LevelWidth, LevelHeight);
    Engine::Transform* grid = transform()->Find(Constants::LEVEL_MANAGER_GRID_GO_NAME);
    if (grid == nullptr) {
        DebugLog::Log("You have empty Grid in '" + name() + "'", true);
        return;
    }
    // Only direct children of the grid object are visited. One without the component is logged and
    // the rest still run.
    for (Engine::Transform* child : grid->Children()) {
        if (auto* point = child->gameObject()->GetComponent<Components::LevelGridPointBehaviour>())
            point->Init();
        else
            DebugLog::Log("You have empty LevelGridPointBehaviour in '" + child->gameObject()->name() + "'", true);
    }
}

void LevelHelper::Start() {
    // Emptied first so that tiles are not listed twice. Handles are kept because a tile may be
    // destroyed before Update reaches it.
    _tilesInLevel.clear();
    for (auto* tile : Engine::SceneManager::FindObjectsOfType<Components::LevelTileBehaviour>()) _tilesInLevel.emplace_back(tile);
}

void LevelHelper::Update() {
    if (_isInit) return;
    Engine::Scene* scene = _levelScene.Get();
    // Until the scene reports itself loaded nothing is marked, so the next frame tries again.
    if (scene == nullptr || !scene->isLoaded()) return;
    _isInit = true;
    if (Model::Levels::LevelModel* model = Components::LevelBaseComponentBehaviour::CurrentLevelModel())
        model->SetIsSessionFromLoad(true);
    if (!TileEnergyAutomaticCalculated) return;
    // Counts the tiles found in Start, including those gone since: with capacity 100 and 10 tiles
    // found, each remaining one gets 150 / 10 = 15.
    const int count = static_cast<int>(_tilesInLevel.size());
    for (auto& handle : _tilesInLevel) {
        // The capacity is read again for each tile.
        if (auto* tile = handle.Get()) tile->SetEnergyOverride(TileEnergyFor(EnergyCapacityMax(), count));
    }
}

void LevelHelper::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LevelHelper, "Game.Level.LevelHelper", field("LevelWidth", &LevelHelper::LevelWidth),
                              field("LevelHeight", &LevelHelper::LevelHeight),
                              field("TileEnergyAutomaticCalculated", &LevelHelper::TileEnergyAutomaticCalculated),
                              field("IsShowGrid", &LevelHelper::IsShowGrid), field("GridColor", &LevelHelper::GridColor),
                              field("GridY", &LevelHelper::GridY));
}

}  // namespace Game::Level
