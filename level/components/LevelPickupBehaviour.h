#pragma once
// The pickup, used by the character walking up to it: hands over its materials once, hides
// and frees its tile.
#include <memory>

#include "gamestate/commands/level/LevelActionBase.h"
#include "level/components/IInteractByCharacter.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

class LevelPickupBehaviour : public LevelBaseComponentBehaviour, public IInteractByCharacter {
public:
    static void RegisterType();

    // Run when the pickup is taken.
    LevelActions::LevelActionList OnPickupActions;
    std::shared_ptr<ContentPickup> Content = std::make_shared<ContentPickup>(std::nullopt);

    void Init() override;
    bool IsWalkable() override { return Content->IsPickedup; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void InteractUse() override;
    float GetInteractionAnimationTime() override { return 0.5f; }
    // Shown while not taken.
    void Refresh();
};

}  // namespace Game::Level::Components
