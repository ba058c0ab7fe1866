#pragma once
// A sign: a fixed blocking piece whose use opens the sign popup with its localised text and
// runs its lists; the first-open and first-close lists run once per save game.
#include "gamestate/commands/level/LevelActionBase.h"
#include "level/components/IInteractByCharacter.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

class LevelSignBehaviour : public LevelBaseComponentBehaviour, public IInteractByCharacter {
public:
    static void RegisterType();

    std::shared_ptr<ContentSign> Content;
    std::int32_t LocalizationId = 0;
    LevelActions::LevelActionList ActionsOnFirstOpen;
    LevelActions::LevelActionList ActionsOnFirstClose;
    LevelActions::LevelActionList ActionsOnOpen;
    LevelActions::LevelActionList ActionsOnClose;

    bool IsWalkable() override { return false; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void InteractUse() override;
    void OnSignPopupClose();
    float GetInteractionAnimationTime() override { return 0.0f; }
};

}  // namespace Game::Level::Components
