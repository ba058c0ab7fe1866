#include "gamestate/definitions/quest/QuestDefinitions.h"

#include "gamestate/definitions/DefinitionErrors.h"
#include "gamestate/definitions/RecordElement.h"

namespace Definition::Quest {

QuestlineChapterDefinition::QuestlineChapterDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    FameReq = e.Int("fame_req");
}

QuestStepObjectiveDefinition::QuestStepObjectiveDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    TitleText = e.Text("title_text");
    ConditionType = e.Text("condition_type");
    // Read as a whole list so that every token is checked; only the first pair counts.
    auto pairs = e.Pairs("object_id", "object_amount");
    if (pairs.empty()) throw AttributeError("object_id", "an objective needs an object, the text is empty");
    Object = pairs.front();
}

QuestStepDefinition::QuestStepDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    StepText = e.Text("step_text");
    HintText = e.Text("hint_text");
    SpeakerNpcId = e.Int("speaker_npc_id");
    SpriteId = e.Text("sprite_id");
    Rewards = e.Pairs("rewards_id", "rewards_amount");
    SpawnMansionNpcId = e.IntList("spawn_mansion_npcs_id");
    QuestStepObjectiveIds = e.IntList("quest_step_objectives_id");
}

QuestDefinition::QuestDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    TitleText = e.Text("title_text");
    ConditionFinishedQuestIds = e.IntList("condition_finished_quests_id");
    Rewards = e.Pairs("rewards_id", "rewards_amount");
    QuestStepIds = e.IntList("quest_steps_id");
    LocationId = e.Int("location_id");
}

QuestlineDefinition::QuestlineDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    AppVersion = e.IntOrEmpty("app_version");
    ChapterId = e.Int("chapter_id");
    TitleText = e.Text("title_text");
    DescriptionText = e.Text("description_text");
    ConditionNpcInCampId = e.IntOrEmpty("condition_npc_in_camp_id");
    SpriteId = e.Text("sprite_id");
    Rewards = e.Pairs("rewards_id", "rewards_amount");
    QuestIds = e.IntList("quests_id");
    MapSpriteColor = e.Colour("map_sprite_color");
    MapNpcId = e.Int("map_npc_id");
}

}  // namespace Definition::Quest
