#pragma once
// The four finish commands of the quest tree, run by its finishing chain: each pays its
// level's rewards (once), opens the rewards popup, sets the flags and raises the quest events
// from its own level down to the objective's.
namespace Model::Quests {
class QuestlineModel;
class QuestModel;
class QuestStepModel;
namespace Objectives::Base {
class QuestStepObjectiveModelBase;
}
}  // namespace Model::Quests

namespace Commands {
struct CommandContext;
}

namespace Commands::Quest {

// Each also takes the context it works on first; without one it runs on
// CommandContext::Current().

// No guard: "have_bring" hands the amount over again on a second run.
class QuestFinishQuestStepObjectiveCommand {
public:
    explicit QuestFinishQuestStepObjectiveCommand(Model::Quests::Objectives::Base::QuestStepObjectiveModelBase& qStepObjModel);
    QuestFinishQuestStepObjectiveCommand(const CommandContext& context,
                                         Model::Quests::Objectives::Base::QuestStepObjectiveModelBase& qStepObjModel);
};

// Rewards and popup only while the reward is unclaimed; the rest runs every time.
class QuestFinishQuestStepCommand {
public:
    explicit QuestFinishQuestStepCommand(Model::Quests::QuestStepModel& qStepModel);
    QuestFinishQuestStepCommand(const CommandContext& context, Model::Quests::QuestStepModel& qStepModel);
};

// Does nothing at all for a finished quest.
class QuestFinishQuestCommand {
public:
    explicit QuestFinishQuestCommand(Model::Quests::QuestModel& qModel);
    QuestFinishQuestCommand(const CommandContext& context, Model::Quests::QuestModel& qModel);
};

// Rewards and popup only while the reward is unclaimed; the rest runs every time.
class QuestFinishQuestlineCommand {
public:
    explicit QuestFinishQuestlineCommand(Model::Quests::QuestlineModel& qlModel);
    QuestFinishQuestlineCommand(const CommandContext& context, Model::Quests::QuestlineModel& qlModel);
};

}  // namespace Commands::Quest
