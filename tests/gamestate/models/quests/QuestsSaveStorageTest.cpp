// The quests model's export goes through the real save folder and loads back the same, and
// the packaged demo quests can be played through in their levels.
#include <optional>
#include <gtest/gtest.h>

#include <algorithm>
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
#include "gamestate/commands/quest/IQuestCommandNeighbours.h"
#include "gamestate/models/Models.h"
#include "gamestate/models/SaveParts.h"
#include "gamestate/records/SessionJson.h"

namespace {

class NoPopups : public Commands::Quest::IQuestCommandNeighbours {
public:
    void OpenRewardsPopup(const std::string&, const std::vector<Definition::MaterialPair>&, bool,
                          Commands::RewardsPopupCause, const std::string&) override {}
    void LogGameQuestFinishTilesCount(std::int32_t, std::int32_t) override {}
};

class QuestsSaveStorage : public testing::Test {
protected:
    void SetUp() override {
        _data.emplace("strata-quests-save-");
        _folder = _data->path();
        AppContext::Definitions = std::make_shared<Definition::Definitions>();
        AppContext::Definitions->Parse();
        _installedNeighbours.emplace(&_noPopups);
    }
    void TearDown() override {
        _installedNeighbours.reset();
        AppContext::Models.reset();
        AppContext::Definitions.reset();
        _data.reset();
    }

    void Load() {
        AppContext::Models.reset();
        GameDataSessionDefinitions sessionDefinitions(*AppContext::Definitions);
        AppContext::Models = std::make_shared<Models>(SaveLoadManager::LoadModelData(sessionDefinitions),
                                                      AppContext::Definitions);
    }
    void Save() {
        ModelsSaveSources saves([] { return AppContext::Models.get(); });
        ScopedService<ISaveSourceProvider> installed(&saves);
        SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    }
    Model::Quests::QuestsModel& Quests() { return *AppContext::Models->QuestsModel; }
    Model::Player::PlayerModel& Player() { return *AppContext::Models->PlayerModel; }
    void EnterLevel(const std::string& name) {
        AppContext::Models->LevelsModel->CurrentLevelName = name;
        Quests().StartlisteningActive();
    }
    void Talk(int npcId) {
        Model::Quests::PlayerTalkToEvent talk;
        talk.NpcId = npcId;
        Quests().Events.OnPlayerTalkTo.Raise(talk);
    }

    std::optional<TestSupport::PackagedDataFolder> _data;
    std::filesystem::path _folder;

private:
    NoPopups _noPopups;
    std::optional<ScopedService<Commands::Quest::IQuestCommandNeighbours>> _installedNeighbours;
};

TEST_F(QuestsSaveStorage, ProgressIsSavedAndLoadedBackTheSame) {
    Load();
    ASSERT_FALSE(Quests().Questlines.empty());
    EnterLevel("demo_01");
    Player().AddMaterialToInventory(200, 2, true, true);  // candle wax, 2 of 3
    Quests().SetActualQuestlineId(20);
    const std::string before = RecordJson::Write(*Quests().Export()).dump();
    EXPECT_NE(before.find("\"Progress\":2"), std::string::npos);
    Save();
    EXPECT_TRUE(std::filesystem::is_regular_file(_folder / "savegame" / "data_quests"));

    Load();
    EXPECT_EQ(RecordJson::Write(*Quests().Export()).dump(), before);
    // Nothing listens after a load until a level starts; then the saved progress counts on.
    EnterLevel("demo_02");
    Player().AddMaterialToInventory(200, 1, true, true);
    EXPECT_TRUE(Quests().GetQuestStepObjectiveModel(20111)->GetIsFinished());
}

// The demo quests can be played where they are: every material an objective counts drops in
// its quest's location, and the main questlines play through, the first one's fame unlocking
// the second chapter's.
TEST_F(QuestsSaveStorage, TheDemoQuestlinesCanBeFinishedInTheirLevels) {
    const auto& defs = *AppContext::Definitions;
    for (const auto* questline : defs.GetQuestlineDefinitions())
        for (int questId : questline->QuestIds) {
            const auto& quest = defs.GetQuestDefinition(questId);
            const auto& loots = defs.GetLocationDefinition(quest.LocationId).Loots;
            for (int stepId : quest.QuestStepIds)
                for (int objectiveId : defs.GetQuestStepDefinition(stepId).QuestStepObjectiveIds) {
                    const auto& objective = defs.GetQuestStepObjectiveDefinition(objectiveId);
                    if (objective.ConditionType == Definition::Quest::ObjectiveType::TALK_TO) continue;
                    EXPECT_TRUE(std::any_of(loots.begin(), loots.end(),
                                            [&](const auto& pair) { return pair.Id == objective.Object.Id; }))
                        << "objective " << objectiveId << " counts a material its location never drops";
                }
        }

    Load();
    EnterLevel("demo_01");
    Player().AddMaterialToInventory(200, 3, true, true);  // candle wax
    Talk(2);                                              // Mortimer
    EXPECT_TRUE(Quests().GetQuestModel(201)->GetIsFinished());
    Player().AddMaterialToInventory(201, 2, true, true);  // cobweb silk, brought
    ASSERT_NE(Quests().GetQuestline(20), nullptr);
    EXPECT_TRUE(Quests().GetQuestline(20)->GetIsFinished());
    EXPECT_EQ(Player().GetMaterialCountInInventory(201), 0);
    ASSERT_NE(Quests().GetQuestline(21), nullptr) << "its fame opens chapter 2";

    EnterLevel("demo_03");
    Player().AddMaterialToInventory(5001, 1, true, true);  // the crypt key
    EXPECT_TRUE(Quests().GetQuestModel(203)->GetIsFinished());
    Player().AddMaterialToInventory(202, 5, true, true);  // bone dust: 204 listens wherever it is
    Talk(4);                                              // the baron
    EXPECT_TRUE(Quests().GetQuestline(21)->GetIsFinished());
}

}  // namespace
