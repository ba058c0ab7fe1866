#pragma once
// One created questline: its quests in play order. At a level start the first open quest
// located there listens; when a quest finishes the next open one listens wherever it is.
#include <cstdint>
#include <memory>
#include <vector>

#include "gamestate/models/quests/IReadOnlyQuestNodes.h"
#include "gamestate/models/quests/QuestModel.h"
#include "gamestate/records/QuestsSession.h"

namespace Model::Quests {

class QuestTreeRoot;

class QuestlineModel : public IReadOnlyQuestlineModel {
public:
    QuestlineModel(const QuestlineSession& questlineSession, QuestTreeRoot& root);
    QuestlineModel(const QuestlineModel&) = delete;
    QuestlineModel& operator=(const QuestlineModel&) = delete;

    std::vector<const IReadOnlyQuestStepObjectiveModelBase*> GetAllObjectives() const override;
    std::vector<const IReadOnlyQuestStepObjectiveModelBase*> GetFinishedObjectives() const override;
    std::vector<const IReadOnlyQuestModel*> GetFinishedQuests() const override;
    std::vector<const IReadOnlyQuestModel*> GetAllQuests() const override;
    const IReadOnlyQuestModel* GetActualQuest(bool getLastQuestIfNull) const override;
    QuestStatusState GetQuestStatus() const override;
    bool GetIsFinished() const override { return IsFinished; }
    const Definition::Quest::QuestlineDefinition& GetDefinition() const override;
    std::int32_t GetDefId() const override { return DefId; }
    virtual void StartListeners();
    virtual void StopListeners();

    QuestModel* GetActualQuestModel(bool getLastQuestIfNull) const;
    QuestlineSession Export() const;

    QuestTreeRoot& Root() const { return *_root; }

    std::int32_t DefId = 0;
    bool IsRewardClaimed = false;
    bool IsFinished = false;
    std::vector<std::unique_ptr<QuestModel>> QuestModels;

private:
    QuestTreeRoot* _root;
    // Saved quests the game data lacks: not played, written back as they were.
    std::vector<QuestSession> _questsWithoutDefinition;
};

}  // namespace Model::Quests
