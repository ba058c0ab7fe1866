#pragma once
// What the quests model and its tree reach outside themselves: the player (fame, happened
// events, the inventory and its change event), the camp's NPCs, the level being played and
// the quest commands the tree runs.
#include <cstdint>
#include <string>

namespace Model::Player {
class PlayerModel;
}

namespace Model::Quests {

class QuestlineModel;
class QuestModel;
class QuestStepModel;
namespace Objectives::Base {
class QuestStepObjectiveModelBase;
}

class IQuestsModelNeighbours {
public:
    virtual ~IQuestsModelNeighbours() = default;
    virtual Model::Player::PlayerModel& Player() = 0;
    // Some trailer above level 0 houses the NPC.
    virtual bool IsNpcInCamp(std::int32_t npcId) const = 0;
    // The levels model's current level name; "" outside a level.
    virtual std::string CurrentLevelName() const = 0;

    // The quest commands, each run on the models that own the tree and their game data, with
    // the game's level neighbours and clock: a finish or a new questline changes these models,
    // whichever are the game's.
    virtual void FinishObjective(Objectives::Base::QuestStepObjectiveModelBase& objective) = 0;
    virtual void FinishStep(QuestStepModel& step) = 0;
    virtual void FinishQuest(QuestModel& quest) = 0;
    virtual void FinishQuestline(QuestlineModel& questline) = 0;
    virtual void CreateQuestline(std::int32_t questlineId) = 0;
    virtual void ChangeObjectiveProgress(Objectives::Base::QuestStepObjectiveModelBase& objective,
                                         std::int32_t amount) = 0;
};

}  // namespace Model::Quests
