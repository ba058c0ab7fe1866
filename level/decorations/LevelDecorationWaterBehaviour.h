#pragma once
// A water decoration: switches its custom animations between their start and end states.
#include <vector>

#include "level/components/LevelBaseComponentBehaviour.h"
#include "look/scene/AssetCustomAnimationBase.h"

namespace Game::Level::Components {

class LevelDecorationWaterBehaviour : public LevelBaseComponentBehaviour {
public:
    static void RegisterType();

    std::vector<Engine::Handle<Game::Look::AssetCustomAnimationBase>> CustomAnimators;
    std::shared_ptr<ContentDecorationWater> Content;

    void Init() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void Refresh(bool isInstant);
};

}  // namespace Game::Level::Components
