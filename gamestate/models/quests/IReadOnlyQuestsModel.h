#pragma once
// The player's quest progress as game and UI code read it. Every answer is recomputed from
// the tree on each call; lists are new on every call.
#include <cstdint>
#include <vector>

#include "gamestate/definitions/quest/QuestDefinitions.h"
#include "gamestate/models/quests/IReadOnlyQuestNodes.h"

namespace Model::Quests {

class IReadOnlyQuestsModel {
public:
    virtual ~IReadOnlyQuestsModel() = default;

    // Raises and stores the chapter from the map's chapter unlocks first.
    virtual std::int32_t GetChapter() = 0;
    virtual const IReadOnlyQuestStepModel* GetActualQuestStepByQuestId(std::int32_t questId) const = 0;
    virtual const IReadOnlyQuestlineModel* GetActualQuestline() const = 0;
    virtual const IReadOnlyQuestModel* GetActualQuest() const = 0;
    // From the definitions alone: also questlines without a model.
    virtual const Definition::Quest::QuestlineDefinition* GetQuestlineDefWhichIsInLocation(
        std::int32_t locationId) const = 0;
    virtual const IReadOnlyQuestModel* GetQuestModel(std::int32_t id) const = 0;
    // Every step's objectives met (not the quest's own flag); false without a model.
    virtual bool IsQuestFinished(std::int32_t questId) const = 0;
    virtual const IReadOnlyQuestlineModel* GetQuestline(std::int32_t questlineId) const = 0;
    virtual bool IsAtLeastOneQuestFinished(const std::vector<std::int32_t>& questIds) const = 0;
    virtual std::int32_t GetQuestsFinishedCount() const = 0;
    // At most one quest: the first untouched, not locked quest of the first not locked questline having one.
    virtual std::vector<const IReadOnlyQuestModel*> GetAllPlayableQuestsWithoutProgress() const = 0;
    virtual std::vector<const IReadOnlyQuestlineModel*> GetQuestlines() const = 0;
    virtual QuestStatusState GetQuestlineStatus(std::int32_t questlineDef) const = 0;
};

}  // namespace Model::Quests
