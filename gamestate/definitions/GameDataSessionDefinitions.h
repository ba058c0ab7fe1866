/*
 * Adapts the loaded definitions to the interface through which new-game contents are read.
 * Questlines, quests, steps and objectives are walked from the top down, each level handing out
 * the ids to ask for at the next. Nothing is cached here: each call looks the record up again.
 */
#pragma once
// What the save loader's new-game contents read of the game data, answered by the loaded
// definitions.
#include "gamestate/definitions/DefinitionErrors.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/definitions/ValueParsers.h"
#include "gamestate/records/ISessionDefinitions.h"

class GameDataSessionDefinitions : public ISessionDefinitions {
public:
    // Keeps a reference only, so the definitions must outlive this object.
    explicit GameDataSessionDefinitions(const Definition::Definitions& definitions) : _definitions(definitions) {}

    // Strict: a new game never starts with the -1 the tolerant reader gives for a bad value.
    std::int32_t EnergyOnStartup() const override {
        const auto& setting = _definitions.GetConfigDefinition(Definition::ConfigDefinition::CONFIG_ENERGY_ON_STARTUP);
        std::int32_t value = 0;
        // The setting is stored as text; the error quotes its id and value so that the faulty
        // entry can be found.
        if (!Definition::Values::TryParseInt(setting.Value, value))
            throw Definition::ValueFormatError("setting '" + setting.Id + "' in table 'config' is not an integer: '" +
                                               setting.Value + "'");
        return value;
    }
    std::vector<QuestlineEntry> Questlines() const override {
        std::vector<QuestlineEntry> out;
        for (const auto* q : _definitions.GetQuestlineDefinitions()) out.push_back({q->Id, q->ChapterId});
        return out;
    }
    // The id lists are returned by value, so callers may change their copy without touching the
    // definitions.
    std::vector<std::int32_t> QuestIdsOfQuestline(std::int32_t questlineId) const override {
        return _definitions.GetQuestlineDefinition(questlineId).QuestIds;
    }
    std::vector<std::int32_t> StepIdsOfQuest(std::int32_t questId) const override {
        return _definitions.GetQuestDefinition(questId).QuestStepIds;
    }
    std::vector<std::int32_t> ObjectiveIdsOfStep(std::int32_t stepId) const override {
        return _definitions.GetQuestStepDefinition(stepId).QuestStepObjectiveIds;
    }
    // The lookup is made only for its failure on an unknown id; the record itself is discarded.
    void RequireObjective(std::int32_t objectiveId) const override {
        (void)_definitions.GetQuestStepObjectiveDefinition(objectiveId);
    }

private:
    const Definition::Definitions& _definitions;
};
