#pragma once
// A room: shown or hidden by its record, one frame after start so the components under it
// register first.
#include <memory>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

class LevelRoomBehaviour : public LevelBaseComponentBehaviour {
public:
    static void RegisterType();

    std::shared_ptr<ContentRoom> Content = std::make_shared<ContentRoom>(std::nullopt);

    void Init() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }
    // The room's object active exactly when the record says it is visible.
    void RefreshVisibility();

private:
    Engine::Routine RefreshAfterAFrame();
};

}  // namespace Game::Level::Components
