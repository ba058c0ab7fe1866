// The camp, the shop and the daily puzzles go through the real container and the save folder
// and come back whole.
#include <optional>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/support/PackagedDataFolder.h"
#include "engine/AppData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "frame/AppContext.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/definitions/GameDataSessionDefinitions.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/models/Models.h"
#include "gamestate/models/SaveParts.h"
#include "gamestate/records/SessionJson.h"

namespace {

// Turns a record into JSON text, so that one string comparison covers every field the writer
// emits. The pointer is dereferenced unchecked and must not be null.
template <class T>
std::string Text(const std::shared_ptr<T>& record) {
    return RecordJson::Write(*record).dump();
}

class CampShopPuzzleSaveStorage : public testing::Test {
protected:
    // The clock is fixed so that timestamps taken from it are the same in each run. The folder is
    // held in an optional, which lets TearDown destroy it at a chosen moment.
    void SetUp() override {
        _data.emplace("strata-camp-save-");
        _folder = _data->path();
        AppContext::ServerTime = *DateTime::FromParts(2030, 5, 6, 10, 0, 0, 0, DateTimeKind::Utc);
        definitions = std::make_shared<Definition::Definitions>();
        definitions->Parse();
    }
    void TearDown() override {
        AppContext::ServerTime = DateTime();
        _data.reset();
    }

    // Builds new models from what storage holds now. The first call in a test runs before any
    // save, the second reads back what Save wrote.
    std::unique_ptr<Models> Load() {
        GameDataSessionDefinitions sessionDefinitions(*definitions);
        return std::make_unique<Models>(SaveLoadManager::LoadModelData(sessionDefinitions), definitions);
    }
    // The save manager finds the models through the installed provider, so the save has to run
    // while `installed` is in scope. Being declared last, it is removed before the `saves` object
    // it points to.
    void Save(const Models& models) {
        ModelsSaveSources saves([&models] { return &models; });
        ScopedService<ISaveSourceProvider> installed(&saves);
        SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    }

    std::shared_ptr<Definition::Definitions> definitions;
    std::optional<TestSupport::PackagedDataFolder> _data;
    std::filesystem::path _folder;

private:
};

TEST_F(CampShopPuzzleSaveStorage, EveryChangedPartComesBackAsItWasSaved) {
    auto models = Load();
    auto& camp = *models->CampModel;
    camp.Trailers[0]->AddNpcToInventory(2);
    camp.Trailers[0]->ChargeCount = 2;
    camp.Trailers[1]->InventoryNPCs.push_back(3);
    camp.Spirits = {1, 1};
    // Assigning the spirit list directly bypasses the commands, so the capacity is brought up to
    // date by hand.
    camp.RecalculateEnergyCapacityMax();
    camp.InventorySpirits = {4};
    camp.InventorySpiritSlots.push_back(2);
    camp.Museum->ArtifactSlots.emplace_back(1);
    camp.Museum->ArtifactSlots.back().ArtifactDefId = 2;
    camp.Museum->AddArtifactToInventory(1);
    camp.Sign->ChargeCount = 1;
    camp.EnergySpiritChargeTimestamp = *DateTime::FromParts(2030, 5, 6, 9, 30, 0, 0, DateTimeKind::Utc);

    auto& shop = *models->ShopModel;
    auto offer = std::make_shared<ShopOfferSession>();
    offer->DefinitionId = 1;
    offer->GeneratedAt = AppContext::ServerTime;
    // The largest date is a boundary value for the save format, so it is also checked by itself
    // after the reload.
    offer->ExpireAt = DateTime::MaxValue();
    offer->Reward = std::vector<Definition::MaterialPair>{{2, 100}};
    offer->BoughtCount = 1;
    offer->Seen = true;
    shop.AddOffer(std::make_shared<Model::Shop::ShopOfferModel>(offer, definitions->GetOfferDefinition(1), shop.Events));
    shop.NextSpecialOfferPopupAt = *DateTime::FromParts(2030, 5, 7, 0, 0, 0, 0, DateTimeKind::Utc);

    auto& puzzles = *models->PuzzleChallangeModels;
    puzzles.ChallangeModels[0]->IsFinished = true;
    puzzles.AddNewPuzzleChallage(2);

    // The texts are taken before saving, so a change that the save itself made to the models would
    // show up as a difference.
    const std::string campText = Text(models->ExportCampSession());
    const std::string shopText = Text(models->ExportShopSession());
    const std::string puzzleText = Text(models->ExportDailyPuzzleChallangesSession());
    Save(*models);

    auto restored = Load();
    EXPECT_EQ(Text(restored->ExportCampSession()), campText);
    EXPECT_EQ(Text(restored->ExportShopSession()), shopText);
    EXPECT_EQ(Text(restored->ExportDailyPuzzleChallangesSession()), puzzleText);
    EXPECT_TRUE(restored->CampModel->Museum->HasArtifact(1)) << "an artifact off the pedestal is kept";
    EXPECT_TRUE(restored->CampModel->IsNpcInCamp(2));
    EXPECT_EQ(restored->CampModel->GetEnergyCapacityMax(), 56) << "50 and twice the 3 of spirit 1";
    // Stops the test here if the offer was lost, since the next line indexes into the list.
    ASSERT_EQ(restored->ShopModel->Offers.size(), 1u);
    EXPECT_EQ(restored->ShopModel->Offers[0]->Session->ExpireAt, DateTime::MaxValue());
}

TEST_F(CampShopPuzzleSaveStorage, AMuseumRecordWithoutTheArtifactKeyReadsAsNoneAndBadEntriesAreDropped) {
    auto record = std::make_shared<CampSession>();
    // The JSON leaves out the InventoryArtifacts key and names trailer 77 and spirit 99, which the
    // definitions do not have. Reading keeps those ids; building the models drops them.
    RecordJson::Read(RecordJson::Json::parse(R"({"Museum": {"Level": 1, "ArtifactSlots": [{"SlotIndex": 1, "ArtifactDefId": 1}]},
        "Trailers": [{"Id": 1, "Level": 1}, {"Id": 77, "Level": 1}], "Spirits": [1, 99]})"),
                     *record);
    EXPECT_TRUE(record->Museum.InventoryArtifacts.empty()) << "a save written before the key existed";
    Sessions sessions;
    sessions.CampSession = record;
    // Building the models reports the unknown ids as errors, which are expected here.
    Engine::Log::SetStderrEnabled(false);
    Models models(sessions, definitions);
    // Trailer 77 is dropped, and trailers absent from the record are not added to make up for it.
    EXPECT_EQ(models.CampModel->Trailers.size(), 1u);
    EXPECT_EQ(models.CampModel->Spirits, std::vector<std::int32_t>({1}));
    EXPECT_EQ(models.CampModel->Museum->ArtifactSlots[0].ArtifactDefId, 1);
}

}  // namespace
