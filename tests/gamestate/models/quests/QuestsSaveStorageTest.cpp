// The quests model's export goes through the real save folder and loads back the same, and
// the packaged demo quests can be played through in their levels.
#include <optional>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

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

// Stands in for what the quest commands call outside the quests model. Its methods do nothing, so
// quests finish here without opening a popup or logging tile counts.
class NoPopups : public Commands::Quest::IQuestCommandNeighbours {
public:
    void OpenRewardsPopup(const std::string&, const std::vector<Definition::MaterialPair>&, bool,
                          Commands::RewardsPopupCause, const std::string&) override {}
    void LogGameQuestFinishTilesCount(std::int32_t, std::int32_t) override {}
};

// Runs the real definitions, models and save code on a folder of its own for each test.
class QuestsSaveStorage : public testing::Test {
protected:
    void SetUp() override {
        // The folder comes first here and goes last in TearDown, so it outlives the definitions
        // and models that work with it.
        _data.emplace("strata-quests-save-");
        _folder = _data->path();
        AppContext::Definitions = std::make_shared<Definition::Definitions>();
        AppContext::Definitions->Parse();
        _installedNeighbours.emplace(&_noPopups);
    }
    // Takes things down in reverse order: the registration, then the models, then the definitions
    // they were built with, and the folder last.
    void TearDown() override {
        _installedNeighbours.reset();
        AppContext::Models.reset();
        AppContext::Definitions.reset();
        _data.reset();
    }

    void Load() {
        // The old models go before the new ones are built. Without this line both would be alive
        // during the assignment below, since the right side is built first.
        AppContext::Models.reset();
        GameDataSessionDefinitions sessionDefinitions(*AppContext::Definitions);
        // Reads what the save folder holds at this moment; on a first Load in a test nothing has
        // been saved there yet.
        AppContext::Models = std::make_shared<Models>(SaveLoadManager::LoadModelData(sessionDefinitions),
                                                      AppContext::Definitions);
    }
    void Save() {
        // The lambda fetches the models when it is asked, so the source holds no pointer of its
        // own to a tree that Load may have replaced.
        ModelsSaveSources saves([] { return AppContext::Models.get(); });
        // Registered for this one save only; the registration ends with the function, before the
        // local source it points to is destroyed.
        ScopedService<ISaveSourceProvider> installed(&saves);
        SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    }
    Model::Quests::QuestsModel& Quests() { return *AppContext::Models->QuestsModel; }
    Model::Player::PlayerModel& Player() { return *AppContext::Models->PlayerModel; }
    void EnterLevel(const std::string& name) {
        // The name has to be set first, because the quests that start listening are chosen by the
        // location of the current level.
        AppContext::Models->LevelsModel->CurrentLevelName = name;
        Quests().StartlisteningActive();
    }
    // Raises the event directly, so no dialog or NPC has to exist in the test.
    void Talk(int npcId) {
        Model::Quests::PlayerTalkToEvent talk;
        talk.NpcId = npcId;
        Quests().Events.OnPlayerTalkTo.Raise(talk);
    }

    // Optional, so that SetUp and TearDown decide when the folder is made and removed.
    std::optional<TestSupport::PackagedDataFolder> _data;
    std::filesystem::path _folder;

private:
    // Declared before the registration that points to it. Members are destroyed in reverse order,
    // so the pointer would not outlive its target even without TearDown.
    NoPopups _noPopups;
    std::optional<ScopedService<Commands::Quest::IQuestCommandNeighbours>> _installedNeighbours;
};

TEST_F(QuestsSaveStorage, ProgressIsSavedAndLoadedBackTheSame) {
    Load();
    // Without any save the load still has to come up with questlines, or the rest would compare
    // empty records.
    ASSERT_FALSE(Quests().Questlines.empty());
    EnterLevel("demo_01");
    Player().AddMaterialToInventory(200, 2, true, true);  // candle wax, 2 of 3
    Quests().SetActualQuestlineId(20);
    const std::string before = RecordJson::Write(*Quests().Export()).dump();
    // Makes sure the 2 really reached the export; otherwise two records without progress would
    // compare equal below.
    EXPECT_NE(before.find("\"Progress\":2"), std::string::npos);
    Save();
    EXPECT_TRUE(std::filesystem::is_regular_file(_folder / "savegame" / "data_quests"));

    // Builds a new set of models from the files just written, so nothing in memory can carry the
    // progress over.
    Load();
    EXPECT_EQ(RecordJson::Write(*Quests().Export()).dump(), before);
    // Nothing listens after a load until a level starts; then the saved progress counts on.
    EnterLevel("demo_02");
    // 2 loaded + 1 now = 3. The objective would stay open if the load had dropped the saved 2.
    Player().AddMaterialToInventory(200, 1, true, true);
    EXPECT_TRUE(Quests().GetQuestStepObjectiveModel(20111)->GetIsFinished());
}

