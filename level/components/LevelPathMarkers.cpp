/*
 * Animates the tiles of a drag path and keeps a tutorial arrow's marker in step with its object. A
 * path marker is set up by Init, which replaces earlier tweens, and OnDestroy ends them. The arrow
 * obtains its marker from a service and holds it by handle, so creating and destroying can be
 * repeated without duplicates.
 */
#include "level/components/LevelPathMarkers.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "frame/services/ServiceTable.h"

namespace Game::Level::Components {

// ---- drag-path marker

void DraggablePathBehaviour::KillTweens() {
    if (_popIn) _popIn.Kill();
    if (_pulse) _pulse.Kill();
    // Emptied handles make a repeated call harmless, as when OnDestroy follows an earlier kill.
    _popIn = Engine::Tween();
    _pulse = Engine::Tween();
}

void DraggablePathBehaviour::Init(int delayIndex, int centerX, int centerY, bool isHorizontal) {
    // Old tweens must end before the scales are reset, or they would go on writing to the same
    // transforms.
    KillTweens();
    Engine::GameObject* outer = PartRectangleGO.Get();
    Engine::GameObject* inner = PartRectangleInnerGO.Get();
    if (outer) outer->transform()->SetLocalScale({0, 0, 0});
    if (inner) inner->SetActive(false);
    if (outer) {
        // The callback captures a handle and looks the object up when it runs, as the inner part
        // may be gone by then.
        Engine::Handle<Engine::GameObject> innerHandle = PartRectangleInnerGO;
        // A delayIndex of 3 waits 0.375 s, grows and settles in 0.2 s, and shows the inner part
        // after 0.575 s.
        _popIn = Engine::Tweens::NewSequence()
            .AppendInterval(static_cast<float>(delayIndex) * 0.125f)
            .Append(Engine::Tweens::LocalScale(outer->transform(), 1.2f, 0.1f))
            .Append(Engine::Tweens::LocalScale(outer->transform(), 1.0f, 0.1f))
            .AppendCallback([innerHandle] {
                if (Engine::GameObject* o = innerHandle.Get()) o->SetActive(true);
            });
    }
    if (inner) {
        _pulse = Engine::Tweens::NewSequence()
            .Append(Engine::Tweens::LocalScale(inner->transform(), 1.2f, 0.4f))
            .Append(Engine::Tweens::LocalScale(inner->transform(), 0.8f, 0.4f))
            .SetLoops(-1);
    }
    // Facing away from the held object along the path.
    const Engine::Vector3 p = transform()->position();
    // With centerX 5, a horizontal marker at x = 7 gets yaw 90 and one at x = 3 gets -90.
    float yaw;
    if (isHorizontal)
        yaw = p.x > static_cast<float>(centerX) ? 90.0f : -90.0f;
    else
        yaw = p.z > static_cast<float>(centerY) ? 0.0f : 180.0f;
    transform()->SetEulerAngles({0.0f, yaw, 0.0f});
}

void DraggablePathBehaviour::OnDestroy() { KillTweens(); }

// ---- tutorial arrow

namespace {

class NoTutorialArrowMarkers : public ITutorialArrowMarkers {
public:
    Engine::GameObject* CreateMarker(Engine::Vector3, Engine::Transform*) override { return nullptr; }
};

}  // namespace

ITutorialArrowMarkers& ITutorialArrowMarkers::NullService() {
    static NoTutorialArrowMarkers none;
    return none;
}

void TutorialArrowBehaviour::CreateMarker() {
    // A live marker is kept, so a second call makes no duplicate.
    if (TutorialArrowMarker) return;
    TutorialArrowMarker = Service<ITutorialArrowMarkers>().CreateMarker(transform()->position(), transform());
}

void TutorialArrowBehaviour::DestroyMarker() {
    if (Engine::GameObject* marker = TutorialArrowMarker.Get()) Engine::Destroy(marker);
    // The cleared handle lets the next enabling create a new marker, and makes the second of
    // OnDisable and OnDestroy do nothing.
    TutorialArrowMarker.Reset();
}

void TutorialArrowBehaviour::Start() {
    _started = true;
    CreateMarker();
}

void TutorialArrowBehaviour::OnEnable() {
    // The first enabling is the level's start, where Start makes the marker.
    if (_started) CreateMarker();
}

void TutorialArrowBehaviour::OnDisable() { DestroyMarker(); }
void TutorialArrowBehaviour::OnDestroy() { DestroyMarker(); }

void DraggablePathBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(DraggablePathBehaviour, "Game.Level.Components.DraggablePathBehaviour",
                              field("PartRectangleGO", &DraggablePathBehaviour::PartRectangleGO),
                              field("PartRectangleInnerGO", &DraggablePathBehaviour::PartRectangleInnerGO));
}

void TutorialArrowBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(TutorialArrowBehaviour, "Game.Level.Components.TutorialArrowBehaviour");
}

}  // namespace Game::Level::Components
