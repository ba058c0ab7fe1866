/*
 * Feeds pointer input to the active controller and replaces it on a change of possession. Each
 * frame samples the pointer, ticks the controller, then looks for a press or a release. A swap
 * first releases the old controller, then builds the new one, whose construction may depend on
 * where the release left the character.
 */
#include "actors/controls/ControlActors.h"

#include "actors/ActorCharacter.h"
#include "actors/ActorDraggable.h"
#include "actors/ActorLaser.h"
#include "actors/camera/LevelCamera.h"
#include "actors/controls/ControlActorCharacter.h"
#include "actors/controls/IPushModeControls.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/services/ServiceTable.h"

namespace Game::Level::Controls {

namespace {

// Stands in where push mode is not provided. Callers read each null as "not offered": possession
// keeps the current controller, and a batch drops the action.
class NoPushModeControls : public IPushModeControls {
public:
    std::unique_ptr<IControlActor> MakeDraggableControl(Actors::ActorDraggable&, Actors::ActorCharacter*) override {
        return nullptr;
    }
    std::unique_ptr<IControlActor> MakeLaserControl(Actors::ActorLaser&, Actors::ActorCharacter*) override {
        return nullptr;
    }
    std::shared_ptr<Actors::Actions::ActionBaseCharacter> MakePossessDraggable(int, int, Actors::ActorCharacter&,
                                                                               Actors::ActorDraggable&) override {
        return nullptr;
    }
    std::shared_ptr<Actors::Actions::ActionBaseCharacter> MakePossessLaser(int, int, Actors::ActorCharacter&,
                                                                           Actors::ActorLaser&) override {
        return nullptr;
    }
    std::shared_ptr<Actors::Actions::ActionBaseLaser> MakeLaserRotate(Actors::ActorLaser&) override { return nullptr; }
};

}  // namespace

IPushModeControls& IPushModeControls::NullService() {
    static NoPushModeControls none;
    return none;
}

Actors::ActorCharacter* ControlActors::Player() const { return _player.Get(); }

// The player is stored first because later block and laser possession pass it to their factories.
void ControlActors::RegisterPlayer(Actors::ActorCharacter* player) {
    _player = player;
    PossessCharacter(player);
}

void ControlActors::PossessCharacter(Actors::ActorCharacter* character) {
    LevelCamera::SetCameraSkewMode(false, false);
    ReleaseActive();
    // The assignment destroys the old controller, so one that hands over from inside its own call
    // must not touch its members afterwards.
    _actorControls = std::make_unique<ControlActorCharacter>(character);
}

void ControlActors::PossessDraggable(Actors::ActorDraggable* draggable) {
    LevelCamera::SetCameraSkewMode(true, false);
    if (!draggable) return;
    // Before the new controller measures the character's offset.
    ReleaseActive();
    // If no controller is made, the old one stays active although it has been released, so Release
    // must leave it usable.
    if (auto control = Service<IPushModeControls>().MakeDraggableControl(*draggable, _player.Get()))
        _actorControls = std::move(control);
}

void ControlActors::PossessLaser(Actors::ActorLaser* laser) {
    LevelCamera::SetCameraSkewMode(true, false);
    if (!laser) return;
    ReleaseActive();
    if (auto control = Service<IPushModeControls>().MakeLaserControl(*laser, _player.Get()))
        _actorControls = std::move(control);
}

void ControlActors::ReleaseActive() {
    if (_actorControls) _actorControls->Release();
}

void ControlActors::ClickOnTile(int posX, int posY, Engine::Vector3 mousePosition, LevelComponent* levelComponent) {
    if (_actorControls) _actorControls->ClickOnTile(posX, posY, mousePosition, levelComponent);
}

void ControlActors::Update() {
    // Sampled before the early return below, so the pointer is read even in frames when input is
    // blocked.
    _pointer.Sample();
    if (_actorControls) _actorControls->Update();
    // The controller may have been swapped by its own tick; read the field again.
    if (LevelCamera::IsCameraLocked() || AppContext::IsTouchOverUI() || !_actorControls) return;

    if (_pointer.Down()) {
        _mouseOnDownPosition = _pointer.Position3();
        _actorControls->OnMouseDown(_mouseOnDownPosition);
        _isMouseDown = true;
        // A finger that lands and lifts within one frame is a press and a release.
        if (!_pointer.Up()) return;
    }
    // A release counts only after an accepted press; one that began over the UI or under a locked
    // camera was not recorded.
    if (_pointer.Up() && _isMouseDown) {
        _isMouseDown = false;
        // A pinch is the camera's; its fingers never tap.
        if (_pointer.MultiTouch()) return;
        // Compares the end points only, not the path between. A press at (100, 200) released at
        // (103, 204) gives 5, and a distance equal to the threshold still counts as a tap.
        const float distance = Engine::Vector3::Distance(_mouseOnDownPosition, _pointer.Position3());
        if (distance <= Constants::CLICK_THRESHOLD) _actorControls->OnMouseUp(_mouseOnDownPosition);
    }
}

}  // namespace Game::Level::Controls
