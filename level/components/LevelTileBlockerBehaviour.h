/*
 * Declares a component whose walkability comes straight from its record.
 */
#pragma once
// A tile blocker: blocks its tile while active; never seen in play.
#include <memory>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

class LevelTileBlockerBehaviour : public LevelBaseComponentBehaviour {
public:
    static void RegisterType();

    // Starts as a default record, so IsWalkable and ChangeBlocker, which use it without a null
    // check, work before SetContent is called.
    std::shared_ptr<ContentTileBlocker> Content = std::make_shared<ContentTileBlocker>(std::nullopt);

    void Init() override;
    // Asked afresh on each call, so a changed record counts at once.
    bool IsWalkable() override { return !Content->IsBlockerActive; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }
    void ChangeBlocker(bool isActivated);
};

}  // namespace Game::Level::Components
