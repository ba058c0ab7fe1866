#pragma once
// The simple quest commands: seen states of map locations and quests, an objective's counted
// progress, questline creation and the map chapter.
#include <cstdint>

#include "gamestate/records/SeenData.h"

namespace Model::Quests::Objectives::Base {
class QuestStepObjectiveModelBase;
}

namespace Commands {
struct CommandContext;
}

namespace Commands::Quest {

// Each command also takes the context it works on first; without one it runs on
// CommandContext::Current().

// Records the rank last shown (and reports the map visit), then raises OnLocationSeen.
class LocationSeenCommand {
public:
    LocationSeenCommand(std::int32_t locationId, std::int32_t lastRankSeen);
    LocationSeenCommand(const CommandContext& context, std::int32_t locationId, std::int32_t lastRankSeen);
};

// A quest's seen state only rises; OnQuestSeen is raised either way.
class QuestSeenCommand {
public:
    QuestSeenCommand(std::int32_t questId, Model::Quests::QuestSeenData::State state);
    QuestSeenCommand(const CommandContext& context, std::int32_t questId, Model::Quests::QuestSeenData::State state);
};

// Stores the objective's progress; raises nothing.
class QuestStepObjectiveChangeProgressCommand {
public:
    QuestStepObjectiveChangeProgressCommand(Model::Quests::Objectives::Base::QuestStepObjectiveModelBase& objective,
                                            std::int32_t Amount);
    QuestStepObjectiveChangeProgressCommand(const CommandContext& context,
                                            Model::Quests::Objectives::Base::QuestStepObjectiveModelBase& objective,
                                            std::int32_t Amount);
};

class QuestlineCreateCommand {
public:
    explicit QuestlineCreateCommand(std::int32_t questlineId);
    QuestlineCreateCommand(const CommandContext& context, std::int32_t questlineId);
};

// The chapter only grows; chapters 2 and 3 also record their unlock.
class UnlockChapterCommand {
public:
    explicit UnlockChapterCommand(std::int32_t chapter);
    UnlockChapterCommand(const CommandContext& context, std::int32_t chapter);
};

}  // namespace Commands::Quest
