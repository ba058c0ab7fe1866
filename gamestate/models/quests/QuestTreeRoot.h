#pragma once
// What a node of the quest tree reaches above itself: the game data, the neighbours, the
// tree's events and the chain that goes on when a node finishes. The quests model is the
// root; the nodes see it only as this, so none of them includes the ones above it.
#include <cstdint>
#include <vector>

#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/quests/IQuestsModelNeighbours.h"
#include "gamestate/models/quests/QuestsModelEvents.h"

namespace Model::Quests {

class QuestStepModel;

class QuestTreeRoot {
public:
    QuestTreeRoot(const QuestTreeRoot&) = delete;
    QuestTreeRoot& operator=(const QuestTreeRoot&) = delete;

    const Definition::Definitions& GetDefinitions() const { return *_definitions; }
    IQuestsModelNeighbours& Neighbours() const { return *_neighbours; }
    virtual bool IsAtLeastOneQuestFinished(const std::vector<std::int32_t>& questIds) const = 0;

    // After an objective of `step` finished: the step's next open objective listens, or the
    // step finishes.
    virtual void OnObjectiveFinished(QuestStepModel& step) = 0;
    // The step's finish command, then upward: its quest's next open step listens, or the quest
    // finishes and its questline's next open quest listens, or the questline finishes.
    virtual void FinishStep(QuestStepModel& step) = 0;

    QuestsModelEvents Events;

protected:
    QuestTreeRoot(const Definition::Definitions& definitions, IQuestsModelNeighbours& neighbours)
        : _definitions(&definitions), _neighbours(&neighbours) {}
    ~QuestTreeRoot() = default;

    const Definition::Definitions* _definitions;
    IQuestsModelNeighbours* _neighbours;
};

// The first child that `isOpen` picks starts listening; false when none is open.
template <class Children, class IsOpen>
bool StartFirstOpen(const Children& children, IsOpen isOpen) {
    for (const auto& child : children)
        if (isOpen(*child)) {
            child->StartListeners();
            return true;
        }
    return false;
}

}  // namespace Model::Quests
