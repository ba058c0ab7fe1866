#pragma once
// The block the character takes hold of and pushes: it blocks its tile, shows a highlight until
// first used, and carries a particle effect while held.
#include "actors/ActorDraggable.h"
#include "engine/scene/AssetRef.h"

namespace Game::Level::Components {

class LevelDraggableBehaviour : public Actors::ActorDraggable {
public:
    static void RegisterType();

    Engine::TemplateRef HighlightPrefab;
    Engine::TemplateRef ActiveActorParticlePrefab;
    std::shared_ptr<ContentDraggable> Content;

    void Init() override;
    bool IsWalkable() override { return false; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    // Taken hold of, or a drag of it started.
    void Activated() override;
    void OnPossess() override;
    void OnUnpossess() override;

    Engine::GameObject* GetHighlight() const { return _highlight.Get(); }
    Engine::GameObject* GetActiveActorParticle() const { return _activeActorParticle.Get(); }

protected:
    void Update() override;

private:
    Engine::Handle<Engine::GameObject> _activeActorParticle;
    Engine::Handle<Engine::GameObject> _highlight;
};

}  // namespace Game::Level::Components
