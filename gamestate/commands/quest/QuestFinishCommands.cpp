/*
 * Finishes objectives, steps, quests and questlines on the live models. For the three upper levels
 * the rewards are credited first, then the popup is requested with a copy of the list, then the
 * flags are set and the events raised, so listeners see a finished item. An objective pays nothing
 * and may instead take materials from the player. Finishing a step, quest or questline also
 * removes MAP_CHANGE_SEEN, which stays away until the map is visited again.
 */
#include "gamestate/commands/quest/QuestFinishCommands.h"

#include <string>
#include <vector>

#include "frame/DebugLog.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/commands/quest/IQuestCommandNeighbours.h"
#include "gamestate/models/quests/QuestsModel.h"
#include "frame/services/ServiceTable.h"

namespace Commands::Quest {

using Definition::MaterialPair;

namespace {

// Books pair by pair for the step command; the quest and questline commands hand their whole list
// to the player model instead.
void addRewards(Models& models, const std::vector<MaterialPair>& rewards) {
    auto& player = *models.PlayerModel;
    for (const auto& pair : rewards) player.AddMaterialToInventory(pair.Id, pair.Amount, true, true);
}

// Only shows the rewards and credits nothing, so callers must have booked them before.
void openRewardsPopup(const std::string& title, const std::vector<MaterialPair>& rewards, bool hasVideoReward,
                      RewardsPopupCause cause) {
    // A list of its own, so that the popup never holds the game data's records.
    std::vector<MaterialPair> copies;
    for (const auto& pair : rewards) copies.push_back(MaterialPair{pair.Id, pair.Amount});
    Service<IQuestCommandNeighbours>().OpenRewardsPopup(title, copies, hasVideoReward, cause, "");
}

}  // namespace

QuestFinishQuestStepObjectiveCommand::QuestFinishQuestStepObjectiveCommand(
    Model::Quests::Objectives::Base::QuestStepObjectiveModelBase& qStepObjModel)
    : QuestFinishQuestStepObjectiveCommand(CommandContext::Current(), qStepObjModel) {}

QuestFinishQuestStepObjectiveCommand::QuestFinishQuestStepObjectiveCommand(
    const CommandContext& context, Model::Quests::Objectives::Base::QuestStepObjectiveModelBase& qStepObjModel) {
    DebugLog::Log("DEBUG - COMMAND - QuestFinishQuestStepObjectiveCommand - " + std::to_string(qStepObjModel.DefId));
    // Set before the materials are taken, so whatever the inventory change sets off already finds
    // the objective finished.
    qStepObjModel.IsFinished = true;
    const auto& definition = qStepObjModel.GetDefinition();
    // Only this type hands its materials over: an Object.Amount of 5 is booked as -5. Other types
    // leave the inventory as it is.
    if (definition.ConditionType == Definition::Quest::ObjectiveType::HAVE_BRING)
        Material::MaterialAddCommand(context, definition.Object.Id, -definition.Object.Amount);
    context.models.QuestsModel->Events.OnQuestObjectiveFinished.Raise();
}

QuestFinishQuestStepCommand::QuestFinishQuestStepCommand(Model::Quests::QuestStepModel& qStepModel)
    : QuestFinishQuestStepCommand(CommandContext::Current(), qStepModel) {}

QuestFinishQuestStepCommand::QuestFinishQuestStepCommand(const CommandContext& context,
                                                         Model::Quests::QuestStepModel& qStepModel) {
    Models& models = context.models;
    if (!qStepModel.IsRewardClaimed) {
        const auto& rewards = qStepModel.GetDefinition().Rewards;
        addRewards(models, rewards);
        // A step without rewards opens no popup. The quest and questline commands have no such
        // check and request theirs for an empty list too.
        if (!rewards.empty()) openRewardsPopup("Quest step Complete", rewards, false, RewardsPopupCause::Other);
    }
    DebugLog::Log("DEBUG - COMMAND - QuestFinishQuestStepCommand - " + std::to_string(qStepModel.DefId));
    // Both flags are set before the events, and IsRewardClaimed is what keeps a second run from
    // paying again.
    qStepModel.IsFinished = true;
    qStepModel.IsRewardClaimed = true;
    auto& events = models.QuestsModel->Events;
    events.OnQuestStepFinished.Raise();
    events.OnQuestObjectiveFinished.Raise();
    // The map has something new to show from here on; MapVisitedCommand adds the mark again on the
    // next visit.
    models.PlayerModel->RemoveHappenedEvent(HappenedEventId::MAP_CHANGE_SEEN);
}

QuestFinishQuestCommand::QuestFinishQuestCommand(Model::Quests::QuestModel& qModel)
    : QuestFinishQuestCommand(CommandContext::Current(), qModel) {}

QuestFinishQuestCommand::QuestFinishQuestCommand(const CommandContext& context, Model::Quests::QuestModel& qModel) {
    // The guard stands before everything else, since a second run would pay again and also count
    // the quest as another one completed below.
    if (qModel.IsFinished) return;
    Models& models = context.models;
    const auto& definition = qModel.GetDefinition();
    models.PlayerModel->AddMaterialsToInventory(definition.Rewards);
    openRewardsPopup("Quest Complete", definition.Rewards, true, RewardsPopupCause::QuestCompleted);
    // Set before the events are raised and the next questline is looked for. A listener that leads
    // back here with the same quest ends at the guard above.
    qModel.IsFinished = true;
    qModel.IsRewardClaimed = true;
    auto& events = models.QuestsModel->Events;
    events.OnQuestFinished.Raise();
    events.OnQuestStepFinished.Raise();
    events.OnQuestObjectiveFinished.Raise();
    models.QuestsModel->CheckToCreateNewQuestline();
    // Asked before anything is added, or the first quest would record both marks. The first quest
    // adds FIRST_QUEST_COMPLETE, the second finds it and adds SECOND_QUEST_COMPLETE, and later
    // quests repeat that second call.
    if (models.PlayerModel->HasHappenedEvent(HappenedEventId::FIRST_QUEST_COMPLETE))
        models.PlayerModel->AddHappenedEvent(HappenedEventId::SECOND_QUEST_COMPLETE);
    else
        models.PlayerModel->AddHappenedEvent(HappenedEventId::FIRST_QUEST_COMPLETE);
    DebugLog::Log("DEBUG - COMMAND - QuestFinishQuestCommand - " + std::to_string(qModel.DefId));
    // Reports the tiles dug in the quest's own location, as the levels model counts them at this
    // moment.
    Service<IQuestCommandNeighbours>().LogGameQuestFinishTilesCount(
        qModel.DefId, models.LevelsModel->GetDigTilesInLocation(definition.LocationId));
    models.PlayerModel->RemoveHappenedEvent(HappenedEventId::MAP_CHANGE_SEEN);
}

QuestFinishQuestlineCommand::QuestFinishQuestlineCommand(Model::Quests::QuestlineModel& qlModel)
    : QuestFinishQuestlineCommand(CommandContext::Current(), qlModel) {}

QuestFinishQuestlineCommand::QuestFinishQuestlineCommand(const CommandContext& context,
                                                         Model::Quests::QuestlineModel& qlModel) {
    Models& models = context.models;
    // The claim flag decides here, not IsFinished: a questline already marked finished but not yet
    // claimed is still paid.
    if (!qlModel.IsRewardClaimed) {
        const auto& rewards = qlModel.GetDefinition().Rewards;
        models.PlayerModel->AddMaterialsToInventory(rewards);
        openRewardsPopup("Questline Complete", rewards, true, RewardsPopupCause::QuestlineCompleted);
    }
    qlModel.IsFinished = true;
    qlModel.IsRewardClaimed = true;
    // Needs the flags set above. Unlike in the quest command it runs before the events, so
    // listeners already find a questline created here.
    models.QuestsModel->CheckToCreateNewQuestline();
    DebugLog::Log("DEBUG - COMMAND - QuestFinishQuestlineCommand - " + std::to_string(qlModel.DefId));
    auto& events = models.QuestsModel->Events;
    events.OnQuestlineFinished.Raise();
    events.OnQuestFinished.Raise();
    events.OnQuestStepFinished.Raise();
    events.OnQuestObjectiveFinished.Raise();
    models.PlayerModel->AddHappenedEvent(HappenedEventId::FIRST_QUESTLINE_COMPLETE);
    models.PlayerModel->RemoveHappenedEvent(HappenedEventId::MAP_CHANGE_SEEN);
}

}  // namespace Commands::Quest
