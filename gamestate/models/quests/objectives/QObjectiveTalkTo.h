#pragma once
// "talkto": finishes when the player has talked to the NPC of its definition.
#include "gamestate/models/quests/QuestsModelEvents.h"
#include "gamestate/models/quests/objectives/base/QuestStepObjectiveModelBase.h"

namespace Model::Quests::Objectives {

class QObjectiveTalkTo : public Base::QuestStepObjectiveModelBase {
public:
    using QuestStepObjectiveModelBase::QuestStepObjectiveModelBase;
    ~QObjectiveTalkTo() override;

    void StartListeners() override;
    void StopListeners() override;
    void OnPlayerTalkTo(const PlayerTalkToEvent& playerTalkToEvent);
};

}  // namespace Model::Quests::Objectives
