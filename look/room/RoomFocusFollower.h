#pragma once
// Keeps a room's wall-hiding focus on a moving object of another scene (the level's character
// lives in the level scene, the room in its graphics scene): each frame its object takes the
// world position of the first active object named `TargetName`.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Game::Look {

class RoomFocusFollower : public Engine::Component {
public:
    static void RegisterType();

    std::string TargetName = "Player";
    Engine::Handle<Engine::GameObject> Target;  // found by name when not set

    void Follow();

    std::string TypeName() const override { return "RoomFocusFollower"; }

protected:
    void LateUpdate() override { Follow(); }

private:
    int _searchWait = 0;  // frames until the next search while nothing has that name
};

}  // namespace Game::Look
