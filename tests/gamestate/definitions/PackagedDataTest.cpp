/*
 * Reads the definitions document from the packaged data directory and checks its content as a
 * whole, not the parser alone. A fixture points the resource root at that directory, and each test
 * parses a fresh copy through it. The checks then follow ids from record to record, ask for the
 * pictures the records name, and look at the codes a player can redeem. Because the resource root,
 * AppContext, the sprite cache and the environment are process-wide, the fixture puts them into a
 * known state before a test and tidies them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <unistd.h>

#include "engine/AppData.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/ui/Sprite.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "gamestate/definitions/DeveloperReclaimCode.h"
#include "gamestate/services/AssetManager.h"
#include "tests/gamestate/definitions/DefinitionsTestSupport.h"
#include "tests/support/LogRecorder.h"

using namespace DefinitionsTest;
using Definition::MaterialCategoryEnum;
using Definition::MaterialPair;

namespace {

// Loads the shipped document through the resource path, as start-up does.
class PackagedDefinitions : public ::testing::Test {
protected:
    // Both globals are saved before the root changes, so TearDown can hand them back. The
    // environment variable is cleared because a value set in the calling shell would add a code to
    // the parsed table and change what the tests see.
    void SetUp() override {
        _previousRoot = Engine::Resources::Root();
        _previousDefinitions = AppContext::Definitions;
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        unsetenv(Definition::DeveloperReclaimCode::ENVIRONMENT_VARIABLE);
    }
    // Sprites loaded from the packaged data would otherwise stay cached and could be served to a
    // later test that runs with another root. The variable is cleared again because one of the
    // tests sets it.
    void TearDown() override {
        AppContext::Definitions = _previousDefinitions;
        Engine::Sprite::ClearCache();
        Engine::Resources::SetRoot(_previousRoot);
        unsetenv(Definition::DeveloperReclaimCode::ENVIRONMENT_VARIABLE);
    }
    // Every call builds and parses a new object owned by the caller. The developer code is picked
    // up during the parse, so the environment and the app data folder must be set before the call;
    // a change made later shows only in the next parse.
    std::unique_ptr<Definition::Definitions> parse() {
        auto defs = std::make_unique<Definition::Definitions>();
        defs->Parse();
        return defs;
    }

private:
    std::filesystem::path _previousRoot;
    std::shared_ptr<Definition::Definitions> _previousDefinitions;
};

}  // namespace

TEST_F(PackagedDefinitions, LoadsEveryTableAndLogsInitializedLast) {
    // The capture has to exist before the parse, or the lines written during it would be lost.
    LogCapture log;
    auto defs = parse();
    // back() on an empty vector is undefined, so an empty log must end the test here.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().text, "Definitions initialized.");
    for (const auto& line : log.lines) EXPECT_NE(line.type, Engine::LogType::Error) << line.text;
    // Each table must hold at least one record; a tag with a count of 0 is reported by its name.
    for (const auto& [tag, count] : defs->TableSizes()) EXPECT_GT(count, 0u) << tag;
}

// The shipped world must hang together: every id a record names has its record.
TEST_F(PackagedDefinitions, TheDemoWorldIsCoherent) {
    // Lookups come in two styles below: some throw for an unknown id and are wrapped in
    // EXPECT_NO_THROW, others return a pointer that is compared with nullptr. ASSERT is used where
    // the following code could not go on without the record.
    auto defs = parse();
    auto material = [&](const MaterialPair& pair) { EXPECT_NO_THROW(defs->GetMaterialDefinition(pair.Id)) << pair.ToString(); };
    auto materials = [&](const std::vector<MaterialPair>& pairs) {
        for (const auto& pair : pairs) material(pair);
    };

    // Start-up and a new game.
    const std::string firstLevel = defs->GetThemeConfigDefinition("first_level").Value;
    EXPECT_EQ(firstLevel, "demo_01");
    ASSERT_NE(defs->GetLocationDefinitionByLevelName(firstLevel), nullptr);
    // GetIntValue gives -1 for text that is not a whole number, so the bound of 0 catches
    // unreadable settings as well as negative ones, while 0 itself is allowed.
    for (const char* key : {"energy_on_startup", "energy_min_capacity", "energy_video_cooldown",
                            "rate_box_reward_material_id", "rate_box_reward_material_amount",
                            "rate_box_repeat_days_answer_no", "rate_box_repeat_days_answer_ask",
                            "special_offer_popup_repeat_minutes", "special_offer_popup_show_after_purchase_minutes",
                            "game_notification_condition_chest_open_max",
                            "game_notification_condition_spirit_summon_max",
                            "game_notification_condition_spirit_unlock_slot_max"})
        EXPECT_GE(defs->GetConfigDefinition(key).GetIntValue(), 0) << key;
    EXPECT_FALSE(defs->GetConfigDefinition("energy_min_regeneration").GetFloatListValues().empty());
    EXPECT_FALSE(defs->GetConfigDefinition("energy_amount_for_video_by_chapter").GetIntListValues().empty());
    for (const char* key : {"ironsource_placement_treasure_chest", "ironsource_placement_location_completed",
                            "ironsource_placement_quest_completed", "ironsource_placement_questline_completed",
                            "ironsource_placement_out_of_energy", "ironsource_placement_daily_ad_offer"})
        EXPECT_FALSE(defs->GetConfigDefinition(key).Value.empty()) << key;
    // Only the lookup is checked for these two keys; what they hold is left open.
    for (const char* key : {"ironsource_app_key", "firebase_db_url"}) EXPECT_NO_THROW(defs->GetThemeConfigDefinition(key));
    for (int id : {101, 102, 5000, 3}) EXPECT_NO_THROW(defs->GetMaterialDefinition(id));  // new-game inventory
    EXPECT_NO_THROW(defs->GetQuestlineDefinition(20));  // the theme's first questline
    EXPECT_NE(defs->GetDailyPuzzleChallangeDefinition(1), nullptr);
    for (int trailer = 1; trailer <= 5; ++trailer) {
        ASSERT_NE(defs->GetCampTrailerDefinition(trailer), nullptr);
        EXPECT_NE(defs->NpcTable().Find(defs->GetCampTrailerDefinition(trailer)->NpcId), nullptr);
    }
    // New games own decorations 1, 4, ..., 73; each trailer has three of every slot type.
    for (int id = 1; id <= 75; ++id) {
        // Ids run in blocks of 15 for each trailer, and inside a block in groups of 3 for each
        // slot type. Id 20 gives 19 / 15 + 1 = trailer 2 and 19 % 15 / 3 + 1 = 4 / 3 + 1 = type 2;
        // id 75 gives trailer 5 and type 5. Integer division does the grouping, so the records
        // must keep this exact numbering.
        const auto* decoration = defs->GetCampTrailerDecorationDefinition(id);
        ASSERT_NE(decoration, nullptr) << id;
        EXPECT_EQ(decoration->TrailerId, (id - 1) / 15 + 1) << id;
        EXPECT_EQ(static_cast<int>(decoration->DecorationType), (id - 1) % 15 / 3 + 1) << id;
        materials(decoration->Prices);
    }
    EXPECT_NE(defs->GetCampMuseumDefinitionByLevel(1), nullptr);
    EXPECT_NE(defs->GetCampSignDefinitionByLevel(1), nullptr);
    EXPECT_NE(defs->GetCampLevelDefinitionByLevel(1), nullptr);
    // Every building level builds up charges: a trailer given its NPC starts at level 1.
    ASSERT_NE(defs->GetCampTrailerLevelDefinition(1), nullptr);
    // Walks upwards from level 1 until a level has no record, so it covers the unbroken run of
    // levels. The assertion before it guarantees that at least one level is visited.
    for (int level = 1; defs->GetCampTrailerLevelDefinition(level) != nullptr; ++level)
        EXPECT_GT(defs->GetCampTrailerLevelDefinition(level)->ChargeTime, 0) << "trailer level " << level;
    for (const auto* museum : defs->GetCampMuseumDefinitions()) EXPECT_GT(museum->ChargeTime, 0) << museum->Level;
    for (int level = 1; defs->GetCampSignDefinitionByLevel(level) != nullptr; ++level)
        EXPECT_GT(defs->GetCampSignDefinitionByLevel(level)->ChargeTime, 0) << "sign level " << level;
    EXPECT_NO_THROW(defs->GetNPCDefinitionById(1));
    EXPECT_NO_THROW(defs->GetCampSpiritSummoningCardsDefinition());

    // Every material of every category, and a chest for every chest material.
    std::set<MaterialCategoryEnum> categories;
    // The set keeps each category once however many materials share it, so its size is the number
    // of distinct categories in use. Chests are looked up by the material's own id, which ties the
    // two tables together.
    for (const auto* m : defs->GetMaterialDefinitions()) {
        categories.insert(m->Category);
        if (m->Category == MaterialCategoryEnum::CHESTS) {
            EXPECT_NE(defs->GetFirstChestDefinition(m->Id), nullptr);
        }
    }
    EXPECT_EQ(categories.size(), 7u);
    for (auto id : {1, 2, 3, 4, 5, 8, 9, 100, 5000, 5001, 5002, 40001, 40002, 40003})
        EXPECT_NO_THROW(defs->GetMaterialDefinition(id)) << id;

    // Locations and levels: names unique, per-level lists complete.
    std::set<std::string> levels;
    for (const auto& location : defs->LocationTable()) {
        // insert().second is false when the name is already present. The set lives outside the
        // loop over locations, so a level name may not be repeated within one location or across
        // two of them.
        for (const auto& level : location.Levels) EXPECT_TRUE(levels.insert(level).second) << level;
        // These lists run parallel to Levels, with one entry for each level at the same position.
        // KeysRewardCount is different: it has three entries whatever the number of levels.
        EXPECT_EQ(location.TilesTotalCount.size(), location.Levels.size());
        EXPECT_EQ(location.TilesPermanenentTotalCount.size(), location.Levels.size());
        EXPECT_EQ(location.ChestsTotalCount.size(), location.Levels.size());
        EXPECT_EQ(location.KeysRewardCount.size(), 3u);
        materials(location.Loots);
        materials(location.FinishRewards);
    }
    // Text ids start at 1 and must have no gaps, since the count is used as the last id.
    for (int i = 1; i <= defs->GetLoadingTextCount(); ++i) EXPECT_NO_THROW(defs->GetLoadingText(i));

    // Quests: every tree resolves.
    for (const auto* questline : defs->GetQuestlineDefinitions()) {
        // Goes down from questline to quest, step and objective, and checks at each stage the ids
        // that lead to other tables: chapter, location, earlier quests, reward materials.
        EXPECT_NO_THROW(defs->GetChapter(questline->ChapterId));
        materials(questline->Rewards);
        for (int questId : questline->QuestIds) {
            // This lookup is not wrapped, because the loop body needs the record. An exception
            // here leaves the test body, and GoogleTest reports it as a failure. The step and
            // objective lookups further down work the same way.
            const auto& quest = defs->GetQuestDefinition(questId);
            EXPECT_NO_THROW(defs->GetLocationDefinition(quest.LocationId));
            for (int before : quest.ConditionFinishedQuestIds) EXPECT_NO_THROW(defs->GetQuestDefinition(before));
            for (int stepId : quest.QuestStepIds) {
                const auto& step = defs->GetQuestStepDefinition(stepId);
                materials(step.Rewards);
                for (int objectiveId : step.QuestStepObjectiveIds) {
                    const auto& objective = defs->GetQuestStepObjectiveDefinition(objectiveId);
                    // Object.Id is read against a different table depending on the condition type:
                    // an NPC for TALK_TO, a material for the other types. Checking the type first
                    // is what keeps an NPC id from being looked up as a material.
                    if (objective.ConditionType == Definition::Quest::ObjectiveType::TALK_TO) {
                        EXPECT_NE(defs->NpcTable().Find(objective.Object.Id), nullptr);
                    } else {
                        material(objective.Object);
                    }
                }
            }
        }
    }
    for (const auto& challenge : {1, 2, 3}) {
        const auto* c = defs->GetDailyPuzzleChallangeDefinition(challenge);
        ASSERT_NE(c, nullptr);
        EXPECT_NO_THROW(defs->GetLocationDefinition(c->LocationId));
        // A value of 0 or less is taken as having no quest condition, so it is not looked up.
        if (c->CondQuestId > 0) {
            EXPECT_NO_THROW(defs->GetQuestDefinition(c->CondQuestId));
        }
    }

    // Shop: every offer draws from a pool that exists and names real graphics and categories.
    for (const auto* offer : defs->GetOfferDefinitions()) {
        EXPECT_NO_THROW(defs->GetOfferCategoryDefinition(offer->CategoryId));
        // Offers and rewards are joined by reward type instead of by id. An offer whose type
        // matches no reward would have nothing to draw, so the pool must not be empty.
        EXPECT_FALSE(defs->GetOfferRewardsByType(offer->OfferRewardType).empty()) << offer->Id;
        for (int graphics : offer->GraphicsIds) EXPECT_NO_THROW(defs->GetOfferGraphicsDefinition(graphics));
        materials(offer->Price);
        for (const auto* reward : defs->GetOfferRewardsByType(offer->OfferRewardType)) materials(reward->Reward);
    }
    for (const auto& chest : defs->ChestTable()) {
        materials(chest.Content);
        materials(chest.Lock);
    }
    for (const auto* artifact : defs->GetCampArtifactDefinitions()) {
        EXPECT_EQ(defs->GetMaterialDefinition(artifact->PartMaterial.Id).Category, MaterialCategoryEnum::ARTIFACT_PARTS);
        // The count is exact: an artifact with no charge reward fails, and so does one with two.
        EXPECT_EQ(artifact->ChargeRewards.size(), 1u);
    }
    const auto& cards = defs->GetCampSpiritSummoningCardsDefinition();
    for (auto type : {Definition::Camp::SpiritType::BASIC, Definition::Camp::SpiritType::EPIC, Definition::Camp::SpiritType::GEM})
        EXPECT_NO_THROW(cards.GetCapacityRange(type));
}

// A player never meets the error sprite: every picture the shipped records name, and every
// emoticon, is packaged where the game's own lookup looks for it.
TEST_F(PackagedDefinitions, EverySpriteTheGameAsksForIsPackaged) {
    using Managers::AssetManager;
    // Held by shared_ptr because AppContext shares ownership of it. It must be in place before the
    // lookups run, and TearDown puts the earlier definitions back.
    std::shared_ptr<Definition::Definitions> defs = parse();
    AppContext::Definitions = defs;
    // Starts with an empty cache, so that a sprite left by earlier code cannot stand in for one
    // that is not packaged.
    Engine::Sprite::ClearCache();
    // Tables the definitions give no list of: their ids from the document's own nodes.
    pugi::xml_document document;
    auto text = Engine::Resources::LoadText(Definition::Definitions::GetResourceName());
    // The text is tested before it is dereferenced. The document is parsed a second time here only
    // to read ids out of its nodes.
    ASSERT_TRUE(text && document.load_string(text->c_str()));
    // An empty table is reported as a failure, as the loops over it would otherwise pass without
    // checking anything. EXPECT is needed here: ASSERT returns without a value, which does not
    // compile in a lambda that returns a vector.
    auto idsOf = [&](const char* table) {
        std::vector<std::int32_t> ids;
        for (const auto& node : Definition::Definitions::GetNodes(document, table)) ids.push_back(node.attribute("id").as_int());
        EXPECT_FALSE(ids.empty()) << table;
        return ids;
    };

    // Pairs a label for the failure message with a call that is made later. Gathering them first
    // lets a single loop run them all under the same log check.
    struct Lookup {
        std::string what;
        std::function<Engine::SpritePtr()> get;
    };
    std::vector<Lookup> lookups;
    // The id may be a number or a text, as with the emoticon names; streaming it handles both.
    auto add = [&](const std::string& kind, const auto& id, std::function<Engine::SpritePtr()> get) {
        std::ostringstream what;
        what << kind << " " << id;
        lookups.push_back({what.str(), std::move(get)});
    };
    // The closures run after this loop has ended, so each one copies the id into itself and does
    // not refer to the loop variable.
    for (const auto* m : defs->GetMaterialDefinitions()) add("material", m->Id, [id = m->Id] { return AssetManager::GetMaterialSprite(id); });
    for (const auto& npc : defs->NpcTable()) add("npc", npc.Id, [id = npc.Id] { return AssetManager::GetNpcSprite(id); });
    for (const auto& l : defs->LocationTable()) add("location", l.Id, [id = l.Id] { return AssetManager::GetLocationSprite(id); });
    for (const auto* q : defs->GetQuestlineDefinitions()) add("questline", q->Id, [id = q->Id] { return AssetManager::GetQuestlineSprite(id); });
    for (auto id : idsOf("camp_trailer_decorations"))
        add("trailer decoration", id, [id] { return AssetManager::GetTrailerDecorationSprite(id); });
    for (auto id : idsOf("camp_spirits")) add("spirit", id, [id] { return AssetManager::GetSpiritSprite(id); });
    for (const auto* a : defs->GetCampArtifactDefinitions()) add("artifact", a->Id, [id = a->Id] { return AssetManager::GetArtifactSprite(id); });
    // Copies the folder and the name into the closure it returns. The reference parameters may be
    // bound to temporaries that are gone by the time the lookup runs.
    auto shop = [](const std::string& folder, const std::string& name) {
        return [folder, name] { return AssetManager::GetSpriteFromResources(folder, name); };
    };
    // The two conditions are independent, so one offer can add two lookups, one or none.
    for (const auto* offer : defs->GetOfferDefinitions()) {
        if (offer->IsCustomSprite())
            add("offer picture", offer->Id, shop(Constants::SRC_SPRITES_SHOP_OFFER_SPRITES, offer->CustomSprite));
        if (offer->IsBackgroundSprite())
            add("offer background", offer->Id, shop(Constants::SRC_SPRITES_SHOP_BACKGROUND_SPRITES, offer->BackgroundSprite));
    }
    for (auto id : idsOf("offer_graphics"))
        add("offer graphics", id, shop(Constants::SRC_SPRITES_SHOP_OFFER_SPRITES, defs->GetOfferGraphicsDefinition(id).Sprite));
    // The emoticons an NPC can show are the game's own names, not the records'.
    using Game::Level::Components::NpcEmoticon;
    for (auto emoticon : {NpcEmoticon::Normal, NpcEmoticon::Sad, NpcEmoticon::Angry, NpcEmoticon::AfraidOf,
                          NpcEmoticon::Talk, NpcEmoticon::QuestNew, NpcEmoticon::QuestFinished})
        add("emoticon", ToString(emoticon), [emoticon] { return AssetManager::GetEmoticonSprite(emoticon); });

    ::Test::LogRecorder log(true);
    // The log is emptied before each lookup, so the lines found after it belong to that lookup
    // alone.
    for (const auto& lookup : lookups) {
        log.Clear();
        auto sprite = lookup.get();
        ASSERT_NE(sprite, nullptr) << lookup.what;
        // Passes only if the sprite is not the error sprite and nothing was logged; a usable
        // sprite that came with a log line still counts as a failure. ADD_FAILURE does not stop
        // the loop, so one run lists all such pictures. A null sprite does stop it, since its key
        // could not be read.
        if (sprite->key != AssetManager::ERROR_SPRITE && log.Texts().empty()) continue;
        std::string lines;
        for (const auto& line : log.Texts()) lines += "\n  " + line;
        ADD_FAILURE() << lookup.what << " gives the sprite \"" << sprite->key << "\"" << lines;
    }
}

// Goes over the document's own codes. The fixture has cleared the environment variable, so the
// parse cannot take a developer code from there.
TEST_F(PackagedDefinitions, NoShippedCodeSwitchesDeveloperModeOn) {
    auto defs = parse();
    for (const auto& code : defs->ReclaimCodeTable())
        EXPECT_NE(code.Action, Definition::ReclaimCodeDefinition::ACTION_DEV_MODE) << code.Code;
}

// Parses three times against a changing setup: with no setting, with a file in the app data
// folder, and with the file and the environment variable together. Each parse must see the state
// prepared just before it, so the order of the steps matters.
TEST_F(PackagedDefinitions, TheDeveloperCodeComesFromTheDeploymentSetting) {
    auto previousFolder = Engine::AppData::Folder();
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    auto folder = std::filesystem::temp_directory_path() / ("strata-defs-" + std::to_string(::getpid()));
    Engine::AppData::SetFolder(folder);

    EXPECT_EQ(parse()->GetReclaimCodeDefinition("letmein"), nullptr);

    // The spaces and the line break around the code are part of the check: the lookup for plain
    // "letmein" below succeeds only if they are trimmed.
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder / "dev_mode_code", "  letmein \n"));
    // Kept in a variable so that the definitions outlive the record pointer taken from them.
    auto fromFile = parse();
    const auto* code = fromFile->GetReclaimCodeDefinition("letmein");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->Action, "dev_mode");
    EXPECT_FALSE(code->UseOnce);  // nothing about it lands in the preference store
    // The code is matched by exact case.
    EXPECT_EQ(fromFile->GetReclaimCodeDefinition("LETMEIN"), nullptr);
    for (const auto& name : fromFile->GetReclaimCodeAllPrefNames()) EXPECT_EQ(name.find("letmein"), std::string::npos);

    // The file is still there, so this shows which source wins: the variable's code is found and
    // the file's code no longer is. The final argument 1 lets setenv replace an existing value.
    // TearDown clears the variable.
    setenv(Definition::DeveloperReclaimCode::ENVIRONMENT_VARIABLE, "from-env", 1);
    auto fromEnvironment = parse();
    EXPECT_NE(fromEnvironment->GetReclaimCodeDefinition("from-env"), nullptr);
    EXPECT_EQ(fromEnvironment->GetReclaimCodeDefinition("letmein"), nullptr);
    // Shipped codes keep working beside it.
    EXPECT_EQ(fromEnvironment->GetReclaimCodeDefinition("HAUNTED-WELCOME")->Action, "reward");

    std::filesystem::remove_all(folder);
    Engine::AppData::SetFolder(previousFolder);
}
