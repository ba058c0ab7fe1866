/*
 * Finishes an objective on the first talk with the NPC its definition names. It subscribes to the
 * quest tree's own talk event and keeps no count.
 */
#include "gamestate/models/quests/objectives/QObjectiveTalkTo.h"

#include "gamestate/models/quests/QuestTreeRoot.h"

namespace Model::Quests::Objectives {

QObjectiveTalkTo::~QObjectiveTalkTo() { Root().Events.OnPlayerTalkTo.RemoveOwner(this); }

void QObjectiveTalkTo::StartListeners() {
    QuestStepObjectiveModelBase::StartListeners();
    auto& event = Root().Events.OnPlayerTalkTo;
    event.RemoveOwner(this);
    event.Add(this, Guarded([this](const PlayerTalkToEvent& e) { OnPlayerTalkTo(e); }));
}

void QObjectiveTalkTo::StopListeners() {
    QuestStepObjectiveModelBase::StopListeners();
    Root().Events.OnPlayerTalkTo.RemoveOwner(this);
}

void QObjectiveTalkTo::OnPlayerTalkTo(const PlayerTalkToEvent& e) {
    // The flag also covers a raise already under way when the objective unsubscribed, which would
    // otherwise finish it again.
    if (IsFinished || e.NpcId != GetDefinition().Object.Id) return;
    Finish();
}

}  // namespace Model::Quests::Objectives
