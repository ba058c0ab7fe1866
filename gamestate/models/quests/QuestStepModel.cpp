/*
 * Turns a saved step into live objectives, choosing the class of each from its definition's
 * condition type, and exports them again. The objectives hold the real progress: GetIsFinished is
 * worked out from them on each call, while the IsFinished field is stored separately and saved.
 * Starting and stopping reach every objective of the step, and the developer shortcut hands over
 * to the root, which carries the finish upward.
 */
#include "gamestate/models/quests/QuestStepModel.h"

#include "engine/Log.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "gamestate/models/quests/QuestTreeRoot.h"
#include "gamestate/models/quests/objectives/QObjectiveHave.h"
#include "gamestate/models/quests/objectives/QObjectiveTalkTo.h"

namespace Model::Quests {

using Definition::Quest::ObjectiveType;

QuestStepModel::QuestStepModel(const QuestStepSession& questStepSession, QuestModel& parentQuestModel,
                               QuestTreeRoot& root)
    : DefId(questStepSession.DefId),
      IsFinished(questStepSession.IsFinished),
      IsRewardClaimed(questStepSession.IsRewardClaimed),
      _parentQuestModel(&parentQuestModel),
      _root(&root) {
    const auto& objectives = Root().GetDefinitions().ObjectiveTable();
    for (const auto& record : questStepSession.QuestlineQuestStepObjectiveSession) {
        const auto* definition = objectives.Find(record.DefId);
        if (definition == nullptr) {
            DebugLog::Log("DEBUG - QUESTS - saved objective " + std::to_string(record.DefId) + " of step " +
                              std::to_string(DefId) + " is not in the game data; it is kept as saved",
                          true);
            _objectivesWithoutDefinition.push_back(record);
            continue;
        }
        const std::string& type = definition->ConditionType;
        // Both HAVE types share one class, so any difference between them has to come from the
        // definition.
        if (type == ObjectiveType::HAVE || type == ObjectiveType::HAVE_BRING)
            QuestlineQuestStepObjectiveModels.push_back(
                std::make_unique<Objectives::QObjectiveHave>(record, *this, DefId, root));
        else if (type == ObjectiveType::TALK_TO)
            QuestlineQuestStepObjectiveModels.push_back(
                std::make_unique<Objectives::QObjectiveTalkTo>(record, *this, DefId, root));
        else
            Engine::Log::Warning("DEBUG - QUESTS - saved objective " + std::to_string(record.DefId) +
                                 " has the unknown condition type '" + type + "'; it is left out");
    }
}

QuestStepModel::~QuestStepModel() = default;

const Definition::Quest::QuestStepDefinition& QuestStepModel::GetDefinition() const {
    return Root().GetDefinitions().GetQuestStepDefinition(DefId);
}

bool QuestStepModel::GetIsFinished() const {
    for (const auto& objective : QuestlineQuestStepObjectiveModels)
        if (!objective->IsFinished) return false;
    return true;
}

// Finished objectives are started too. One that is still open can get a second start from the
// root's OnObjectiveFinished when a sibling finishes.
void QuestStepModel::StartListeners() {
    for (const auto& objective : QuestlineQuestStepObjectiveModels) objective->StartListeners();
}

void QuestStepModel::StopListeners() {
    for (const auto& objective : QuestlineQuestStepObjectiveModels) objective->StopListeners();
}

void QuestStepModel::DEBUG_FinishAllObjectivesAndStep() {
    if (!Constants::DEVELOPER_MODE) {
        DebugLog::Log("DEBUG - QUESTS - finishing a step at once is only for developer mode", true);
        return;
    }
    // The flags must be set before FinishStep: the root then looks for the quest's first step with
    // an unmet objective, and with these still open it could pick this same step again. Progress
    // becomes 1 whatever amount the objective asks for, and no FinishObjective command runs.
    for (const auto& objective : QuestlineQuestStepObjectiveModels) {
        objective->Progress = 1;
        objective->IsFinished = true;
    }
    Root().FinishStep(*this);
}

QuestStepSession QuestStepModel::Export() const {
    QuestStepSession session;
    session.DefId = DefId;
    session.IsRewardClaimed = IsRewardClaimed;
    session.IsFinished = IsFinished;
    for (const auto& objective : QuestlineQuestStepObjectiveModels)
        session.QuestlineQuestStepObjectiveSession.push_back(objective->Export());
    // Only records without a definition were kept here; they follow the live objectives, whatever
    // their saved position.
    for (const auto& record : _objectivesWithoutDefinition) session.QuestlineQuestStepObjectiveSession.push_back(record);
    return session;
}

}  // namespace Model::Quests
