#pragma once
// A pressure plate on one tile. Admitted actors (those its special actions name) turn it on
// when they step on and off when the one that turned it on leaves; any other actor that is not
// a walking character only shows the incorrect effect.
#include <vector>

#include "actors/ActorBase.h"
#include "engine/Event.h"
#include "engine/animation/Animator.h"
#include "engine/scene/AssetRef.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/levelactions/LevelActionTriggerFloorPlatformBase.h"
#include "level/triggers/ITriggerFloor.h"

namespace Game::Level::Components {

class LevelTriggerFloorBehaviour : public LevelBaseComponentBehaviour, public ITriggerFloor {
public:
    static void RegisterType();

    std::vector<Engine::Handle<LevelActions::LevelActionTriggerFloorPlatformBase>> LevelActionsSpecial;
    std::shared_ptr<ContentTriggerFloor> Content;
    Engine::TemplateRef ParticleCorrectPrefab;
    Engine::TemplateRef ParticleIncorrectPrefab;

    void Init() override;
    bool IsWalkable() override { return true; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    bool IsValidToInteract() const;
    void OnActorMoved(Actors::ActorBase* actor);
    void SpawnParticleCorrect() override;
    void SpawnParticleIncorrect();

    std::size_t ActivatedByActorCount() const;

protected:
    void OnDestroy() override;

private:
    bool IsAdmitted(Actors::ActorBase* actor) const;

    std::vector<Engine::Handle<Actors::ActorBase>> _activatedByActors;
    Engine::Handle<Engine::Animator> _animator;
    Engine::EventToken _actorMovedToken = 0;
};

}  // namespace Game::Level::Components
