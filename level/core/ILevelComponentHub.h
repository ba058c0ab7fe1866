#pragma once
// What the level's placed objects ask of the level hub: to be listed, to say they moved, and
// the level they stand in. The hub (LevelManager, which walks the objects) implements it; the
// objects reach it through `Current()`, the AppContext slot, without knowing the hub.
namespace Model::Levels {
class LevelModel;
}

namespace Game::Level {

class ILevelActors;

namespace Actors {
class ActorBase;
}

namespace Components {
class LevelBaseComponentBehaviour;
class LevelEntranceBehaviour;
class LevelPlayerBehaviour;
}  // namespace Components

class ILevelComponentHub {
public:
    // The current level's hub; null when there is none.
    static ILevelComponentHub* Current();
    // The game's current level, for objects outside a hub's level.
    static Model::Levels::LevelModel* GameLevelModel();
    // The level actors' side, the installed service (its null one without a game).
    static ILevelActors* Actors();

    virtual Model::Levels::LevelModel* GetLevelModel() const = 0;
    virtual void RegisterLevelComponent(Components::LevelBaseComponentBehaviour* levelComponent) = 0;
    virtual void RegisterPlayer(Components::LevelPlayerBehaviour* player) = 0;
    virtual void RegisterEntrance(Components::LevelEntranceBehaviour* entrance) = 0;
    virtual void RegisterActorLaser(Actors::ActorBase* actorLaser) = 0;
    virtual void UnregisterActorLaser(Actors::ActorBase* actorLaser) = 0;
    virtual void OnActorMoved(Actors::ActorBase* actor) = 0;
    virtual void SetWalkableDirty(bool forcedRefresh) = 0;

protected:
    ~ILevelComponentHub() = default;
};

}  // namespace Game::Level
