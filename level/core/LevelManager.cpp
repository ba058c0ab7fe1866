/*
 * Runs one level from loading to unloading and keeps the lists of what stands in it. Start
 * publishes the hub in AppContext and loads the level scene; its completion starts the routine
 * that opens the level for play, and an optional graphics scene follows. Objects register
 * themselves as they appear, and the hub holds them through handles, so each walk skips empty
 * ones. Changes only mark the walkable map stale; the path queries rebuild it before they search.
 * A level that cannot be loaded is replaced by the first level or the map.
 */
#include "level/core/LevelManager.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "actors/ActorBase.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneManager.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/Utils/TilePos.h"
#include "frame/services/ServiceTable.h"
#include "frame/services/analytics/AnalyticsManager.h"
#include "gamestate/models/Models.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/components/LevelEntranceBehaviour.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "look/lighting/MaterialFix.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/LoadingScreen.h"

namespace Game::Level {

using Components::LevelBaseComponentBehaviour;
using Components::LevelEntranceBehaviour;
using Components::LevelPlayerBehaviour;

namespace {

// Unloads the scene that `operation` brings in once it has arrived; for a hub destroyed
// while its level was still loading.
void UnloadWhenLoaded(const Engine::AsyncOperationPtr& operation, const std::string& key) {
    if (!operation) return;
    // The callback holds a copy of the key and nothing of the hub, which no longer exists when the
    // load completes.
    operation->completed.Add([key](Engine::AsyncOperation&) {
        if (Engine::Scene* scene = Engine::SceneManager::GetSceneByName(key)) {
            Engine::SceneManager::UnloadSceneAsync(scene);
            Engine::Log::Info("Unloaded addressable: " + scene->name());
        }
    });
}

// The tile's y comes from the world's z, the height being left out: (2.2, 5, 6.9) is tile (2, 7).
Utils::TilePos TileOf(const Engine::Vector3& p) { return {Utils::RoundToInt(p.x), Utils::RoundToInt(p.z)}; }

// Lets callers use the service without testing for it. The controls it creates are null, which is
// why the hub tests `_controls` before each use.
class NoLevelActors : public ILevelActors {
public:
    std::unique_ptr<ILevelControls> CreateControls() override { return nullptr; }
    void ResetCamera() override {}
    void FocusCamera(Engine::Vector3, float) override {}
    void QueueArrivalWalk(Components::LevelPlayerBehaviour&, int, int, float) override {}
};

}  // namespace

ILevelActors& ILevelActors::NullService() {
    static NoLevelActors none;
    return none;
}

ILevelComponentHub* ILevelComponentHub::Current() { return AppContext::LevelManager.Get(); }
Model::Levels::LevelModel* ILevelComponentHub::GameLevelModel() { return LevelManager::GameLevelModel(); }
ILevelActors* ILevelComponentHub::Actors() { return &Service<ILevelActors>(); }

// Static, so it reads the game's models and cannot see `_levelsOverride`; GetLevelModel honours
// the override. The pointer does not own the model and holds only while `CurrentLevel` does.
Model::Levels::LevelModel* LevelManager::GameLevelModel() {
    if (!AppContext::Models || !AppContext::Models->LevelsModel) return nullptr;
    return AppContext::Models->LevelsModel->CurrentLevel.get();
}

Model::Levels::LevelsModel* LevelManager::GetLevelsModel() const {
    if (_levelsOverride) return _levelsOverride;
    return AppContext::Models ? AppContext::Models->LevelsModel.get() : nullptr;
}

Model::Levels::LevelModel* LevelManager::GetLevelModel() const {
    Model::Levels::LevelsModel* levels = GetLevelsModel();
    return levels ? levels->CurrentLevel.get() : nullptr;
}

// ---- registration --------------------------------------------------------------------------

void LevelManager::RegisterLevelComponent(LevelBaseComponentBehaviour* levelComponent) {
    if (levelComponent == nullptr) return;
    // The index is taken before the entry is appended, so it names the new entry's place. For a
    // component already listed try_emplace changes nothing: registered at entries 3 and 7, it
    // keeps first 3 and ends with count 2.
    auto [registration, fresh] = _registrations.try_emplace(levelComponent, Registration{_levelComponents.size(), 0});
    (void)fresh;
    ++registration->second.count;
    _levelComponents.emplace_back(levelComponent);
    if (auto* actor = dynamic_cast<Actors::ActorBase*>(levelComponent)) _levelActors.emplace_back(actor);
    // RefreshEntrance works on `_player`, which only RegisterPlayer sets, so this does nothing for
    // a player that has not gone through there.
    if (dynamic_cast<LevelPlayerBehaviour*>(levelComponent) != nullptr) RefreshEntrance();
}

// Takes back one registration, the earliest. An unknown component is ignored.
void LevelManager::UnregisterLevelComponent(LevelBaseComponentBehaviour* levelComponent) {
    auto registration = _registrations.find(levelComponent);
    if (registration == _registrations.end()) return;
    const std::size_t first = registration->second.first;
    // The entry is emptied, not erased: erasing would shift the later entries, and with them the
    // indexes in `_registrations` and the position of a walk in progress.
    _levelComponents[first].Reset();
    ++_emptyEntries;
    // With entries 3 and 7, the first call empties 3 and moves `first` to 7; the second empties 7
    // and drops the record.
    if (--registration->second.count == 0) {
        _registrations.erase(registration);
    } else {
        // Registered more than once: its next entry becomes the first.
        std::size_t next = first + 1;
        while (next < _levelComponents.size() && _levelComponents[next].Get() != levelComponent) ++next;
        registration->second.first = next;
    }
    CompactComponents();
}

// Holds off compaction for as long as it lives. It is a counter and not a flag because a walk may
// start inside another one.
LevelManager::WalkingComponents::WalkingComponents(LevelManager& hub) : _hub(hub) { ++_hub._walkingComponents; }

LevelManager::WalkingComponents::~WalkingComponents() {
    --_hub._walkingComponents;
    // Catches up on removals made during the walk. In a nested walk the count is still above zero
    // here, so the outermost one does the work.
    _hub.CompactComponents();
}

void LevelManager::CompactComponents() {
    // Waits until the empty entries reach half the list plus 8, so the cost of a rebuild is spread
    // over many removals: 100 entries are compacted at 58 empty ones. A list shorter than 16
    // entries never gets there.
    if (_walkingComponents > 0 || _emptyEntries * 2 < _levelComponents.size() + 16) return;
    std::vector<Engine::Handle<LevelBaseComponentBehaviour>> kept;
    kept.reserve(_levelComponents.size() - _emptyEntries);
    // Every index may change, so the records are built anew from the entries kept. Order is
    // preserved, and a component listed twice gets its count of 2 back. Entries whose handle has
    // gone null without an unregister are dropped too.
    _registrations.clear();
    for (auto& handle : _levelComponents) {
        LevelBaseComponentBehaviour* component = handle.Get();
        if (component == nullptr) continue;
        auto [registration, fresh] = _registrations.try_emplace(component, Registration{kept.size(), 0});
        (void)fresh;
        ++registration->second.count;
        kept.push_back(std::move(handle));
    }
    _levelComponents = std::move(kept);
    _emptyEntries = 0;
}

// The controls exist by the time a player in the level scene registers, since Start creates them
// before it begins loading that scene.
void LevelManager::RegisterPlayer(LevelPlayerBehaviour* player) {
    _player = player;
    if (_controls) _controls->RegisterPlayer(player);
    RefreshEntrance();
}

void LevelManager::RegisterEntrance(LevelEntranceBehaviour* entrance) {
    _entrances.emplace_back(entrance);
    // Player and entrances may register in either order. Both sides call this, so whichever comes
    // last finds the other present.
    RefreshEntrance();
}

void LevelManager::RegisterActorLaser(Actors::ActorBase* actorLaser) { _levelLaserComponents.emplace_back(actorLaser); }

void LevelManager::UnregisterActorLaser(Actors::ActorBase* actorLaser) {
    // Removes one entry at most, so a laser registered twice has to be unregistered twice.
    auto it = std::find_if(_levelLaserComponents.begin(), _levelLaserComponents.end(),
                           [&](const auto& h) { return h.Get() == actorLaser; });
    if (it != _levelLaserComponents.end()) _levelLaserComponents.erase(it);
}

// ---- signals -------------------------------------------------------------------------------

void LevelManager::OnTileHeightChanged(const std::vector<int>& tileIds, const std::vector<float>& newTileHeights) {
    Model::Levels::LevelModel* model = GetLevelModel();
    const int width = model ? model->GetLevelWidth() : 0;
    // Components that register during the calls are not visited.
    const std::size_t count = _levelComponents.size();
    // The calls below may unregister components. The guard keeps the entries in place, so the
    // indexes up to `count` stay valid; an index also survives the vector growing, which an
    // iterator would not.
    WalkingComponents walking(*this);
    for (std::size_t i = 0; i < count; ++i) {
        LevelBaseComponentBehaviour* component = _levelComponents[i].Get();
        if (component == nullptr) continue;
        const Engine::Vector3 p = component->transform()->position();
        const int id = Utils::TilePos::GetTileIdFromPosition(p.x, p.y, p.z, width);
        // The two lists are parallel. With ids {5, 9} and heights {1.0, 2.5}, a component on tile
        // 9 gets 2.5. For an id given twice the first height counts.
        auto at = std::find(tileIds.begin(), tileIds.end(), id);
        if (at == tileIds.end()) continue;
        const auto index = static_cast<std::size_t>(at - tileIds.begin());
        // A height list shorter than the id list leaves the surplus tiles as they are.
        if (index >= newTileHeights.size()) continue;
        component->AnimateToNewHeight(newTileHeights[index]);
        if (auto* actor = dynamic_cast<Actors::ActorBase*>(component)) OnActorMoved(actor);
    }
}

// ---- walkable map and paths ----------------------------------------------------------------

void LevelManager::SetWalkableDirty(bool forcedRefresh) {
    // Only marks the map; several changes before the next path query cost one rebuild. A forced
    // refresh also sends the moved notice at once, with null because no single actor caused it.
    _isWalkableDirty = true;
    if (forcedRefresh) OnActorMoved(nullptr);
}

void LevelManager::UpdateWalkableData() {
    if (!_isWalkableDirty) return;
    Model::Levels::LevelModel* model = GetLevelModel();
    // The map stays marked when there is no grid yet, so a later query tries again.
    if (model == nullptr || model->GetAStarGrid() == nullptr) return;
    const int w = model->GetLevelWidth();
    const int h = model->GetLevelHeight();
    const int size = w * h;
    // Tiles start as walkable, so one without any component on it stays open.
    _walkable.assign(static_cast<std::size_t>(size), true);
    const std::size_t count = _levelComponents.size();
    WalkingComponents walking(*this);
    for (std::size_t i = 0; i < count; ++i) {
        LevelBaseComponentBehaviour* component = _levelComponents[i].Get();
        if (component == nullptr) continue;
        int id;
        // The content record's tile is used when there is one; the object's position in the scene
        // counts only for components without a record.
        if (std::shared_ptr<ContentBase> content = component->GetContent()) {
            // Trigger areas have no say in whether a tile is walkable.
            if (dynamic_cast<const ContentTriggerArea*>(content.get()) != nullptr) continue;
            id = Utils::TilePos::GetTileId(content->TileX, content->TileY, w);
            // A record off the grid's columns would wrap into the next row.
            if (content->TileX < 0 || content->TileX >= w) id = -1;
        } else {
            const Engine::Vector3 p = component->transform()->position();
            const int x = Utils::RoundToInt(p.x);
            // Columns are checked here for the same reason as above: on a grid 10 wide, x = 10 in
            // row 2 would otherwise pass for x = 0 in row 3.
            id = (x < 0 || x >= w) ? -1 : Utils::TilePos::GetTileId(x, Utils::RoundToInt(p.z), w);
        }
        // Catches the columns marked -1 and also rows off either end of the grid, which would
        // index outside `_walkable`.
        if (id < 0 || id >= size) {
            DebugLog::Log("You have level component outside of grid !!! " + component->name(), true);
            continue;
        }
        // Once a tile is blocked, the later components on it are not asked.
        const auto index = static_cast<std::size_t>(id);
        if (_walkable[index]) _walkable[index] = component->IsWalkable();
    }
    model->GetAStarGrid()->UpdateWalkableData(_walkable);
    _isWalkableDirty = false;
    // Counts finished rebuilds only; the early returns above leave it unchanged.
    ++_walkableRebuilds;
}

std::optional<Pathfinding::NodePath> LevelManager::FindPath(Pathfinding::AStarNode& startNode,
                                                            Pathfinding::AStarNode& targetNode, float maximumHeight) {
    // Comes first in each path query, so changes marked since the last one are in the grid before
    // the search. It returns nothing, hence the separate test for a model and grid below.
    UpdateWalkableData();
    Model::Levels::LevelModel* model = GetLevelModel();
    if (model == nullptr || model->GetAStarGrid() == nullptr) return std::nullopt;
    return Pathfinding::AStar::FindPath(startNode, targetNode, *model->GetAStarGrid(), maximumHeight);
}

std::optional<Pathfinding::ReadOnlyPath> LevelManager::GetStraightPath(int fromX, int fromY, int toX, int toY,
                                                                       bool isHorizontal, bool ignoreWalkability) {
    // The map is refreshed even when `ignoreWalkability` is set; the flag is only passed on to the
    // search.
    UpdateWalkableData();
    Model::Levels::LevelModel* model = GetLevelModel();
    if (model == nullptr || model->GetAStarGrid() == nullptr) return std::nullopt;
    return Pathfinding::AStar::GetStraightPath(fromX, fromY, toX, toY, isHorizontal, *model->GetAStarGrid(),
                                               ignoreWalkability);
}

Pathfinding::ReadOnlyPath LevelManager::GetPossibleStraightPathAround(int x, int y, bool isHorizontal, int characterOffset,
                                                                      float maximumHeight) {
    UpdateWalkableData();
    Model::Levels::LevelModel* model = GetLevelModel();
    // With no level or grid this answers with an empty path, where FindPath and GetStraightPath
    // answer nullopt.
    if (model == nullptr || model->GetAStarGrid() == nullptr) return {};
    return Pathfinding::AStar::GetPossibleStraightPathAround(x, y, isHorizontal, characterOffset, *model->GetAStarGrid(),
                                                             maximumHeight);
}

Pathfinding::ReadOnlyPath LevelManager::GetPossibleStraightPathToSideLaserBeam(int x, int y, int characterOffset,
                                                                               RotationSide rotationSide,
                                                                               float maximumHeight) {
    UpdateWalkableData();
    Model::Levels::LevelModel* model = GetLevelModel();
    if (model == nullptr || model->GetAStarGrid() == nullptr) return {};
    return Pathfinding::AStar::GetPossibleStraightPathToSideLaserBeam(x, y, characterOffset, rotationSide,
                                                                      *model->GetAStarGrid(), maximumHeight);
}

// ---- queries -------------------------------------------------------------------------------

std::shared_ptr<ContentEntrance> LevelManager::GetEntrance(int x, int y) const {
    // Compares the tiles the entrances stand on now, in order of registration, and the first match
    // wins. The content returned can be null even though an entrance stands there.
    for (const auto& handle : _entrances) {
        LevelEntranceBehaviour* entrance = handle.Get();
        if (entrance == nullptr) continue;
        const Utils::TilePos tile = TileOf(entrance->transform()->position());
        if (tile.x == x && tile.y == y) return entrance->Content;
    }
    return nullptr;
}

Actors::ActorBase* LevelManager::GetActorLaserOnTile(int tileX, int tileY) const {
    // The position is read at each call, so a laser that moves needs no update here. If two share
    // a tile, the one registered first is returned.
    for (const auto& handle : _levelLaserComponents) {
        Actors::ActorBase* laser = handle.Get();
        if (laser == nullptr) continue;
        const Utils::TilePos tile = TileOf(laser->transform()->position());
        if (tile.x == tileX && tile.y == tileY) return laser;
    }
    return nullptr;
}

// The pointers are plain and do not keep the actors alive, so the list is for immediate use.
std::vector<Actors::ActorBase*> LevelManager::GetLevelActors() const {
    std::vector<Actors::ActorBase*> actors;
    for (const auto& handle : _levelActors)
        if (auto* actor = handle.Get()) actors.push_back(actor);
    return actors;
}

LevelPlayerBehaviour* LevelManager::GetPlayer() const { return _player.Get(); }

// Gives one element per registration, in order, so a component registered twice appears twice.
std::vector<LevelBaseComponentBehaviour*> LevelManager::GetLevelComponents() const {
    std::vector<LevelBaseComponentBehaviour*> components;
    for (const auto& handle : _levelComponents)
        if (auto* component = handle.Get()) components.push_back(component);
    return components;
}

// ---- entrances -----------------------------------------------------------------------------

void LevelManager::RefreshEntrance() {
    // Called on each registration of a player or an entrance, so returning early is normal until
    // both the player and the levels model are there.
    LevelPlayerBehaviour* player = _player.Get();
    if (player == nullptr) return;
    const Model::Levels::LevelsModel* levelsModel = GetLevelsModel();
    if (levelsModel == nullptr) return;
    const auto& levels = *levelsModel;
    // Entrances that register during a placement are not visited by it.
    const std::size_t count = _entrances.size();
    for (std::size_t i = 0; i < count; ++i) {
        LevelEntranceBehaviour* entrance = _entrances[i].Get();
        if (entrance == nullptr || !entrance->Content) continue;
        const auto& content = *entrance->Content;
        // The entrance has to name both the level the player came from and the entrance used
        // there; a match on one alone is passed over.
        if (content.EntranceToLevel.value_or("") != levels.LastLevelId ||
            content.EntranceId.value_or("") != levels.LastLevelEntranceId)
            continue;
        // The position is set before the camera is focused, so the camera goes to the new place.
        // The loop does not stop here: if several entrances match, the last one registered decides
        // where the player stands.
        player->transform()->SetPosition(entrance->transform()->position());
        player->FocusCameraOnPlayer();
        SetWalkableDirty(false);
        Components::LevelGridPointBehaviour* landing = entrance->TargetLandingPosition.Get();
        if (landing == nullptr) continue;
        const Utils::TilePos from = TileOf(entrance->transform()->position());
        const Utils::TilePos to = TileOf(landing->transform()->position());
        // A walk is queued only when the landing point is on another tile: from (3, 4) to (3, 6)
        // the player walks, from (3, 4) to (3, 4) it stays.
        if (from.x == to.x && from.y == to.y) continue;
        Service<ILevelActors>().QueueArrivalWalk(*player, to.x, to.y, 1.0f);
    }
}

// ---- start-up and tear-down ----------------------------------------------------------------

void LevelManager::Start() {
    // Set before the scene is loaded, because the objects in it find the hub through this slot.
    AppContext::LevelManager = this;
    ILevelActors& actors = Service<ILevelActors>();
    _controls = actors.CreateControls();
    actors.ResetCamera();
    if (Model::Levels::LevelModel* model = GameLevelModel()) {
        model->SetLevelHub(this);
        // Remembered so that OnDestroy detaches the hub from this model only.
        _modelServed = model;
    }
    _levelName = AppContext::Models ? AppContext::Models->LevelsModel->CurrentLevelName : std::string();
    // The name becomes part of the scene key below, so it is checked before it is used.
    if (!AppContext::IsSafeLevelName(_levelName)) {
        LevelLoadFailed(_levelName, "the name is not a level name");
        return;
    }
    _levelSceneKey = Constants::SRC_LEVEL + _levelName;
    // Looked up before loading, so that a scene missing from the build goes straight to the
    // fallback and no load is begun.
    if (!Engine::Resources::FindScene(_levelSceneKey)) {
        DebugLog::Log("Failed to instantiate scene: " + _levelSceneKey, false);
        LevelLoadFailed(_levelName, "the build holds no scene " + _levelSceneKey);
        return;
    }
    _loadOperation = Engine::SceneManager::LoadSceneAsync(_levelSceneKey);
    // The load can outlast the hub. The callback goes through a handle and does nothing once the
    // hub is gone; OnDestroy arranges the unloading for that case.
    Engine::Handle<LevelManager> self(this);
    _loadOperation->completed.Add(this, [self](Engine::AsyncOperation&) {
        if (LevelManager* hub = self.Get()) hub->OnLevelSceneLoadCompleted();
    });
    UI::Screens::LoadingScreen::SetAsyncOperationHandle(_loadOperation);
}

void LevelManager::OnLevelSceneLoadCompleted() {
    Engine::Scene* scene = Engine::SceneManager::GetSceneByName(_levelSceneKey);
    // Both are tested: the scene may be absent without an error text, and then a general reason is
    // given.
    if (scene == nullptr || !_loadOperation->error().empty()) {
        DebugLog::Log("Failed to instantiate scene: " + _levelSceneKey, false);
        LevelLoadFailed(_levelName, _loadOperation->error().empty() ? "its scene did not load" : _loadOperation->error());
        return;
    }
    // Kept for OnDestroy, which unloads the scene through this handle.
    _levelScene = scene;
    Utils::MaterialFix::FixSceneMaterials(*scene);
    OnSceneLoaded(scene);
}

void LevelManager::OnSceneLoaded(Engine::Scene* scene) {
    Engine::SceneManager::SetActiveScene(scene);
    DebugLog::Log("DEBUG - LEVEL - loaded scene " + _levelSceneKey);
    // Started before the graphics scene is even looked for, so the level can be playable while its
    // graphics are still loading.
    StartRoutine(AllComponentsReady());
    const std::string graphicsKey = _levelSceneKey + Constants::LEVEL_SCENE_GRAPHICS_POSTFIX;
    // A level without a graphics scene is normal and not reported.
    if (!Engine::Resources::FindScene(graphicsKey)) return;
    _graphicsSceneKey = graphicsKey;
    _graphicsLoadOperation = Engine::SceneManager::LoadSceneAsync(graphicsKey);
    Engine::Handle<LevelManager> self(this);
    _graphicsLoadOperation->completed.Add(this, [self, graphicsKey](Engine::AsyncOperation& operation) {
        Engine::Scene* graphics = Engine::SceneManager::GetSceneByName(graphicsKey);
        if (graphics == nullptr || !operation.error().empty()) {
            DebugLog::Log("Failed to instantiate scene: " + graphicsKey, false);
            // A failed graphics scene is only logged; unlike the level scene, it does not send the
            // player elsewhere.
            return;
        }
        Utils::MaterialFix::FixSceneMaterials(*graphics);
        if (LevelManager* hub = self.Get()) hub->_graphicsScene = graphics;
    });
}

Engine::Routine LevelManager::AllComponentsReady() {
    // Gives the new scene's objects a frame to start and register before the map is marked stale
    // and the moved notice goes out.
    co_await Engine::Wait::NextFrame();
    SetWalkableDirty(true);
    if (auto* screen = UI::Popups::PopupManager::GetPopup<UI::Screens::IngameScreen>())
        screen->Init(std::make_shared<UI::Screens::IngameScreenConfig>());
    // The loading screen closes only after the in-game screen has been set up behind it.
    UI::Screens::LoadingScreen::Close();
    _levelReady = true;
    AppContext::PreloadAddressables();
    // The flag limits this to the first level loaded in a run, while the counter is kept in the
    // preferences. With nothing stored, `runs` is 0: 1 is saved and the event name ends in "_0";
    // the next run sends "_1".
    if (!AppContext::FLAG_FIRST_LOAD_LEVEL_DONE) {
        int runs = Engine::Preferences::GetInt(Constants::PLAYER_PREFS_TRACKING_LOADING_TIME, 0);
        Engine::Preferences::SetInt(Constants::PLAYER_PREFS_TRACKING_LOADING_TIME, runs + 1);
        AnalyticsManager::Log_GameCustomEvent(Constants::ANALITICS_EVENT_LOADING_TIME + "_" + std::to_string(runs),
                                              Engine::Numbers::Format(Engine::Time::realtimeSinceStartup));
        AppContext::FLAG_FIRST_LOAD_LEVEL_DONE = true;
    }
}

void LevelManager::Update() {
    if (_controls) _controls->Update();
}

void LevelManager::LevelLoadFailed(const std::string& levelName, const std::string& reason) {
    DebugLog::Log("DEBUG - LEVEL - cannot load level '" + levelName + "': " + reason, true);
    std::string firstLevel;
    // A first level that cannot be determined must not stop the fallback: the name stays empty and
    // the map is opened below.
    try {
        firstLevel = Constants::GetFirstLevel();
    } catch (const std::exception& e) {
        DebugLog::Log(std::string("DEBUG - LEVEL - no first level: ") + e.what(), true);
    }
    // The comparison prevents an endless loop, since restarting the level that has just failed
    // would lead back here.
    if (!firstLevel.empty() && firstLevel != levelName) {
        AppContext::StartGameLevel(firstLevel, false, -1);
        return;
    }
    // The first level itself cannot be played: the map, rather than a screen that never closes.
    AppContext::StartMap(false);
}

void LevelManager::OnDestroy() {
    // Only while that model is still the current one (a switch may have replaced it).
    if (Model::Levels::LevelModel* model = GameLevelModel(); model != nullptr && model == _modelServed)
        model->SetLevelHub(nullptr);
    // Only scenes that have finished loading are unloaded here; the ones still on their way are
    // handled below.
    for (Engine::Handle<Engine::Scene>* held : {&_graphicsScene, &_levelScene}) {
        Engine::Scene* scene = held->Get();
        if (scene == nullptr || !scene->isLoaded()) continue;
        // Copied first, because the scene may no longer be usable after the unload call.
        std::string name = scene->name();
        if (Engine::SceneManager::UnloadSceneAsync(scene)) Engine::Log::Info("Unloaded addressable: " + name);
    }
    // A scene still loading cannot be reached through the handles yet, so its unloading is hung on
    // the operation's completion.
    if (_loadOperation && !_loadOperation->isDone()) UnloadWhenLoaded(_loadOperation, _levelSceneKey);
    if (_graphicsLoadOperation && !_graphicsLoadOperation->isDone())
        UnloadWhenLoaded(_graphicsLoadOperation, _graphicsSceneKey);
}

void LevelManager::RegisterType() {
    // Unlike LevelHelper, the hub lists no fields, so its registration ties no scene values to it.
    ENGINE_REGISTER_COMPONENT(LevelManager, "Game.Level.LevelManager");
}

}  // namespace Game::Level
