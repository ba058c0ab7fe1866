/*
 * Switches a valve between the fluid heights listed in its record and moves the visible surface to
 * match. Init puts the holder and its fluids at the current height at once. SetToState issues the
 * valve command, then a change command for each fluid found under the holder, and last starts
 * FluidAnimation, which moves the holder frame by frame towards GetHeight. The record's
 * CurrentStateIndex links these steps, as GetHeight looks it up on each call.
 */
#include "level/decorations/LevelFluidValveBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/Utils/TilePos.h"
#include "level/LevelTiles.h"
#include "gamestate/commands/level/TriggerCommands.h"
#include "level/components/ContentField.h"
#include "level/decorations/DecorationRules.h"
#include "level/decorations/LevelFluidBehaviour.h"

namespace Game::Level::Components {

namespace {

// Accepts only indices inside an existing list: with three states 0 to 2 pass, while -1, 3 or a
// null list fail.
bool HasEntry(const ContentFluidValve& content, int index) {
    return content.FluidStates && index >= 0 && index < static_cast<int>(content.FluidStates->size());
}

}  // namespace

float LevelFluidValveBehaviour::GetHeight() const {
    if (!Content || !HasEntry(*Content, Content->CurrentStateIndex)) {
        DebugLog::Log("DEBUG - LEVEL - " + ToString() + " has no fluid state " +
                          std::to_string(Content ? Content->CurrentStateIndex : 0),
                      true);
        // Callers do not check for a missing state, so a valve without one logs it and places its
        // holder at height 0 in Init.
        return 0.0f;
    }
    return (*Content->FluidStates)[static_cast<std::size_t>(Content->CurrentStateIndex)].FluidHeight;
}

void LevelFluidValveBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    if (auto* sparkle = ValveSparkleSplashHolder.Get()) sparkle->SetActive(false);
    auto* holder = FluidHolder.Get();
    if (holder == nullptr) return;
    const float height = GetHeight();
    const Engine::Vector3 p = holder->transform()->position();
    // The holder moves before its children: they move along with it, so heights set on them first
    // would be shifted again.
    holder->transform()->SetPosition({p.x, height, p.z});
    for (Engine::Transform* child : holder->transform()->Children()) {
        auto* fluid = child->gameObject()->GetComponent<LevelFluidBehaviour>();
        if (fluid == nullptr || !fluid->Content) continue;
        fluid->Content->FluidHeight = height;
        fluid->RefreshPosition();
    }
}

bool LevelFluidValveBehaviour::IsValidToInteract() const {
    // A one-way valve works until its record is marked as used; a valve without a record cannot be
    // used at all.
    return Content && !(Content->IsOneWay && Content->IsUsedAtLeastOnce);
}

void LevelFluidValveBehaviour::SetToState(int stateIndex) {
    // The validity test has to come first, because it also proves that Content is not null for the
    // rest of the method.
    if (!IsValidToInteract() || stateIndex == Content->CurrentStateIndex) return;
    if (!HasEntry(*Content, stateIndex)) {
        DebugLog::Log("DEBUG - LEVEL - " + ToString() + " has no fluid state " + std::to_string(stateIndex), true);
        return;
    }
    // Read before the command, while the index still names the old state. Going from 2.0 to 0.5
    // gives false, and the surface is lowered.
    const float from = GetHeight();
    const float to = (*Content->FluidStates)[static_cast<std::size_t>(stateIndex)].FluidHeight;
    _isRaiseAnimation = to > from;
    Engine::Handle<LevelFluidValveBehaviour> self(this);
    Commands::Level::FluidValveInteractCommand{
        *Content, TileIdOf(transform()->position()), stateIndex, this};
    // If the valve is destroyed while the command runs, the handle is empty and no member may be
    // touched any more.
    if (!self) return;
    if (auto* holder = FluidHolder.Get()) {
        // Read again after the command, so the fluids get the height of the state the record holds
        // now.
        const float height = GetHeight();
        for (auto* fluid : holder->GetComponentsInChildren<LevelFluidBehaviour>(false)) {
            if (!fluid->Content) continue;
            Commands::Level::FluidChangeCommand{*fluid->Content,
                                                TileIdOf(fluid->transform()->position()),
                                                height};
        }
    }
    // Two routines at once would both push the same holder, so a running one is stopped first. An
    // id of 0 means that none is running.
    if (_animationRoutine != 0) StopRoutine(_animationRoutine);
    _animationRoutine = 0;
    if (isActiveAndEnabled()) _animationRoutine = StartRoutine(FluidAnimation());
}

Engine::Routine LevelFluidValveBehaviour::FluidAnimation() {
    if (auto* sparkle = ValveSparkleSplashHolder.Get()) sparkle->SetActive(false);
    co_await Engine::Wait::Seconds(Constants::ANIMATION_INTERACTIBLE_DELAY);
    for (;;) {
        // Fetched anew on each pass, since the holder can disappear during a wait; the routine
        // then leaves the loop and ends normally.
        auto* holder = FluidHolder.Get();
        if (holder == nullptr) break;
        Engine::Transform* t = holder->transform();
        const float target = GetHeight();
        const Decorations::FluidSurfaceStep step =
            Decorations::StepFluidSurface(t->position().y, target, _isRaiseAnimation, _speed);
        // The last step may have gone past the target by less than one step; setting y exactly
        // removes that.
        if (step.Finished) {
            const Engine::Vector3 p = t->position();
            t->SetPosition({p.x, target, p.z});
            break;
        }
        // Along the holder's own up axis.
        t->SetPosition(t->position() + t->up() * (_isRaiseAnimation ? _speed : -_speed));
        co_await Engine::Wait::EndOfFrame();
    }
    co_await Engine::Wait::NextFrame();
    // Cleared at the end so the next SetToState does not try to stop a routine that has already
    // finished.
    _animationRoutine = 0;
}

void LevelFluidValveBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelFluidValveBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelFluidValveBehaviour",
                                      field("Content", &LevelFluidValveBehaviour::Content),
                                      field("FluidHolder", &LevelFluidValveBehaviour::FluidHolder),
                                      field("ValveSparkleSplashHolder", &LevelFluidValveBehaviour::ValveSparkleSplashHolder));
}

}  // namespace Game::Level::Components
