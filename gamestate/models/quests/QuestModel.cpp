#include "gamestate/models/quests/QuestModel.h"

#include "frame/DebugLog.h"

#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/quest/QuestFinishCommands.h"
#include "gamestate/models/quests/QuestlineModel.h"
#include "gamestate/models/quests/QuestsModel.h"

namespace Model::Quests {

QuestModel::QuestModel(const QuestSession& questSession, QuestlineModel& parentQuestlineModel)
    : DefId(questSession.DefId),
      IsRewardClaimed(questSession.IsRewardClaimed),
      IsFinished(questSession.IsFinished),
      _parentQuestlineModel(&parentQuestlineModel) {
    for (const auto& record : questSession.QuestlineQuestStepSession) {
        if (Root().GetDefinitions().QuestStepTable().Find(record.DefId) == nullptr) {
            DebugLog::Log("DEBUG - QUESTS - saved step " + std::to_string(record.DefId) + " of quest " +
                              std::to_string(DefId) + " is not in the game data; it is kept as saved",
                          true);
            _stepsWithoutDefinition.push_back(record);
            continue;
        }
        QuestlineQuestStepModels.push_back(std::make_unique<QuestStepModel>(record, *this));
    }
}

QuestsModel& QuestModel::Root() const { return _parentQuestlineModel->Root(); }

const Definition::Quest::QuestDefinition& QuestModel::GetDefinition() const {
    return Root().GetDefinitions().GetQuestDefinition(DefId);
}

QuestStatusState QuestModel::GetStatus() const {
    const auto& conditions = GetDefinition().ConditionFinishedQuestIds;
    // Any one finished condition quest unlocks it.
    if (!conditions.empty() && !Root().IsAtLeastOneQuestFinished(conditions)) return QuestStatusState::LOCKED;
    for (const auto& step : QuestlineQuestStepModels)
        if (!step->GetIsFinished()) return QuestStatusState::UNLOCKED;
    return QuestStatusState::FINISHED;
}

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
    for (const auto& step : QuestlineQuestStepModels)
        if (!step->IsFinished) {
            step->StartListeners();
            return;
        }
}

void QuestModel::StopListeners() {
    for (const auto& step : QuestlineQuestStepModels) step->StopListeners();
}

void QuestModel::OnStepFinished() {
    for (const auto& step : QuestlineQuestStepModels)
        if (!step->GetIsFinished()) {
            step->StartListeners();
            return;
        }
    Commands::Quest::QuestFinishQuestCommand{Root().Neighbours().Context(), *this};
    _parentQuestlineModel->OnFinishQuest();
}

QuestSession QuestModel::Export() const {
    QuestSession session;
    session.DefId = DefId;
    session.IsRewardClaimed = IsRewardClaimed;
    session.IsFinished = IsFinished;
    for (const auto& step : QuestlineQuestStepModels) session.QuestlineQuestStepSession.push_back(step->Export());
    for (const auto& record : _stepsWithoutDefinition) session.QuestlineQuestStepSession.push_back(record);
    return session;
}

}  // namespace Model::Quests
