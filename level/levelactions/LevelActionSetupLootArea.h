#pragma once
// Gives its tiles' scene records a loot area id. It runs before the tiles register, so on a
// level visited before the saved records replace these and keep the id they were saved with.
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "level/levelactions/LevelActionSetupBase.h"

namespace Game::Level::Components {
class LevelTileBehaviour;
}

namespace Game::Level::LevelActions {

class LevelActionSetupLootArea : public LevelActionSetupBase {
public:
    static void RegisterType();

    // Only the first id is used.
    std::vector<std::int32_t> LootAreaIds;
    std::vector<Engine::Handle<Components::LevelTileBehaviour>> Tiles;

    void ExecuteOnStart() override;
};

}  // namespace Game::Level::LevelActions
