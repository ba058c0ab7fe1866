#include "actors/markers/PlayerPathBehaviour.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"

namespace Game::Level::Actors {

void PlayerPathBehaviour::Init(int index, bool isStatic) {
    _index = index;
    _isStatic = isStatic;
    transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    _sequence = Engine::Tweens::NewSequence();
    if (!isStatic) _sequence.AppendInterval(static_cast<float>(index) * 0.07f);
    _sequence.Append(Engine::Tweens::LocalScale(transform(), 1.0f, 0.2f))
        .Append(Engine::Tweens::LocalScale(transform(), 0.85f, 0.4f))
        .Append(Engine::Tweens::LocalScale(transform(), 1.0f, 0.4f))
        .SetLink(transform());
}

void PlayerPathBehaviour::OnDestroy() {
    if (_sequence) _sequence.Kill();
}

void PlayerPathBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(PlayerPathBehaviour, "Game.Level.Actors.PlayerPathBehaviour");
}

}  // namespace Game::Level::Actors
