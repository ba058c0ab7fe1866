/*
 * Starts the fill clip of a full star and leaves any other star untouched.
 */
#include "ui/Widgets/SharedComponents/LevelRankStarBehaviour.h"

#include "engine/animation/Animation.h"
#include "engine/scene/ComponentRegistration.h"

namespace UI::SharedComponents {

namespace {
// Fast enough that the clip reaches its end in its first frame.
constexpr float INSTANT_STAR_SPEED = 100'000'000.0f;
}  // namespace

void LevelRankStarBehaviour::Init(bool isFull, bool isInstant) {
    if (!isFull) return;
    Engine::Animation* animation = RankAnimation.Get();
    if (animation == nullptr) return;
    // The speed is written for both cases, so a star once filled at the instant speed returns to 1
    // on a normal run. It is set before Play so that the first frame already uses it.
    if (auto* state = animation->State(animation->clip)) state->speed = isInstant ? INSTANT_STAR_SPEED : 1.0f;
    animation->Play();
}

void LevelRankStarBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LevelRankStarBehaviour, "UI.SharedComponents.LevelRankStarBehaviour",
                              field("RankAnimation", &LevelRankStarBehaviour::RankAnimation));
}

}  // namespace UI::SharedComponents
