#pragma once
// A butterfly that flies in straight lines between random points of a box Radius wide and one
// unit high around its holder's parent.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "level/decorations/LevelDecorationBehaviour.h"

namespace Game::Level::Components {

class DecorationButterfly : public LevelDecorationBehaviour {
public:
    static void RegisterType();

    float Radius = 3.0f;
    // Units per second.
    float Speed = 0.75f;
    Engine::Handle<Engine::GameObject> ButterflyHolder;
    Engine::Vector3 _speedVector;
    // In the holder's parent space.
    Engine::Vector3 _targetPosition;
    float _lastDistance = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void NewTarget();
};

}  // namespace Game::Level::Components
