#pragma once
// A fluid valve: owns a holder with fluids under it and a list of fluid heights. Moving it to
// another entry changes the fluids' records (and so walkability) at once; the surface follows
// one second later at a fixed step per frame and ends exactly on the new height.
#include "engine/Routine.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

class LevelFluidValveBehaviour : public LevelBaseComponentBehaviour {
public:
    static void RegisterType();

    std::shared_ptr<ContentFluidValve> Content;
    Engine::Handle<Engine::GameObject> FluidHolder;
    Engine::Handle<Engine::GameObject> ValveSparkleSplashHolder;
    float _speed = 0.015f;

    void Init() override;
    bool IsWalkable() override { return true; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    // The current entry's height; 0 (logged) when the record's index is outside its list.
    float GetHeight() const;
    bool IsValidToInteract() const;
    // Out-of-range indexes are refused with an error line.
    void SetToState(int stateIndex);

    bool IsAnimating() const { return _animationRoutine != 0; }

private:
    Engine::Routine FluidAnimation();

    bool _isRaiseAnimation = false;
    Engine::RoutineId _animationRoutine = 0;
};

}  // namespace Game::Level::Components
