/*
 * Brings a decoration's object in line with its record. Init applies everything at once through
 * Refresh, which sets the active flags and hands over to RefreshState for the pose. RefreshState
 * either writes the pose directly or starts tweens, whose handles are kept so that the next
 * change, or the destruction of the component, can stop them.
 */
#include "level/decorations/LevelDecorationBehaviour.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "level/components/ContentField.h"
#include "level/decorations/DecorationRules.h"

namespace Game::Level::Components {

void LevelDecorationBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    Refresh(false);
}

void LevelDecorationBehaviour::Refresh(bool playAnimation) {
    // A decoration without a record counts as on, so plain scenery stays visible and its linked
    // objects stay hidden.
    const bool on = !Content || Content->IsActivated;
    gameObject()->SetActive(on);
    for (const auto& linked : LinkedSceneObjects)
        if (auto* object = linked.Get()) object->SetActive(!on);
    // Runs for a decoration that is off as well, so its pose is already right when it is switched
    // on later.
    RefreshState(playAnimation);
}

void LevelDecorationBehaviour::StopTweens() {
    if (_pathTweener) _pathTweener.Kill();
    if (_tweenStatePosition) _tweenStatePosition.Kill();
    if (_tweenStateRotation) _tweenStateRotation.Kill();
    // Emptied after the kill so that IsAnimating answers false and no later call touches a dead
    // tween.
    _pathTweener = {};
    _tweenStatePosition = {};
    _tweenStateRotation = {};
}

void LevelDecorationBehaviour::RefreshState(bool playAnimation) {
    if (!Content) return;
    const int count = static_cast<int>(DecorationStates.size());
    // The clamped index is written back to the record: 7 with three states is stored as 2. This
    // comes before the empty check, so a decoration without states stores 0.
    Content->StateIndex = Decorations::ClampStateIndex(Content->StateIndex, count);
    if (count == 0) return;
    // A tween of the previous state would go on writing the same transform and pull it away from
    // the new pose.
    StopTweens();
    const DecorationState& state = DecorationStates[static_cast<std::size_t>(Content->StateIndex)];
    Engine::Transform* self = transform();
    if (playAnimation) {
        // When animated, a path takes precedence and the state's Rotation and TilePosition are not
        // used. An instant change ignores the path and uses those two, so both ways end in the
        // same pose only if the last waypoint matches them.
        if (auto* path = state.LevelDecorationPath.Get()) {
            std::vector<Engine::Vector3> points;
            std::vector<Engine::Vector3> angles;
            // Both lists grow together and BuildPathSegments returns one segment per waypoint, so
            // index i means the same waypoint in all three. The values are read once here; a
            // waypoint that moves later does not bend a running path.
            for (Engine::Transform* waypoint : path->Waypoints()) {
                points.push_back(waypoint->position());
                angles.push_back(waypoint->eulerAngles());
            }
            const auto segments = Decorations::BuildPathSegments(self->position(), points, path->Speed);
            Engine::Sequence sequence = Engine::Tweens::NewSequence();
            for (std::size_t i = 0; i < segments.size(); ++i) {
                sequence.Append(Engine::Tweens::Move(self, segments[i].Target, segments[i].Duration)
                                    .SetEase(segments[i].Ease));
                // Joined to the move just appended, so the turn shares its time and easing and
                // both arrive together.
                sequence.Join(Engine::Tweens::Rotate(self, angles[i], segments[i].Duration).SetEase(segments[i].Ease));
            }
            _pathTweener = sequence;
            return;
        }
        _tweenStateRotation = Engine::Tweens::Rotate(self, state.Rotation, STATE_TWEEN_TIME);
        // An empty TilePosition leaves the decoration where it stands and only turns it.
        if (auto* point = state.TilePosition.Get())
            _tweenStatePosition = Engine::Tweens::Move(self, point->transform()->position(), STATE_TWEEN_TIME);
        return;
    }
    self->SetEulerAngles(state.Rotation);
    if (auto* point = state.TilePosition.Get()) self->SetPosition(point->transform()->position());
}

bool LevelDecorationBehaviour::IsAnimating() const {
    return (_pathTweener && _pathTweener.IsPlaying()) || (_tweenStatePosition && _tweenStatePosition.IsPlaying()) ||
           (_tweenStateRotation && _tweenStateRotation.IsPlaying());
}

void LevelDecorationBehaviour::OnDestroy() {
    // The tweens work on this object's transform, so they have to end before it goes away.
    StopTweens();
    LevelBaseComponentBehaviour::OnDestroy();
}

void DecorationState::RegisterType() {
    ENGINE_REGISTER_RECORD(DecorationState, "Game.Level.Components.DecorationState",
                           field("Rotation", &DecorationState::Rotation), field("TilePosition", &DecorationState::TilePosition),
                           field("LevelDecorationPath", &DecorationState::LevelDecorationPath),
                           field("LevelActions", &DecorationState::LevelActions));
}

void LevelDecorationBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelDecorationBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelDecorationBehaviour",
                                      field("Content", &LevelDecorationBehaviour::Content),
                                      field("LinkedSceneObjects", &LevelDecorationBehaviour::LinkedSceneObjects),
                                      field("DecorationStates", &LevelDecorationBehaviour::DecorationStates));
}

}  // namespace Game::Level::Components
