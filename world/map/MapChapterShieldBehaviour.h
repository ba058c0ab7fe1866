#pragma once
// The barrier island in front of a questline chapter: open once the player's fame reaches
// the chapter's requirement; chapters 2 and 3 open with their animation once.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "world/map/MapObjectBehaviour.h"

namespace Game::Map {

class MapSceneIslandHandler;

class MapChapterShieldBehaviour : public MapObjectBehaviour {
public:
    int ChapterId = 0;
    Engine::Handle<Engine::GameObject> Waypoint;
    Engine::Handle<MapSceneIslandHandler> IslandHandler;

    LockStatus GetLockStatus() const override;
    void Lock() override;
    void Unlock() override;
    void PlayUnlockAnimation() override;
    void InitAfterUnlock() override {}
    int GetLocationId() const override { return -1; }
    bool IsChapterShield() const override { return true; }

    static void RegisterType();

protected:
    void Start() override;
};

}  // namespace Game::Map
