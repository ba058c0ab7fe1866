/*
 * Builds one quest and its steps from a saved record, derives the quest's status and active step
 * from them, and turns it all back into a record. Two notions of a finished step are in use:
 * GetStatus asks whether the step's objectives are met, while StartListeners goes by the step's
 * stored flag. Steps start listening one at a time but are stopped together.
 */
#include "gamestate/models/quests/QuestModel.h"

#include "frame/DebugLog.h"
#include "gamestate/models/quests/QuestTreeRoot.h"

namespace Model::Quests {

QuestModel::QuestModel(const QuestSession& questSession, QuestlineModel& parentQuestlineModel, QuestTreeRoot& root)
    : DefId(questSession.DefId),
      IsRewardClaimed(questSession.IsRewardClaimed),
      IsFinished(questSession.IsFinished),
      _parentQuestlineModel(&parentQuestlineModel),
      _root(&root) {
    for (const auto& record : questSession.QuestlineQuestStepSession) {
        if (Root().GetDefinitions().QuestStepTable().Find(record.DefId) == nullptr) {
            DebugLog::Log("DEBUG - QUESTS - saved step " + std::to_string(record.DefId) + " of quest " +
                              std::to_string(DefId) + " is not in the game data; it is kept as saved",
                          true);
            _stepsWithoutDefinition.push_back(record);
            continue;
        }
        QuestlineQuestStepModels.push_back(std::make_unique<QuestStepModel>(record, *this, root));
    }
}

const Definition::Quest::QuestDefinition& QuestModel::GetDefinition() const {
    return Root().GetDefinitions().GetQuestDefinition(DefId);
}

QuestStatusState QuestModel::GetStatus() const {
    const auto& conditions = GetDefinition().ConditionFinishedQuestIds;
    // Any one finished condition quest unlocks it.
    if (!conditions.empty() && !Root().IsAtLeastOneQuestFinished(conditions)) return QuestStatusState::LOCKED;
    // A quest without steps falls through to FINISHED. The quest's own IsFinished is not read
    // here, so the two answers can differ.
    for (const auto& step : QuestlineQuestStepModels)
        if (!step->GetIsFinished()) return QuestStatusState::UNLOCKED;
    return QuestStatusState::FINISHED;
}

// Goes by the claimed reward, not by completion: if step 1 is finished but unclaimed and step 2 is
// open, step 1 is still the active one.
QuestStepModel* QuestModel::GetActiveStepModel() const {
    for (const auto& step : QuestlineQuestStepModels)
        if (!step->IsRewardClaimed) return step.get();
    return nullptr;
}

bool QuestModel::GetIsWithoutProgress() const {
    for (const auto& step : QuestlineQuestStepModels)
        for (const auto& objective : step->QuestlineQuestStepObjectiveModels)
            if (objective->Progress > 0) return false;
    return true;
}

void QuestModel::StartListeners() {
    StartFirstOpen(QuestlineQuestStepModels, [](const QuestStepModel& step) { return !step.IsFinished; });
}

void QuestModel::StopListeners() {
    for (const auto& step : QuestlineQuestStepModels) step->StopListeners();
}

QuestSession QuestModel::Export() const {
    QuestSession session;
    session.DefId = DefId;
    session.IsRewardClaimed = IsRewardClaimed;
    session.IsFinished = IsFinished;
    for (const auto& step : QuestlineQuestStepModels) session.QuestlineQuestStepSession.push_back(step->Export());
    // Kept records go after the live steps, so saved steps 1, 2, 3 with 2 lacking a definition
    // come back as 1, 3, 2.
    for (const auto& record : _stepsWithoutDefinition) session.QuestlineQuestStepSession.push_back(record);
    return session;
}

}  // namespace Model::Quests
