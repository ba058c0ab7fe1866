#pragma once
// Questline chapters, questlines, quests, steps and objectives.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"

namespace Definition::Quest {

class ObjectiveType {
public:
    static constexpr const char* HAVE = "have";
    static constexpr const char* HAVE_BRING = "have_bring";
    static constexpr const char* TALK_TO = "talkto";
};

class QuestlineChapterDefinition {
public:
    explicit QuestlineChapterDefinition(const pugi::xml_node& element);

    std::int32_t Id = 0;
    std::int32_t FameReq = 0;
};

class QuestStepObjectiveDefinition {
public:
    explicit QuestStepObjectiveDefinition(const pugi::xml_node& element);

    std::int32_t Id = 0;
    std::string TitleText;
    std::string ConditionType;
    MaterialPair Object;  // material and amount; for "talkto" the NPC id
};

class QuestStepDefinition {
public:
    explicit QuestStepDefinition(const pugi::xml_node& element);

    std::int32_t Id = 0;
    std::string StepText;
    std::string HintText;
    std::int32_t SpeakerNpcId = 0;
    std::string SpriteId;
    std::vector<MaterialPair> Rewards;
    std::vector<std::int32_t> SpawnMansionNpcId;
    std::vector<std::int32_t> QuestStepObjectiveIds;
};

class QuestDefinition {
public:
    explicit QuestDefinition(const pugi::xml_node& element);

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

    std::int32_t Id = 0;
    std::int32_t AppVersion = 0;  // the theme; 0 for every theme
    std::int32_t ChapterId = 0;
    std::string TitleText;
    std::string DescriptionText;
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
