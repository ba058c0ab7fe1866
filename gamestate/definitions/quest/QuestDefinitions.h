/*
 * Holds the quest data as a chain of records linked by id: a questline names its chapter and
 * quests, a quest its steps, and a step its objectives. The records store plain ids rather than
 * pointers, so looking up the next record is left to the code that uses them. Each constructor
 * fills its record from one XML element, guided by the static Fields list that ties attribute
 * names to members.
 */
#pragma once
// Questline chapters, questlines, quests, steps and objectives.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/definitions/RecordElement.h"

namespace Definition::Quest {

class ObjectiveType {
public:
    // These are C strings: == against the std::string ConditionType compares the text, but ==
    // between two const char pointers compares addresses.
    static constexpr const char* HAVE = "have";
    static constexpr const char* HAVE_BRING = "have_bring";
    static constexpr const char* TALK_TO = "talkto";
};

class QuestlineChapterDefinition {
public:
    explicit QuestlineChapterDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        // S is deduced, so the same list accepts a const record as well as one being filled.
        v("id", s.Id);
        v("fame_req", s.FameReq);
    }

    std::int32_t Id = 0;
    std::int32_t FameReq = 0;
};

class QuestStepObjectiveDefinition {
public:
    explicit QuestStepObjectiveDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("title_text", s.TitleText);
        // Object is absent from this list because the constructor reads it from object_id and
        // object_amount on its own; a walk over Fields does not see it.
        v("condition_type", s.ConditionType);
    }

    std::int32_t Id = 0;
    std::string TitleText;
    std::string ConditionType;
    MaterialPair Object;  // material and amount; for "talkto" the NPC id
};

class QuestStepDefinition {
public:
    explicit QuestStepDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("step_text", s.StepText);
        v("hint_text", s.HintText);
        v("speaker_npc_id", s.SpeakerNpcId);
        v("sprite_id", s.SpriteId);
        // Two attributes feed one member: the ids and the amounts end up joined as MaterialPair
        // entries.
        v("rewards_id", "rewards_amount", s.Rewards);
        v("spawn_mansion_npcs_id", s.SpawnMansionNpcId);
        v("quest_step_objectives_id", s.QuestStepObjectiveIds);
    }

    std::int32_t Id = 0;
    std::string StepText;
    std::string HintText;
    std::int32_t SpeakerNpcId = 0;
    std::string SpriteId;
    std::vector<MaterialPair> Rewards;
    // The name is singular, but this is a list of ids and may be empty.
    std::vector<std::int32_t> SpawnMansionNpcId;
    std::vector<std::int32_t> QuestStepObjectiveIds;
};

class QuestDefinition {
public:
    explicit QuestDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("title_text", s.TitleText);
        v("condition_finished_quests_id", s.ConditionFinishedQuestIds);
        v("rewards_id", "rewards_amount", s.Rewards);
        v("quest_steps_id", s.QuestStepIds);
        v("location_id", s.LocationId);
    }

    std::int32_t Id = 0;
    std::string TitleText;
    std::vector<std::int32_t> ConditionFinishedQuestIds;
    std::vector<MaterialPair> Rewards;
    std::vector<std::int32_t> QuestStepIds;
    std::int32_t LocationId = 0;
};

class QuestlineDefinition {
public:
    explicit QuestlineDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("app_version", s.AppVersion, FieldEncoding::IntOrEmpty);
        v("chapter_id", s.ChapterId);
        v("title_text", s.TitleText);
        v("description_text", s.DescriptionText);
        v("condition_npc_in_camp_id", s.ConditionNpcInCampId, FieldEncoding::IntOrEmpty);
        v("sprite_id", s.SpriteId);
        v("rewards_id", "rewards_amount", s.Rewards);
        v("quests_id", s.QuestIds);
        v("map_sprite_color", s.MapSpriteColor);
        v("map_npc_id", s.MapNpcId);
    }

    std::int32_t Id = 0;
    std::int32_t AppVersion = 0;  // the theme; 0 for every theme
    std::int32_t ChapterId = 0;
    std::string TitleText;
    std::string DescriptionText;
    // Zero and below count as no NPC: 7 makes IsSideQuestline true, 0 or -1 makes it false.
    std::int32_t ConditionNpcInCampId = 0;
    std::string SpriteId;
    std::vector<MaterialPair> Rewards;
    std::vector<std::int32_t> QuestIds;
    Color MapSpriteColor;
    std::int32_t MapNpcId = 0;

    // Open only while its NPC is in the camp.
    bool IsSideQuestline() const { return ConditionNpcInCampId > 0; }
};

}  // namespace Definition::Quest
