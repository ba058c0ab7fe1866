/*
 * Answers the queries of a new-game fill from public containers that a test sets directly. An id
 * missing from a table or from `objectives` throws out_of_range, so a gap in the data shows as an
 * error, not as an empty list.
 */
#pragma once
// A small game data stand-in for the new-game contents and the quest trees.
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "gamestate/records/ISessionDefinitions.h"

class FakeSessionDefinitions : public ISessionDefinitions {
public:
    // An optional, so that a test can reset it and make the setting count as missing.
    std::optional<std::int32_t> energyOnStartup = 25;
    std::vector<QuestlineEntry> questlines;
    // Keys are parent ids. A parent without children still needs an entry, with an empty list.
    std::map<std::int32_t, std::vector<std::int32_t>> questsOfQuestline, stepsOfQuest, objectivesOfStep;
    std::vector<std::int32_t> objectives;

    std::int32_t EnergyOnStartup() const override {
        if (!energyOnStartup) throw std::runtime_error("missing setting energy_on_startup");
        return *energyOnStartup;
    }
    std::vector<QuestlineEntry> Questlines() const override { return questlines; }
    std::vector<std::int32_t> QuestIdsOfQuestline(std::int32_t id) const override { return at(questsOfQuestline, id); }
    std::vector<std::int32_t> StepIdsOfQuest(std::int32_t id) const override { return at(stepsOfQuest, id); }
    std::vector<std::int32_t> ObjectiveIdsOfStep(std::int32_t id) const override { return at(objectivesOfStep, id); }
    void RequireObjective(std::int32_t id) const override {
        for (auto o : objectives)
            if (o == id) return;
        throw std::out_of_range("no objective " + std::to_string(id));
    }

private:
    // Returns a copy, so callers keep their list even if the table changes later.
    static std::vector<std::int32_t> at(const std::map<std::int32_t, std::vector<std::int32_t>>& table, std::int32_t id) {
        auto it = table.find(id);
        if (it == table.end()) throw std::out_of_range("no definition " + std::to_string(id));
        return it->second;
    }
};
