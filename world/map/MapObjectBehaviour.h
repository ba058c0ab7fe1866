#pragma once
// The base of every map object the map manager sequences: a location island or a chapter shield.
#include "engine/Component.h"

namespace Game::Map {

class MapObjectBehaviour : public Engine::Component {
public:
    enum class LockStatus { Locked = 0, UnlockAnimation = 1, Unlocked = 2 };

    // Computed afresh from the game state on every call.
    virtual LockStatus GetLockStatus() const = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual void PlayUnlockAnimation() = 0;
    virtual void InitAfterUnlock() = 0;
    // -1 when the object stands for no location.
    virtual int GetLocationId() const = 0;
    // A chapter shield: while locked it limits how far right the camera goes.
    virtual bool IsChapterShield() const { return false; }

    static void RegisterType();
};

}  // namespace Game::Map
