/*
 * Flies the holder object along straight legs, each towards a random point in its parent's space.
 * NewTarget picks the point and stores the velocity and the starting distance; Update moves the
 * holder by that velocity and begins a new leg once the distance grows. Without a holder both do
 * nothing.
 */
#include "level/decorations/DecorationButterfly.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Level::Components {

void DecorationButterfly::Start() {
    LevelDecorationBehaviour::Start();
    NewTarget();
}

void DecorationButterfly::NewTarget() {
    Engine::GameObject* holder = ButterflyHolder.Get();
    if (holder == nullptr) return;
    // Half to each side of the parent's origin: a Radius of 3 gives x and z from -1.5 to 1.5.
    const float half = Radius / 2.0f;
    _targetPosition = {Engine::Random::Range(-half, half), Engine::Random::Range(-0.5f, 0.5f), Engine::Random::Range(-half, half)};
    const Engine::Vector3 at = holder->transform()->localPosition();
    _speedVector = (_targetPosition - at).Normalized() * Speed;
    // Seeds the comparison in Update. The small distance left from the previous leg would make the
    // next frame look like a passed target.
    _lastDistance = Engine::Vector3::Distance(_targetPosition, at);
}

void DecorationButterfly::Update() {
    Engine::GameObject* holder = ButterflyHolder.Get();
    if (holder == nullptr) return;
    Engine::Transform* t = holder->transform();
    t->SetPosition(t->position() + t->rotation() * (_speedVector * Engine::Time::deltaTime));
    const float d = Engine::Vector3::Distance(_targetPosition, t->localPosition());
    // Growing again: the holder has passed its target.
    if (d > _lastDistance) NewTarget();
    else _lastDistance = d;
}

void DecorationButterfly::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(DecorationButterfly, LevelDecorationBehaviour, "Game.Level.Decorations.DecorationButterfly",
                                      field("Radius", &DecorationButterfly::Radius), field("Speed", &DecorationButterfly::Speed),
                                      field("ButterflyHolder", &DecorationButterfly::ButterflyHolder));
}

}  // namespace Game::Level::Components
