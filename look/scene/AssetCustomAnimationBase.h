#pragma once
// A timed 0-to-1 animation of the scenery between a start and an end state; the level's water
// decoration drives it. Variants give OnUpdate its look.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/scene/Curve.h"

namespace Game::Look {

class AssetCustomAnimationBase : public Engine::Component {
public:
    static void RegisterType();

    bool UpdateInEditor = false;
    float UpdateInEditorInterval = 0.1f;
    float Duration = 1.0f;
    // In units of Duration: the run starts at -Delay.
    float Delay = 0.0f;
    Engine::Curve Curve{{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}}};
    bool OneDirectionCurve = false;
    std::int32_t PlayDirection = 0;

    // A new play cancels a running one.
    virtual void PlayForward();
    virtual void PlayReverse();
    virtual void SetToStartState();
    virtual void SetToEndState();
    // During the delay TConst lies below 0.
    virtual void OnUpdate(float TConst);
    virtual void PrePlayInit();
    virtual void Init();

protected:
    void StartRun(std::int32_t direction);

private:
    Engine::Routine Run(std::int32_t direction);
};

}  // namespace Game::Look
