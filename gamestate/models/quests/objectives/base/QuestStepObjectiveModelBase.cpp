/*
 * Holds the state and the finishing sequence common to the objective kinds. A subclass extends
 * StartListeners and StopListeners with its own event and calls Finish when its condition is met,
 * which leads through the root to the parent step. Export copies the current state into a separate
 * record.
 */
#include "gamestate/models/quests/objectives/base/QuestStepObjectiveModelBase.h"

#include "engine/Log.h"
#include "gamestate/models/quests/QuestTreeRoot.h"

namespace Model::Quests::Objectives::Base {

QuestStepObjectiveModelBase::QuestStepObjectiveModelBase(const QuestStepObjectiveSession& questStepObjectiveSession,
                                                         QuestStepModel& parentQuestStepModel,
                                                         std::int32_t parentStepId, QuestTreeRoot& root)
    : DefId(questStepObjectiveSession.DefId),
      IsFinished(questStepObjectiveSession.IsFinished),
      Progress(questStepObjectiveSession.Progress),
      _parentQuestStepModel(&parentQuestStepModel),
      _parentStepId(parentStepId),
      _root(&root) {}

const Definition::Quest::QuestStepObjectiveDefinition& QuestStepObjectiveModelBase::GetDefinition() const {
    // Resolved on first use and then cached as a pointer, which relies on the definitions
    // outliving the model.
    if (_definition == nullptr) _definition = &Root().GetDefinitions().GetQuestStepObjectiveDefinition(DefId);
    return *_definition;
}

std::string QuestStepObjectiveModelBase::Describe() const {
    const auto& definition = GetDefinition();
    return std::to_string(definition.Id) + ", Text:\"" + definition.TitleText +
           "\", ParentStepId:" + std::to_string(_parentStepId);
}

void QuestStepObjectiveModelBase::StartListeners() {
    // Guards only the flag and the log line; an override carries on after this return and has to
    // handle its own resubscription.
    if (_isListening) return;
    _isListening = true;
    Engine::Log::Info("DEBUG - Quest objective start listening, ObjectiveId:" + Describe());
}

void QuestStepObjectiveModelBase::StopListeners() {
    if (!_isListening) return;
    _isListening = false;
    Engine::Log::Info("DEBUG - Quest objective stop listening, Id:" + Describe());
}

void QuestStepObjectiveModelBase::Finish() {
    Root().Neighbours().FinishObjective(*this);
    // The call is virtual, so the subclass drops its event here, before the step is told. Whatever
    // the step starts next finds this objective already silent.
    StopListeners();
    Root().OnObjectiveFinished(*_parentQuestStepModel);
}

QuestStepObjectiveSession QuestStepObjectiveModelBase::Export() const {
    QuestStepObjectiveSession session;
    session.DefId = DefId;
    session.IsFinished = IsFinished;
    session.Progress = Progress;
    return session;
}

}  // namespace Model::Quests::Objectives::Base
