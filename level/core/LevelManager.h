#pragma once
// The hub of the current level, in "LevelScene". When its scene starts it takes the
// AppContext slot, makes the level's input router, resets the level camera and loads the
// level's content scene ("Levels/" + level name) beside it; the "__graphics" companion follows
// when the build holds one. Every placed level object registers with it; it keeps the
// walkable map (rebuilt lazily before a path query), fronts the path queries, puts the player
// on the entrance it arrived through, fans out the actor-moved and tile-destroyed signals and
// passes tile height changes on. One frame after the load it opens the in-level screen and
// closes the loading screen. Destroyed with its scene, it unloads the level's scenes.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "gamestate/models/levels/ILevelPathHub.h"
#include "gamestate/models/levels/LevelManagerEvent.h"
#include "gamestate/models/levels/pathfinding/AStar.h"
#include "gamestate/records/ContentRecords.h"
#include "level/core/ILevelActors.h"
#include "level/core/ILevelComponentHub.h"
#include "level/core/LevelSignal.h"

namespace Model::Levels {
class LevelModel;
class LevelsModel;
}  // namespace Model::Levels

namespace Game::Level::Actors {
class ActorBase;
}

namespace Game::Level::Components {
class LevelBaseComponentBehaviour;
class LevelEntranceBehaviour;
class LevelPlayerBehaviour;
class LevelTileBehaviour;
}  // namespace Game::Level::Components

namespace Game::Level {

class LevelManager : public Engine::Component, public Model::Levels::ILevelPathHub, public ILevelComponentHub {
public:
    static void RegisterType();

    using ActorMovedEvent = LevelSignal<Actors::ActorBase*>;
    using TileDestroyedEvent = LevelSignal<Components::LevelTileBehaviour*>;
    using SignalToken = std::uint64_t;

    // The content scene's key ("Levels/<name>"); empty before the scene started.
    const std::string& LevelSceneKey() const { return _levelSceneKey; }
    // The loaded content scene, once its load finished.
    Engine::Scene* LevelScene() const { return _levelScene.Get(); }
    // The in-level screen is open and the loading screen closed.
    bool IsLevelReady() const { return _levelReady; }

    // The levels model the hub works on (the game's, unless a test handed it one with
    // `UseLevelsModel`, not owned) and its current level.
    Model::Levels::LevelsModel* GetLevelsModel() const;
    Model::Levels::LevelModel* GetLevelModel() const override;
    void UseLevelsModel(Model::Levels::LevelsModel* levels) { _levelsOverride = levels; }
    static Model::Levels::LevelModel* GameLevelModel();

    // The level's events, raised by the level commands and the trigger areas.
    LevelManagerEvent Events;

    // ---- registration (lists keep registration order)
    void RegisterLevelComponent(Components::LevelBaseComponentBehaviour* levelComponent) override;
    // Only a tile, when it is destroyed.
    void UnregisterLevelComponent(Components::LevelBaseComponentBehaviour* levelComponent);
    void RegisterPlayer(Components::LevelPlayerBehaviour* player) override;
    void RegisterEntrance(Components::LevelEntranceBehaviour* entrance) override;
    // The laser pieces (sources, mirrors, filters, sensors) register themselves.
    void RegisterActorLaser(Actors::ActorBase* actorLaser) override;
    void UnregisterActorLaser(Actors::ActorBase* actorLaser) override;

    // ---- signals; listeners run in the order added, a token removes exactly its listener
    SignalToken RegisterOnActorMoved(ActorMovedEvent::Handler callback) { return _onActorMoved.Add(std::move(callback)); }
    void UnregisterOnActorMoved(SignalToken token) { _onActorMoved.Remove(token); }
    SignalToken RegisterOnTileDestroyed(TileDestroyedEvent::Handler callback) { return _onTileDestroyed.Add(std::move(callback)); }
    void UnregisterOnTileDestroyed(SignalToken token) { _onTileDestroyed.Remove(token); }
    // A null actor asks every listener to look again at its own state.
    void OnActorMoved(Actors::ActorBase* actor) override { _onActorMoved.Raise(actor); }
    void OnTileDestroyed(Components::LevelTileBehaviour* levelTile) { _onTileDestroyed.Raise(levelTile); }
    // The two lists are parallel; a tile listed twice takes its first height.
    void OnTileHeightChanged(const std::vector<int>& tileIds, const std::vector<float>& newTileHeights);

