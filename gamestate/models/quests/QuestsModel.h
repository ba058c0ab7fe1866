#pragma once
// The player's quest progress: the questlines created so far (each a tree of quests, steps
// and objectives), the world-map chapter reached and the questline the player chose last.
// It decides every questline's status, creates questlines as they unlock, starts the
// objective listeners at each level start and exports itself to the quest save record.
// Questlines and the nodes under them are never removed during a run.
#include <cstdint>
#include <memory>
#include <vector>

#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/quests/IQuestsModelNeighbours.h"
#include "gamestate/models/quests/IReadOnlyQuestsModel.h"
#include "gamestate/models/quests/QuestTreeRoot.h"
#include "gamestate/models/quests/QuestlineModel.h"
#include "gamestate/models/quests/QuestsModelEvents.h"
#include "gamestate/records/QuestsSession.h"

namespace Model::Quests {

class QuestsModel : public IReadOnlyQuestsModel, public QuestTreeRoot {
public:
    // `definitions` and `neighbours` must outlive the model. A saved questline that the game
    // data lacks is logged, left out of the model and exported again as it was saved.
    QuestsModel(const QuestsSession& session, const Definition::Definitions& definitions,
                IQuestsModelNeighbours& neighbours);
    ~QuestsModel() override;
    QuestsModel(const QuestsModel&) = delete;
    QuestsModel& operator=(const QuestsModel&) = delete;

    // ---- IReadOnlyQuestsModel
    std::int32_t GetChapter() override;
    const IReadOnlyQuestStepModel* GetActualQuestStepByQuestId(std::int32_t questId) const override;
    const IReadOnlyQuestlineModel* GetActualQuestline() const override;
    const IReadOnlyQuestModel* GetActualQuest() const override { return GetActualQuestModel(); }
    const Definition::Quest::QuestlineDefinition* GetQuestlineDefWhichIsInLocation(
        std::int32_t locationId) const override;
    const IReadOnlyQuestModel* GetQuestModel(std::int32_t id) const override { return FindQuestModel(id); }
    bool IsQuestFinished(std::int32_t questId) const override;
    const IReadOnlyQuestlineModel* GetQuestline(std::int32_t questlineId) const override {
        return FindQuestlineModel(questlineId);
    }
    bool IsAtLeastOneQuestFinished(const std::vector<std::int32_t>& questIds) const override;
    std::int32_t GetQuestsFinishedCount() const override;
    std::vector<const IReadOnlyQuestModel*> GetAllPlayableQuestsWithoutProgress() const override;
    std::vector<const IReadOnlyQuestlineModel*> GetQuestlines() const override;
    QuestStatusState GetQuestlineStatus(std::int32_t questlineDef) const override;

    // ---- changes and further questions
    // A new record sharing nothing with the model; the chapter as stored, without GetChapter's raise.
    std::shared_ptr<QuestsSession> Export() const;
    void SetActualQuestlineId(std::int32_t qlId);
    // At a level start: each questline of the current chapter or later starts its listeners.
    void StartlisteningActive();
    // Creates every questline of this build that is unlocked and has no model yet.
    void CheckToCreateNewQuestline();
    // A second creation of the same id only logs.
    void CreateQuestline(std::int32_t questlineId);
    QuestModel* GetActualQuestModel() const;
    QuestStatusState GetQuestStatusState(std::int32_t questId) const;
    const IReadOnlyQuestStepObjectiveModelBase* GetQuestStepObjectiveModel(std::int32_t id) const;
    const IReadOnlyQuestlineModel* GetQuestlineModel(std::int32_t id) const { return FindQuestlineModel(id); }
    // Developer tool: meets every objective of the actual quest's active step through its
    // own listeners (talks to its NPCs, grants its materials).
    void DEBUG_FinishAllQuestObjectives();

    QuestModel* FindQuestModel(std::int32_t id) const;
    QuestlineModel* FindQuestlineModel(std::int32_t id) const;

    // ---- QuestTreeRoot: the chain, walked upward from the node that finished
    void OnObjectiveFinished(QuestStepModel& step) override;
    void FinishStep(QuestStepModel& step) override;

    std::int32_t Chapter = 0;
    std::vector<std::unique_ptr<QuestlineModel>> Questlines;
    std::int32_t ActualQuestlineId = 0;

private:
    std::vector<QuestlineSession> _questlinesWithoutDefinition;
    // Questline definitions without quests, reported once each.
    mutable std::vector<std::int32_t> _reportedWithoutQuests;
};

}  // namespace Model::Quests
