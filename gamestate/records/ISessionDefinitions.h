#pragma once
// What the new-game contents and the saved quest trees read of the game data. The lookups are
// strict: an id that names no definition fails (throws), as any malformed game data does.
#include <cstdint>
#include <vector>

class ISessionDefinitions {
public:
    struct QuestlineEntry {
        std::int32_t Id = 0;
        std::int32_t ChapterId = 0;
    };

    virtual ~ISessionDefinitions() = default;

    // The general setting "energy_on_startup" as an integer.
    virtual std::int32_t EnergyOnStartup() const = 0;
    // Every questline definition, in table order.
    virtual std::vector<QuestlineEntry> Questlines() const = 0;
    virtual std::vector<std::int32_t> QuestIdsOfQuestline(std::int32_t questlineId) const = 0;
    virtual std::vector<std::int32_t> StepIdsOfQuest(std::int32_t questId) const = 0;
    virtual std::vector<std::int32_t> ObjectiveIdsOfStep(std::int32_t stepId) const = 0;
    // Fails when no objective definition has the id.
    virtual void RequireObjective(std::int32_t objectiveId) const = 0;
};
