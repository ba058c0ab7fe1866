#pragma once
// The passage to another level. It registers with the hub, which puts the arriving player on
// the entrance whose record names the level left and the entrance used; the player move
// command leaves the level when the player steps on it.
#include <memory>

#include "engine/Handle.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/components/LevelGridPointBehaviour.h"

namespace Game::Level::Components {

class LevelEntranceBehaviour : public LevelBaseComponentBehaviour {
public:
    static void RegisterType();

    std::shared_ptr<ContentEntrance> Content = std::make_shared<ContentEntrance>(std::nullopt);
    // Where the player walks after arriving; optional.
    Engine::Handle<LevelGridPointBehaviour> TargetLandingPosition;

    void Init() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }
};

}  // namespace Game::Level::Components
