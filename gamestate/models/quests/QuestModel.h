#pragma once
// One quest of a questline: its steps, played one after another.
#include <cstdint>
#include <memory>
#include <vector>

#include "gamestate/models/quests/IReadOnlyQuestNodes.h"
#include "gamestate/models/quests/QuestStepModel.h"
#include "gamestate/records/QuestsSession.h"

namespace Model::Quests {

class QuestlineModel;
class QuestTreeRoot;

class QuestModel : public IReadOnlyQuestModel {
public:
    QuestModel(const QuestSession& questSession, QuestlineModel& parentQuestlineModel, QuestTreeRoot& root);
    QuestModel(const QuestModel&) = delete;
    QuestModel& operator=(const QuestModel&) = delete;

    std::int32_t GetDefId() const override { return DefId; }
    QuestStatusState GetStatus() const override;
    const IReadOnlyQuestStepModel* GetActiveStep() const override { return GetActiveStepModel(); }
    bool GetIsFinished() const override { return IsFinished; }
    const Definition::Quest::QuestDefinition& GetDefinition() const override;
    virtual void StartListeners();
    virtual void StopListeners();

    QuestStepModel* GetActiveStepModel() const;
    // No objective of any step has counted progress.
    bool GetIsWithoutProgress() const;
    QuestSession Export() const;

    QuestlineModel& GetParentQuestline() const { return *_parentQuestlineModel; }
    QuestTreeRoot& Root() const { return *_root; }

    std::int32_t DefId = 0;
    bool IsRewardClaimed = false;
    bool IsFinished = false;
    std::vector<std::unique_ptr<QuestStepModel>> QuestlineQuestStepModels;

private:
    QuestlineModel* _parentQuestlineModel;
    QuestTreeRoot* _root;
    // Saved steps the game data lacks: not played, written back as they were.
    std::vector<QuestStepSession> _stepsWithoutDefinition;
};

}  // namespace Model::Quests
