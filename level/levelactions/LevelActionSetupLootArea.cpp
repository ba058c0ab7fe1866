/*
 * Stamps one loot area id on the records of the listed tiles during Awake, after the base class
 * has logged the action.
 */
#include "level/levelactions/LevelActionSetupLootArea.h"

#include "engine/scene/ComponentRegistration.h"
#include "level/components/LevelTileBehaviour.h"

namespace Game::Level::LevelActions {

void LevelActionSetupLootArea::ExecuteOnStart() {
    LevelActionSetupBase::ExecuteOnStart();
    if (LootAreaIds.empty()) return;
    // With LootAreaIds {7, 9} the tiles get 7 and 9 is ignored.
    const std::int32_t lootAreaId = LootAreaIds.front();
    for (const auto& handle : Tiles) {
        auto* tile = handle.Get();
        // A tile that is gone or holds no record is passed over without a log line.
        if (tile == nullptr || !tile->Content) continue;
        tile->Content->LootAreaId = lootAreaId;
    }
}

void LevelActionSetupLootArea::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionSetupLootArea, LevelActionSetupBase,
                                      "Game.Level.LevelActions.LevelActionSetupLootArea",
                                      field("LootAreaIds", &LevelActionSetupLootArea::LootAreaIds),
                                      field("Tiles", &LevelActionSetupLootArea::Tiles));
}

}  // namespace Game::Level::LevelActions
