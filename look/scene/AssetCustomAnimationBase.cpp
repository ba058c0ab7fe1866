/*
 * Runs a timed value through the virtual OnUpdate. Both play methods go through StartRun, which
 * calls PrePlayInit before the routine begins, so a variant can prepare what its OnUpdate reads.
 * The SetTo methods keep the same order without a routine.
 */
#include "look/scene/AssetCustomAnimationBase.h"

#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

void AssetCustomAnimationBase::PlayForward() { StartRun(1); }

void AssetCustomAnimationBase::PlayReverse() { StartRun(-1); }

void AssetCustomAnimationBase::StartRun(std::int32_t direction) {
    StopAllRoutines();
    PrePlayInit();
    StartRoutine(Run(direction));
}

Engine::Routine AssetCustomAnimationBase::Run(std::int32_t direction) {
    co_await Engine::Wait::NextFrame();
    PlayDirection = direction;
    // With a Duration of 2 and a Delay of 0.5, t starts at -0.5, reaches 0 after 1 second and 1
    // after 3. A reverse run passes 1 - t, so its delay begins at 1.5.
    for (float t = -Delay; t <= 1.0f; t += Engine::Time::deltaTime / Duration) {
        if (direction == 1 || OneDirectionCurve) OnUpdate(t);
        else OnUpdate(1.0f - t);
        co_await Engine::Wait::NextFrame();
    }
    // Frame steps rarely land exactly on 1, so the end state is set explicitly after the loop.
    OnUpdate(direction == 1 || OneDirectionCurve ? 1.0f : 0.0f);
    co_await Engine::Wait::NextFrame();
}

void AssetCustomAnimationBase::SetToStartState() {
    PrePlayInit();
    OnUpdate(0.0f);
}

void AssetCustomAnimationBase::SetToEndState() {
    PrePlayInit();
    OnUpdate(1.0f);
}

void AssetCustomAnimationBase::OnUpdate(float) {}
void AssetCustomAnimationBase::PrePlayInit() {}
void AssetCustomAnimationBase::Init() {}

void AssetCustomAnimationBase::RegisterType() {
    ENGINE_REGISTER_COMPONENT(AssetCustomAnimationBase, "Game.Look.AssetCustomAnimationBase",
                              field("UpdateInEditor", &AssetCustomAnimationBase::UpdateInEditor),
                              field("UpdateInEditorInterval", &AssetCustomAnimationBase::UpdateInEditorInterval),
                              field("Duration", &AssetCustomAnimationBase::Duration),
                              field("Delay", &AssetCustomAnimationBase::Delay),
                              field("Curve", &AssetCustomAnimationBase::Curve),
                              field("OneDirectionCurve", &AssetCustomAnimationBase::OneDirectionCurve),
                              field("PlayDirection", &AssetCustomAnimationBase::PlayDirection));
}

}  // namespace Game::Look
