#pragma once
// One step of a quest: its objectives, all of which listen while the step is the quest's
// active one.
#include <cstdint>
#include <memory>
#include <vector>

#include "gamestate/models/quests/IReadOnlyQuestNodes.h"
#include "gamestate/models/quests/objectives/base/QuestStepObjectiveModelBase.h"
#include "gamestate/records/QuestsSession.h"

namespace Model::Quests {

class QuestModel;
class QuestTreeRoot;

class QuestStepModel : public IReadOnlyQuestStepModel {
public:
    // Objective records of no known kind get no model and so leave the next export (logged);
    // one whose definition the game data lacks is logged and kept for the export as it was.
    QuestStepModel(const QuestStepSession& questStepSession, QuestModel& parentQuestModel, QuestTreeRoot& root);
    ~QuestStepModel() override;
    QuestStepModel(const QuestStepModel&) = delete;
    QuestStepModel& operator=(const QuestStepModel&) = delete;

    bool GetIsFinished() const override;
    bool GetIsRewardClaimed() const override { return IsRewardClaimed; }
    std::int32_t GetDefId() const override { return DefId; }
    std::int32_t GetObjectivesCount() const override {
        return static_cast<std::int32_t>(QuestlineQuestStepObjectiveModels.size());
    }
    virtual void StartListeners();
    virtual void StopListeners();

    const Definition::Quest::QuestStepDefinition& GetDefinition() const;
    // Developer tool: every objective met at once, then the step's finish and the chain.
    void DEBUG_FinishAllObjectivesAndStep();
    QuestStepSession Export() const;

    QuestModel& GetParentQuest() const { return *_parentQuestModel; }
    QuestTreeRoot& Root() const { return *_root; }

    std::int32_t DefId = 0;
    bool IsFinished = false;
    bool IsRewardClaimed = false;
    std::vector<std::unique_ptr<Objectives::Base::QuestStepObjectiveModelBase>> QuestlineQuestStepObjectiveModels;

private:
    QuestModel* _parentQuestModel;
    QuestTreeRoot* _root;
    std::vector<QuestStepObjectiveSession> _objectivesWithoutDefinition;
};

}  // namespace Model::Quests
