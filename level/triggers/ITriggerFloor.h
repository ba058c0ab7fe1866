#pragma once
// What a trigger floor offers the special actions it runs; they hold the floor as a level
// component and reach it through this.
namespace Game::Level::Components {

class ITriggerFloor {
public:
    virtual ~ITriggerFloor() = default;
    virtual void SpawnParticleCorrect() = 0;
};

}  // namespace Game::Level::Components
