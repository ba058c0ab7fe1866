#pragma once
// The door, used by the character walking up to it. A door blocks its tile while closed; its
// record flips at once and its clip (with the door sound) starts one second later, the other
// clip backwards when it lacks the wanted one.
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/animation/Animation.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "level/components/IInteractByCharacter.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

class LevelDoorBehaviour : public LevelBaseComponentBehaviour, public IInteractByCharacter {
public:
    static void RegisterType();

    std::shared_ptr<ContentDoor> Content = std::make_shared<ContentDoor>(std::nullopt);
    // Run each time the door becomes open.
    LevelActions::LevelActionList OnOpenActions;
    // The pending pair of clip names (first choice, then the one played backwards) and the
    // time left before it starts.
    std::vector<std::string> AnimationToPlay;
    float AnimationDelay = 0.0f;

    void Init() override;
    bool IsWalkable() override { return Content->IsOpened; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    // The character's use: toggles whatever the one-way state.
    void InteractUse() override { Interact(); }
    float GetInteractionAnimationTime() override;

    // The one place the door changes.
    void Interact();
    bool IsValidToInteract() const { return !(Content->IsOneWay && Content->IsUsedAtLeastOnce); }
    // The level actions' entry points; none changes a used one-way door.
    void InteractionToggle();
    void InteractionEnable();
    void InteractionDisable();
    // The locked-door shake, when the door has a "Lock" clip.
    void ShakeDoor();

protected:
    void Update() override;

private:
    Engine::Handle<Engine::Animation> _animation;
};

}  // namespace Game::Level::Components
