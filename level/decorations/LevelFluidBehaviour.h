#pragma once
// A fluid surface: its tile can be walked exactly while the surface is not above the tile.
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

class LevelFluidBehaviour : public LevelBaseComponentBehaviour {
public:
    static void RegisterType();

    std::shared_ptr<ContentFluid> Content;

    void Init() override;
    bool IsWalkable() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void RefreshPosition();
};

}  // namespace Game::Level::Components
