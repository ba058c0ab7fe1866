/*
 * Small helpers shared by the actions: access to the current level and player model, signals
 * passed on to the level commands' neighbours, and two ways of turning a character, gradually by a
 * tween or at once.
 */
#include "actors/actions/ActionSupport.h"

#include <cmath>

#include "actors/ActorBase.h"
#include "engine/tween/Tweens.h"
#include "frame/AppContext.h"
#include "gamestate/models/Models.h"
#include "gamestate/commands/level/ILevelCommandNeighbours.h"
#include "gamestate/models/levels/LevelModel.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "frame/services/ServiceTable.h"

namespace Game::Level::Actors::Actions {

Model::Levels::IReadOnlyLevelModel* CurrentLevel() {
    return Components::LevelBaseComponentBehaviour::CurrentLevelModel();
}

Model::Player::IReadOnlyPlayerModel* PlayerModel() {
    const auto* models = AppContext::Models.get();
    // Null before the models exist, so callers have to test the result.
    return models ? models->PlayerModel.get() : nullptr;
}

void NotifyActorMoved(IActionable* actor) {
    Service<Commands::Level::ILevelCommandNeighbours>().OnActorMoved(dynamic_cast<ActorBase*>(actor));
}

void SetWalkableDirty(bool forcedRefresh) {
    Service<Commands::Level::ILevelCommandNeighbours>().SetWalkableDirty(forcedRefresh);
}

// Equal amounts fall to Z: (1, 1) gives 0, while (-0.75, 0.25) gives 270.
float FacingYaw(float dx, float dz) {
    if (std::fabs(dx) > std::fabs(dz)) return dx > 0.0f ? 90.0f : 270.0f;
    return dz > 0.0f ? 0.0f : 180.0f;
}

Engine::Tween TurnTo(Engine::Transform* t, float targetYaw, float seconds) {
    const Engine::Quaternion from = t->rotation();
    const Engine::Quaternion to = Engine::Quaternion::Euler(0.0f, targetYaw, 0.0f);
    // The tween can outlast this call, so it holds a handle and tests it before each write instead
    // of keeping a bare pointer.
    Engine::Handle<Engine::Transform> target(t);
    return Engine::Tweens::Float(0.0f, 1.0f, seconds, [target, from, to](float v) {
               if (target) target->SetRotation(Engine::Quaternion::Slerp(from, to, v));
           })
        .SetLink(t);
}

// Any X difference wins over Z, however small: (0.1, 5) gives 90 here, but 0 from FacingYaw.
void RotateActionableObject(Engine::Transform* t, float xDiff, float zDiff) {
    if (!t) return;
    float yaw;
    if (xDiff > 0.0f) yaw = 90.0f;
    else if (xDiff < 0.0f) yaw = 270.0f;
    else if (zDiff > 0.0f) yaw = 0.0f;
    else if (zDiff < 0.0f) yaw = 180.0f;
    else return;
    // Also sets pitch and roll to 0.
    t->SetEulerAngles({0.0f, yaw, 0.0f});
}

}  // namespace Game::Level::Actors::Actions
