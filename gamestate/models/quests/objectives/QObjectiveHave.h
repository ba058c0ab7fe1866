#pragma once
// "have" and "have_bring": counts the signed inventory changes of its material while it
// listens, from the saved progress on, and finishes once the progress reaches the amount.
#include "gamestate/models/player/InventoryData.h"
#include "gamestate/models/quests/objectives/base/QuestStepObjectiveModelBase.h"

namespace Model::Quests::Objectives {

class QObjectiveHave : public Base::QuestStepObjectiveModelBase {
public:
    using QuestStepObjectiveModelBase::QuestStepObjectiveModelBase;
    ~QObjectiveHave() override;

    void StartListeners() override;
    void StopListeners() override;
    void OnInventoryMaterialsChanged(const Model::Player::InventoryMaterialsChangedEvent& inventoryMaterialsChangedEvent);
};

}  // namespace Model::Quests::Objectives
