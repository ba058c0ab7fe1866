#pragma once
// The hub of the current level, in "LevelScene". When its scene starts it takes the
// AppContext slot and loads the level's own content scene ("Levels/" + level name, and its
// "__graphics" companion when the build holds one) beside it; one frame after the load it
// opens the in-level screen and closes the loading screen. Destroyed with its scene, it
// unloads the level's scenes again.
#include <string>

#include "engine/AsyncOperation.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "gamestate/models/levels/LevelManagerEvent.h"

namespace Game::Level::Actors {
class ActorBase;
}

namespace Game::Level {

class LevelManager : public Engine::Component {
public:
    // The content scene's key ("Levels/<name>"); empty before the scene started.
    const std::string& LevelSceneKey() const { return _levelSceneKey; }
    // The loaded content scene, once its load finished.
    Engine::Scene* LevelScene() const { return _levelScene.Get(); }
    // The in-level screen is open and the loading screen closed.
    bool IsLevelReady() const { return _levelReady; }

    // The level's events, raised by the level commands.
    LevelManagerEvent Events;
    // Raised when an actor changed tile, or with none when the walkable map is forced stale.
    Engine::Event<Actors::ActorBase*> ActorMoved;

    // Marks the walkable map stale; forcedRefresh also makes every actor-moved listener look again.
    void SetWalkableDirty(bool forcedRefresh);
    static bool IsWalkableDirty() { return _walkableDirty; }
    void OnActorMoved(Actors::ActorBase* actor) { ActorMoved.Raise(actor); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadLevel();
    // A level that cannot be loaded: back to the first level, or at least off the loading
    // screen when the first level itself is the one that failed.
    void LevelLoadFailed(const std::string& levelName, const std::string& reason);
    void LevelLoaded();

    std::string _levelName;
    std::string _levelSceneKey;
    std::string _graphicsSceneKey;
    Engine::AsyncOperationPtr _loadOperation;
    Engine::AsyncOperationPtr _graphicsLoadOperation;
    Engine::Handle<Engine::Scene> _levelScene;
    Engine::Handle<Engine::Scene> _graphicsScene;
    bool _levelReady = false;
    // One flag for the loaded level, as the level components expect.
    static inline bool _walkableDirty = false;
};

}  // namespace Game::Level