// What a player really gets in a level: the loot areas its tiles and loot actions dig up, the
// materials its pickups, loot spawns and rewards hand out, and what the chests among them hold.
// (A location's `Loots` list only shows the player what to expect.)
std::set<int> MaterialsGivenIn(const Definition::Definitions& defs, const std::string& level) {
    std::ifstream in(std::filesystem::path(STRATA_DATA_DIR) / "Scenes" / "Levels" / (level + ".json"));
    // Parsing is set not to throw. A missing or broken level gives a discarded value, which fails
    // the check below with the level's name, and the walk then finds nothing in it.
    const auto scene = nlohmann::json::parse(in, nullptr, false);
    EXPECT_TRUE(scene.is_object()) << level;
    std::set<int> materials;
    std::vector<int> chests;
    // An id without a loot area adds nothing.
    auto area = [&](int id) {
        if (const auto* loot = defs.GetLootAreaDefinition(id))
            for (const auto& pair : loot->Materials) materials.insert(pair.Id);
    };
    auto pairs = [&](const nlohmann::json& list) {
        for (const auto& pair : list)
            if (pair.is_object() && pair.contains("Id") && pair["Id"].is_number_integer()) materials.insert(pair["Id"].get<int>());
    };
    // A std::function, because the lambda calls itself and needs a named variable to capture by
    // reference.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_array()) {
            for (const auto& item : node) walk(item);
            return;
        }
        if (!node.is_object()) return;
        for (const auto& [key, value] : node.items()) {
            if (key == "LootAreaId" && value.is_number_integer()) area(value.get<int>());
            else if (key == "LootAreaIds" && value.is_array())
                for (const auto& id : value) area(id.get<int>());
            else if ((key == "LootMaterials" || key == "MaterialPairs" || key == "Rewards") && value.is_array()) pairs(value);
            else if (key == "ChestId" && value.is_number_integer() && value.get<int>() > 0) chests.push_back(value.get<int>());
            // Goes into the value whichever branch matched, so keys nested inside a reward or loot
            // list are found too.
            walk(value);
        }
    };
    walk(scene);
    // A chest counts when its own material is given or when the scene places it by id. What it
    // holds joins the set at once, so an earlier chest in the table can give the material that
    // opens a later one.
    for (const auto& chest : defs.ChestTable())
        if (materials.count(chest.MaterialId) || std::find(chests.begin(), chests.end(), chest.Id) != chests.end())
            for (const auto& pair : chest.Content) materials.insert(pair.Id);
    return materials;
}

// The demo quests can be played where they are: every material an objective counts is given
// in a level of its quest's location, and the main questlines play through, the first one's
// fame unlocking the second chapter's.
TEST_F(QuestsSaveStorage, TheDemoQuestlinesCanBeFinishedInTheirLevels) {
    const auto& defs = *AppContext::Definitions;
    for (const auto* questline : defs.GetQuestlineDefinitions())
        for (int questId : questline->QuestIds) {
            const auto& quest = defs.GetQuestDefinition(questId);
            // Collected per quest over all levels of its location, so a material given only
            // elsewhere does not count.
            std::set<int> given;
            // Merging moves over what is new; materials already in the set stay behind in the
            // temporary one.
            for (const auto& level : defs.GetLocationDefinition(quest.LocationId).Levels)
                given.merge(MaterialsGivenIn(defs, level));
            for (int stepId : quest.QuestStepIds)
                for (int objectiveId : defs.GetQuestStepDefinition(stepId).QuestStepObjectiveIds) {
                    const auto& objective = defs.GetQuestStepObjectiveDefinition(objectiveId);
                    // A talk objective counts no material, so there is nothing to look for.
                    if (objective.ConditionType == Definition::Quest::ObjectiveType::TALK_TO) continue;
                    EXPECT_TRUE(given.count(objective.Object.Id))
                        << "objective " << objectiveId << " counts material " << objective.Object.Id
                        << ", which no level of location " << quest.LocationId << " gives";
                }
        }

    // The first half only reads definitions and scenes; from here the quests are played on freshly
    // loaded models.
    Load();
    EnterLevel("demo_01");
    Player().AddMaterialToInventory(200, 3, true, true);  // candle wax
    Talk(2);                                              // Mortimer
    EXPECT_TRUE(Quests().GetQuestModel(201)->GetIsFinished());
    // No level is entered in between: finishing 201 made the next quest of the questline listen.
    Player().AddMaterialToInventory(201, 2, true, true);  // cobweb silk, brought
    ASSERT_NE(Quests().GetQuestline(20), nullptr);
    EXPECT_TRUE(Quests().GetQuestline(20)->GetIsFinished());
    // The 2 silk were handed over, so none are left.
    EXPECT_EQ(Player().GetMaterialCountInInventory(201), 0);
    ASSERT_NE(Quests().GetQuestline(21), nullptr) << "its fame opens chapter 2";

    // The questline that has just been created listens only once a level of its quest's location
    // starts.
    EnterLevel("demo_03");
    Player().AddMaterialToInventory(5001, 1, true, true);  // the crypt key
    EXPECT_TRUE(Quests().GetQuestModel(203)->GetIsFinished());
    Player().AddMaterialToInventory(202, 5, true, true);  // bone dust: 204 listens wherever it is
    Talk(4);                                              // the baron
    EXPECT_TRUE(Quests().GetQuestModel(204)->GetIsFinished());
    EXPECT_FALSE(Quests().GetQuestline(21)->GetIsFinished()) << "the quarry's quest is still open";

    // 206 belongs to another location, so its stones count only after this level start.
    EnterLevel("demo_05");
    Player().AddMaterialToInventory(203, 4, true, true);  // quarry stones
    EXPECT_TRUE(Quests().GetQuestModel(206)->GetIsFinished());
    // 206 was the last open quest of questline 21, so finishing it closes the questline as well.
    EXPECT_TRUE(Quests().GetQuestline(21)->GetIsFinished());
}

}  // namespace
