#pragma once
// A ladder: links its tile with the one behind it, both ways.
#include <memory>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

class LevelLadderBehaviour : public LevelBaseComponentBehaviour {
public:
    static void RegisterType();

    std::shared_ptr<ContentLadder> Content = std::make_shared<ContentLadder>(std::nullopt);

    void Init() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    // The tile behind a ladder at `yaw` degrees on tile (x, y).
    static void LinkedTile(float yaw, int x, int y, int& linkedX, int& linkedY);
};

}  // namespace Game::Level::Components
