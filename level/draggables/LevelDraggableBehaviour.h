#pragma once
// The block the character takes hold of and pushes: it blocks its tile, shows a highlight until
// first used, and carries a particle effect while held.
#include "actors/ActorBase.h"
#include "engine/scene/AssetRef.h"

namespace Game::Level::Components {

class LevelDraggableBehaviour : public Actors::ActorBase {
public:
    Engine::TemplateRef HighlightPrefab;
    Engine::TemplateRef ActiveActorParticlePrefab;
    std::shared_ptr<ContentDraggable> Content;

    void Init() override;
    bool IsWalkable() override { return false; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    // Taken hold of, or a drag of it started.
    virtual void Activated();
    virtual void OnPossess();
    virtual void OnUnpossess();

    Engine::GameObject* GetHighlight() const { return _highlight.Get(); }
    Engine::GameObject* GetActiveActorParticle() const { return _activeActorParticle.Get(); }

protected:
    void Update() override;

private:
    Engine::Handle<Engine::GameObject> _activeActorParticle;
    Engine::Handle<Engine::GameObject> _highlight;
};

}  // namespace Game::Level::Components
