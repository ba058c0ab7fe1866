#pragma once
// The questline tree as game and UI code read it. Nodes are never removed during a run, so
// the pointers handed out stay valid for the whole run; lists are new on every call.
#include <cstdint>
#include <vector>

#include "gamestate/definitions/quest/QuestDefinitions.h"
#include "gamestate/models/quests/QuestStatusState.h"
#include "gamestate/models/quests/objectives/base/IReadOnlyQuestStepObjectiveModelBase.h"

namespace Model::Quests {

using Objectives::Base::IReadOnlyQuestStepObjectiveModelBase;

class IReadOnlyQuestStepModel {
public:
    virtual ~IReadOnlyQuestStepModel() = default;
    // Every objective finished (also for a step without objectives), not the stored flag.
    virtual bool GetIsFinished() const = 0;
    virtual bool GetIsRewardClaimed() const = 0;
    virtual std::int32_t GetDefId() const = 0;
    virtual std::int32_t GetObjectivesCount() const = 0;
};

class IReadOnlyQuestModel {
public:
    virtual ~IReadOnlyQuestModel() = default;
    virtual std::int32_t GetDefId() const = 0;
    // LOCKED while it has condition quests and none of them is finished; FINISHED once every
    // step is.
    virtual QuestStatusState GetStatus() const = 0;
    // The first step whose reward is not claimed; null once every step's is.
    virtual const IReadOnlyQuestStepModel* GetActiveStep() const = 0;
    virtual bool GetIsFinished() const = 0;
    virtual const Definition::Quest::QuestDefinition& GetDefinition() const = 0;
};

class IReadOnlyQuestlineModel {
public:
    virtual ~IReadOnlyQuestlineModel() = default;
    virtual std::vector<const IReadOnlyQuestStepObjectiveModelBase*> GetAllObjectives() const = 0;
    virtual std::vector<const IReadOnlyQuestStepObjectiveModelBase*> GetFinishedObjectives() const = 0;
    virtual std::vector<const IReadOnlyQuestModel*> GetFinishedQuests() const = 0;
    virtual std::vector<const IReadOnlyQuestModel*> GetAllQuests() const = 0;
    // The first open quest; when all are finished the last one if asked, else null.
    virtual const IReadOnlyQuestModel* GetActualQuest(bool getLastQuestIfNull) const = 0;
    // Only the camp NPC condition and the quests' flags: fame and condition quests are the
    // quests model's questline status.
    virtual QuestStatusState GetQuestStatus() const = 0;
    virtual bool GetIsFinished() const = 0;
    virtual const Definition::Quest::QuestlineDefinition& GetDefinition() const = 0;
    virtual std::int32_t GetDefId() const = 0;
};

}  // namespace Model::Quests