    // ---- walkable map and paths
    // Marks the walkable map stale; forcedRefresh also makes every actor-moved listener look again.
    void SetWalkableDirty(bool forcedRefresh) override;
    static bool IsWalkableDirty() { return _isWalkableDirty; }
    // Rebuilds the walkable map when it is stale: every registered component's IsWalkable is
    // ANDed into its tile (the record's tile, else the position's); trigger areas never count.
    void UpdateWalkableData() override;
    std::optional<Pathfinding::NodePath> FindPath(Pathfinding::AStarNode& startNode, Pathfinding::AStarNode& targetNode,
                                                  float maximumHeight);
    std::optional<Pathfinding::ReadOnlyPath> GetStraightPath(int fromX, int fromY, int toX, int toY, bool isHorizontal,
                                                             bool ignoreWalkability);
    Pathfinding::ReadOnlyPath GetPossibleStraightPathAround(int x, int y, bool isHorizontal, int characterOffset,
                                                            float maximumHeight);
    Pathfinding::ReadOnlyPath GetPossibleStraightPathToSideLaserBeam(int x, int y, int characterOffset,
                                                                     RotationSide rotationSide, float maximumHeight);

    // ---- queries
    // The record of the first registered entrance on tile (x, y); null when none.
    std::shared_ptr<ContentEntrance> GetEntrance(int x, int y) const;
    Actors::ActorBase* GetActorLaserOnTile(int tileX, int tileY) const;
    std::vector<Actors::ActorBase*> GetLevelActors() const;
    Components::LevelPlayerBehaviour* GetPlayer() const;
    ILevelControls* GetControlActors() const { return _controls.get(); }
    // Tests hand a hub that loads no scene its router.
    void SetControlActors(std::unique_ptr<ILevelControls> controls) { _controls = std::move(controls); }
    std::vector<Components::LevelBaseComponentBehaviour*> GetLevelComponents() const;
    // How many times the walkable map was rebuilt (tests and the benchmark read it).
    int WalkableRebuildCount() const { return _walkableRebuilds; }

    // Does nothing (and answers false).
    bool AutoDigTile() { return false; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLevelSceneLoadCompleted();
    void OnSceneLoaded(Engine::Scene* scene);
    Engine::Routine AllComponentsReady();
    void RefreshEntrance();
    // A level that cannot be loaded: back to the first level, else the map, so the loading
    // screen never stays up for good.
    void LevelLoadFailed(const std::string& levelName, const std::string& reason);

    Engine::Handle<Components::LevelPlayerBehaviour> _player;
    std::unique_ptr<ILevelControls> _controls;
    std::vector<Engine::Handle<Components::LevelEntranceBehaviour>> _entrances;
    // Unregistered entries are left empty (skipped by every walk) and squeezed out later, so
    // the thousands of tiles of a level leaving with it cost no shifting each.
    std::vector<Engine::Handle<Components::LevelBaseComponentBehaviour>> _levelComponents;
    // Each registered component's first live entry and how many entries it has.
    struct Registration {
        std::size_t first;
        int count;
    };
    std::unordered_map<const void*, Registration> _registrations;
    std::size_t _emptyEntries = 0;
    int _walkingComponents = 0;
    void CompactComponents();
    // Holds the component list still while it is walked by index; squeezes it after.
    class WalkingComponents {
    public:
        explicit WalkingComponents(LevelManager& hub);
        ~WalkingComponents();
        WalkingComponents(const WalkingComponents&) = delete;
        WalkingComponents& operator=(const WalkingComponents&) = delete;

    private:
        LevelManager& _hub;
    };
    std::vector<Engine::Handle<Actors::ActorBase>> _levelLaserComponents;
    std::vector<Engine::Handle<Actors::ActorBase>> _levelActors;
    TileDestroyedEvent _onTileDestroyed;
    ActorMovedEvent _onActorMoved;
    // One flag per process, stale from the start; cleared only by a rebuild.
    static inline bool _isWalkableDirty = true;

    Model::Levels::LevelsModel* _levelsOverride = nullptr;
    // The model whose path queries this hub serves; compared, never followed.
    const void* _modelServed = nullptr;
    std::string _levelName;
    std::string _levelSceneKey;
    std::string _graphicsSceneKey;
    Engine::AsyncOperationPtr _loadOperation;
    Engine::AsyncOperationPtr _graphicsLoadOperation;
    Engine::Handle<Engine::Scene> _levelScene;
    Engine::Handle<Engine::Scene> _graphicsScene;
    bool _levelReady = false;
    int _walkableRebuilds = 0;
    std::vector<bool> _walkable;
};

}  // namespace Game::Level
