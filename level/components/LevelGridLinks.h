#pragma once
// The small ground pieces of a level: rooms (shown or hidden by their record, one frame
// after start so the components under them register first), ladders (link their tile with
// the one behind them, both ways), teleports (a one-way link to a target tile) and tile
// blockers (block their tile while active; never seen in play).
#include <memory>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

class LevelRoomBehaviour : public LevelBaseComponentBehaviour {
public:
    std::shared_ptr<ContentRoom> Content = std::make_shared<ContentRoom>(std::nullopt);

    void Init() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }
    // The room's object active exactly when the record says it is visible.
    void RefreshVisibility();

private:
    Engine::Routine RefreshAfterAFrame();
};

class LevelLadderBehaviour : public LevelBaseComponentBehaviour {
public:
    std::shared_ptr<ContentLadder> Content = std::make_shared<ContentLadder>(std::nullopt);

    void Init() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    // The tile behind a ladder at `yaw` degrees on tile (x, y).
    static void LinkedTile(float yaw, int x, int y, int& linkedX, int& linkedY);
};

class LevelTeleportBehaviour : public LevelBaseComponentBehaviour {
public:
    std::shared_ptr<ContentTeleport> Content = std::make_shared<ContentTeleport>(std::nullopt);
    // Where the teleport leads; optional (none links nothing).
    Engine::Handle<Engine::Transform> TargetPosition;

    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

protected:
    void Start() override;
};

class LevelTileBlockerBehaviour : public LevelBaseComponentBehaviour {
public:
    std::shared_ptr<ContentTileBlocker> Content = std::make_shared<ContentTileBlocker>(std::nullopt);

    void Init() override;
    bool IsWalkable() override { return !Content->IsBlockerActive; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }
    void ChangeBlocker(bool isActivated);
};

}  // namespace Game::Level::Components
