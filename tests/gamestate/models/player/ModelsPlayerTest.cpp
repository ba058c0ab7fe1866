/*
 * Builds the whole Models object from session records and checks what the player model gets from
 * the real camp data instead of a fake. Definitions come either as an argument or from
 * AppContext::Definitions. Changes made through the live models are read back through the export
 * calls, while the loaded player record keeps its values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "frame/AppContext.h"
#include "gamestate/models/Models.h"
#include "tests/gamestate/models/player/PlayerTestSupport.h"

namespace {
namespace ModelsPlayerTests {

using namespace PlayerTest;

class ModelsPlayerTest : public testing::Test {
protected:
    std::shared_ptr<Definition::Definitions> defs = MakeDefinitions();
    Sessions sessions;

    // AppContext::Definitions is global, so a value left there would let a later Models{sessions}
    // succeed where it has to throw.
    void TearDown() override { AppContext::Definitions.reset(); }
};

TEST_F(ModelsPlayerTest, PlayerModelIsBuiltFromTheSavedPlayerAndExportedForTheSave) {
    sessions.PlayerSession->InventoryMaterials.emplace_back(COINS, 7.0f);
    sessions.PlayerSession->QuestSeen.push_back(
        std::make_shared<Model::Quests::QuestSeenData>(2, Model::Quests::QuestSeenData::State::SeenOnMap));
    Models models(sessions, defs);
    EXPECT_EQ(models.PlayerModelReadOnly().GetMaterialCountInInventory(COINS), 7.0);

    models.PlayerModel->AddMaterialToInventory(COINS, 3, true, true);
    auto first = models.ExportPlayerSession();
    auto second = models.ExportPlayerSession();
    // A fresh record per save, holding the live seen records.
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first.get(), sessions.PlayerSession.get());
    EXPECT_EQ(first->InventoryMaterials[0].Count, 10.0f);
    EXPECT_EQ(first->QuestSeen[0].get(), sessions.PlayerSession->QuestSeen[0].get());
    // The add reached the model only: 7 plus 3 gives 10 in the export, while the loaded record
    // still says 7.
    EXPECT_EQ(sessions.PlayerSession->InventoryMaterials[0].Count, 7.0f);
}

TEST_F(ModelsPlayerTest, StartUpBuildReadsTheLoadedGameData) {
    EXPECT_THROW(Models{sessions}, std::logic_error);
    AppContext::Definitions = defs;
    Models models(sessions);
    EXPECT_EQ(models.PlayerModel->Level, 1);
}

TEST_F(ModelsPlayerTest, CampLevelAndEnergyCapacityComeFromTheStoredCamp) {
    sessions.CampSession->Spirits = {1, 1};
    Models models(sessions, defs);
    auto& player = *models.PlayerModel;

    // Two spirits of capacity 5 and the minimum capacity 10.
    EXPECT_EQ(models.PlayerNeighbours().GetEnergyCapacityMax(), 20.0);
    // Overflow is off, so 50 is cut to the capacity of 20.
    player.AddMaterialToInventory(ENERGY, 50, false, false);
    EXPECT_EQ(player.GetEnergy(), 20.0);
    // 12 per hour per spirit plus the minimum 6 per hour.
    EXPECT_DOUBLE_EQ(models.PlayerNeighbours().CalculateEnergyRegenerationGain(1800), 15.0);

    // Ten meets camp level 1's requirement exactly, so the camp rises and nothing is left over.
    player.AddMaterialToInventory(CAMP_XP, 10, true, true);
    EXPECT_EQ(models.ExportCampSession()->Level, 2);
    EXPECT_EQ(player.GetCampXp(), 0.0);
}

}  // namespace ModelsPlayerTests
}  // namespace
