#pragma once
// A lever the character uses: each valid use flips its saved activation, tells the level's
// conditions (through the command), runs its action lists and plays the pull clip. One-way
// levers take one use; locking comes from level actions.
#include "engine/animation/Animation.h"
#include "engine/scene/AssetRef.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "actors/TapInterfaces.h"
#include "level/components/IInteractByCharacter.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

using Actors::PlayerTriggerAnimationType;

class LevelTriggerLeverBehaviour : public LevelBaseComponentBehaviour,
                                   public IInteractByCharacter,
                                   public Actors::ILeverTapInfo {
public:
    static void RegisterType();

    LevelActions::LevelActionList LevelActions;
    LevelActions::LevelActionList LevelActionsOnActivated;
    LevelActions::LevelActionList LevelActionsOnDeactivated;
    std::shared_ptr<ContentTriggerLever> Content;
    Engine::TemplateRef HighlightPrefab;
    PlayerTriggerAnimationType PlayerAnimationType = PlayerTriggerAnimationType::DEFAULT;
    Engine::Handle<Engine::GameObject> Highlight;

    void Init() override;
    bool IsWalkable() override { return false; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void InteractUse() override;
    float GetInteractionAnimationTime() override;
    PlayerTriggerAnimationType GetPlayerAnimationType() const override { return PlayerAnimationType; }
    bool IsValidToInteract() const;
    void RefreshActiveState();
    void PlayAnimation(const std::string& name);

private:
    void PlayClip(const std::string& name, float speed);

    Engine::Handle<Engine::Animation> _animation;
};

}  // namespace Game::Level::Components
