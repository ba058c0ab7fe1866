/*
 * Holds one questline's quests in saved order and answers which are finished, which is current and
 * whether the questline is open. Apart from the objective lists, these answers rest on each
 * quest's stored IsFinished flag, not on a fresh look at its steps. StartListeners picks at most
 * one quest, by the level being played, and the quest passes the start on to its first open step.
 * Export reverses the constructor, including the records that got no model.
 */
#include "gamestate/models/quests/QuestlineModel.h"

#include "frame/DebugLog.h"
#include "gamestate/models/quests/QuestTreeRoot.h"

namespace Model::Quests {

QuestlineModel::QuestlineModel(const QuestlineSession& questlineSession, QuestTreeRoot& root)
    : DefId(questlineSession.DefId),
      IsRewardClaimed(questlineSession.IsRewardClaimed),
      IsFinished(questlineSession.IsFinished),
      _root(&root) {
    for (const auto& record : questlineSession.QuestSessions) {
        if (Root().GetDefinitions().QuestTable().Find(record.DefId) == nullptr) {
            DebugLog::Log("DEBUG - QUESTS - saved quest " + std::to_string(record.DefId) + " of questline " +
                              std::to_string(DefId) + " is not in the game data; it is kept as saved",
                          true);
            _questsWithoutDefinition.push_back(record);
            continue;
        }
        // The quest keeps the address of this questline as its parent. That address holds because
        // questlines cannot be copied and their owner stores them by pointer.
        QuestModels.push_back(std::make_unique<QuestModel>(record, *this, root));
    }
}

const Definition::Quest::QuestlineDefinition& QuestlineModel::GetDefinition() const {
    return Root().GetDefinitions().GetQuestlineDefinition(DefId);
}

std::vector<const IReadOnlyQuestStepObjectiveModelBase*> QuestlineModel::GetAllObjectives() const {
    std::vector<const IReadOnlyQuestStepObjectiveModelBase*> result;
    // Walks quests, then steps, then objectives, so the result follows the tree's order;
    // GetFinishedObjectives filters this list and keeps that order.
    for (const auto& quest : QuestModels)
        for (const auto& step : quest->QuestlineQuestStepModels)
            for (const auto& objective : step->QuestlineQuestStepObjectiveModels) result.push_back(objective.get());
    return result;
}

std::vector<const IReadOnlyQuestStepObjectiveModelBase*> QuestlineModel::GetFinishedObjectives() const {
    std::vector<const IReadOnlyQuestStepObjectiveModelBase*> result;
    for (const auto* objective : GetAllObjectives())
        if (objective->GetIsFinished()) result.push_back(objective);
    return result;
}

std::vector<const IReadOnlyQuestModel*> QuestlineModel::GetFinishedQuests() const {
    std::vector<const IReadOnlyQuestModel*> result;
    for (const auto& quest : QuestModels)
        if (quest->IsFinished) result.push_back(quest.get());
    return result;
}

std::vector<const IReadOnlyQuestModel*> QuestlineModel::GetAllQuests() const {
    std::vector<const IReadOnlyQuestModel*> result;
    for (const auto& quest : QuestModels) result.push_back(quest.get());
    return result;
}

// With quests 10 and 11 both finished, true returns 11 and false returns null. A questline without
// quests gives null either way.
QuestModel* QuestlineModel::GetActualQuestModel(bool getLastQuestIfNull) const {
    for (const auto& quest : QuestModels)
        if (!quest->IsFinished) return quest.get();
    if (getLastQuestIfNull && !QuestModels.empty()) return QuestModels.back().get();
    return nullptr;
}

const IReadOnlyQuestModel* QuestlineModel::GetActualQuest(bool getLastQuestIfNull) const {
    return GetActualQuestModel(getLastQuestIfNull);
}

QuestStatusState QuestlineModel::GetQuestStatus() const {
    const std::int32_t npcId = GetDefinition().ConditionNpcInCampId;
    // An NPC id of 0 means no condition. The check comes before the quests, so even a completed
    // questline reads LOCKED while its NPC is not in camp.
    if (npcId != 0 && !Root().Neighbours().IsNpcInCamp(npcId)) return QuestStatusState::LOCKED;
    for (const auto& quest : QuestModels)
        if (!quest->IsFinished) return QuestStatusState::UNLOCKED;
    return QuestStatusState::FINISHED;
}

void QuestlineModel::StartListeners() {
    const std::string levelName = Root().Neighbours().CurrentLevelName();
    const auto& definitions = Root().GetDefinitions();
    // An open quest located elsewhere is passed over, not waited for: if the first open quest is
    // in another location and the second is here, the second listens. Finished quests are ruled
    // out before their location is looked up. Nothing starts when no quest matches.
    StartFirstOpen(QuestModels, [&](const QuestModel& quest) {
        return !quest.IsFinished &&
               definitions.GetLocationDefinition(quest.GetDefinition().LocationId).IsLevelInLocation(levelName);
    });
}

void QuestlineModel::StopListeners() {
    for (const auto& quest : QuestModels) quest->StopListeners();
}

QuestlineSession QuestlineModel::Export() const {
    QuestlineSession session;
    session.DefId = DefId;
    session.IsRewardClaimed = IsRewardClaimed;
    session.IsFinished = IsFinished;
    for (const auto& quest : QuestModels) session.QuestSessions.push_back(quest->Export());
    for (const auto& record : _questsWithoutDefinition) session.QuestSessions.push_back(record);
    return session;
}

}  // namespace Model::Quests
