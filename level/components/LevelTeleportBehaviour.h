#pragma once
// A teleport: a one-way link to a target tile.
#include <memory>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

class LevelTeleportBehaviour : public LevelBaseComponentBehaviour {
public:
    static void RegisterType();

    std::shared_ptr<ContentTeleport> Content = std::make_shared<ContentTeleport>(std::nullopt);
    // Where the teleport leads; optional (none links nothing).
    Engine::Handle<Engine::Transform> TargetPosition;

    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

protected:
    void Start() override;
};

}  // namespace Game::Level::Components
