#pragma once
// A location island of the world map: locked until its quest opens, shown open with an
// animation once, then open on every visit; its highlight and seen record follow.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/physics/Collider.h"
#include "world/map/MapObjectBehaviour.h"

namespace Game::Map {

class MapSceneIslandHandler;

class MapLocationBehaviour : public MapObjectBehaviour {
public:
    // 0: every theme.
    int AppVersion = 0;
    int LocationId = 0;
    Engine::Handle<Engine::GameObject> LockedState, UnlockedState;
    Engine::Handle<Engine::GameObject> PathPoints;
    Engine::Handle<MapSceneIslandHandler> IslandHandler;
    Engine::Handle<Engine::Collider> Collider;

    LockStatus GetLockStatus() const override;
    void Lock() override;
    void Unlock() override { UnlockInternal(false); }
    void PlayUnlockAnimation() override { UnlockInternal(true); }
    void InitAfterUnlock() override;
    int GetLocationId() const override { return LocationId; }

    Engine::GameObject* HighlightParticle() const { return _highlightParticle.Get(); }

    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UnlockInternal(bool isNewUnlocked);
    void CreateLocationMarker();
    void CreateHighlightParticles();
    void SetAsSeenOnMap();

    Engine::Handle<Engine::GameObject> _highlightParticle;
    Engine::Handle<Engine::GameObject> _mapLocationMarker;
};

}  // namespace Game::Map
