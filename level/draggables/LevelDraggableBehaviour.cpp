/*
 * Gives a pushable block its visual side on top of ActorDraggable: a highlight made at start-up
 * for a block not yet used, and a particle effect that lasts from OnPossess to OnUnpossess. Both
 * objects are kept through handles, so each method first checks that its object is still there.
 * Content is read only to decide whether the highlight is made.
 */
#include "level/draggables/LevelDraggableBehaviour.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "level/components/ContentField.h"

namespace Game::Level::Components {

void LevelDraggableBehaviour::Init() {
    ActorDraggable::Init();
    // A used block gets no highlight at all; a block without Content counts as unused and gets
    // one.
    if (Content && Content->IsUsedAtLeastOnce) {
        Activated();
        return;
    }
    if (HighlightPrefab)
        _highlight = Engine::Handle<Engine::GameObject>(
            Engine::Instantiate(HighlightPrefab, transform(), transform()->position()));
}

// Hides the highlight but keeps the object; does nothing when none was made.
void LevelDraggableBehaviour::Activated() {
    if (auto* highlight = _highlight.Get()) highlight->SetActive(false);
}

void LevelDraggableBehaviour::OnPossess() {
    // Removes an effect still left from an earlier hold, so possessing twice in a row leaves a
    // single one.
    if (auto* particle = _activeActorParticle.Get()) Engine::DestroyImmediate(particle);
    _activeActorParticle.Reset();
    if (ActiveActorParticlePrefab)
        _activeActorParticle = Engine::Handle<Engine::GameObject>(
            Engine::Instantiate(ActiveActorParticlePrefab, transform(), transform()->position()));
}

void LevelDraggableBehaviour::OnUnpossess() {
    if (auto* particle = _activeActorParticle.Get()) Engine::Destroy(particle);
    _activeActorParticle.Reset();
}

void LevelDraggableBehaviour::Update() {
    ActorDraggable::Update();  // the head action first
    if (auto* particle = _activeActorParticle.Get()) particle->transform()->SetPosition(transform()->position());
}

void LevelDraggableBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelDraggableBehaviour, ActorBase, "Game.Level.Components.LevelDraggableBehaviour",
                                      field("DragDirection", &LevelDraggableBehaviour::DragDirection),
                                      field("HighlightPrefab", &LevelDraggableBehaviour::HighlightPrefab),
                                      field("ActiveActorParticlePrefab", &LevelDraggableBehaviour::ActiveActorParticlePrefab),
                                      field("Content", &LevelDraggableBehaviour::Content));
}

}  // namespace Game::Level::Components
