/*
 * Small commands that each make one change in their constructor, on the player, the quests model
 * or a single objective. Where an event belongs to the change, it is raised after the record is
 * stored. The location and chapter commands make the same model changes as their namesakes in
 * Commands::Map, so a change to one pair does not reach the other.
 */
#include "gamestate/commands/quest/QuestCommands.h"

#include <algorithm>
#include <string>

#include "frame/DebugLog.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/models/quests/QuestsModel.h"

namespace Commands::Quest {

LocationSeenCommand::LocationSeenCommand(std::int32_t locationId, std::int32_t lastRankSeen)
    : LocationSeenCommand(CommandContext::Current(), locationId, lastRankSeen) {}

LocationSeenCommand::LocationSeenCommand(const CommandContext& context, std::int32_t locationId,
                                         std::int32_t lastRankSeen) {
    DebugLog::Log("DEBUG - COMMAND - LocationSeenCommand");
    auto& player = *context.models.PlayerModel;
    // The record comes first, so that listeners of OnLocationSeen read the new rank.
    player.AddLocationSeen(locationId, lastRankSeen);
    player.Events.OnLocationSeen.Raise();
}

QuestSeenCommand::QuestSeenCommand(std::int32_t questId, Model::Quests::QuestSeenData::State state)
    : QuestSeenCommand(CommandContext::Current(), questId, state) {}

QuestSeenCommand::QuestSeenCommand(const CommandContext& context, std::int32_t questId,
                                   Model::Quests::QuestSeenData::State state) {
    DebugLog::Log("DEBUG - COMMAND - QuestSeenCommand");
    auto& player = *context.models.PlayerModel;
    // Stored before OnQuestSeen is raised, so a listener that looks the quest up finds the state
    // already settled.
    player.AddQuestSeen(questId, state);
    player.Events.OnQuestSeen.Raise();
}

QuestStepObjectiveChangeProgressCommand::QuestStepObjectiveChangeProgressCommand(
    Model::Quests::Objectives::Base::QuestStepObjectiveModelBase& objective, std::int32_t Amount) {
    DebugLog::Log("DEBUG - COMMAND - QuestStepObjectiveChangeProgressCommand, amount: " + std::to_string(Amount));
    // Replaces the progress instead of adding to it: with Progress at 3, an Amount of 5 gives 5,
    // not 8. Callers must pass the new total.
    objective.Progress = Amount;
}

// The objective is all it changes: it needs no models, and runs without them too.
QuestStepObjectiveChangeProgressCommand::QuestStepObjectiveChangeProgressCommand(
    const CommandContext&, Model::Quests::Objectives::Base::QuestStepObjectiveModelBase& objective,
    std::int32_t Amount)
    : QuestStepObjectiveChangeProgressCommand(objective, Amount) {}

QuestlineCreateCommand::QuestlineCreateCommand(std::int32_t questlineId)
    : QuestlineCreateCommand(CommandContext::Current(), questlineId) {}

QuestlineCreateCommand::QuestlineCreateCommand(const CommandContext& context, std::int32_t questlineId) {
    DebugLog::Log("DEBUG - COMMAND - QuestlineCreateCommand - " + std::to_string(questlineId));
    // The creation itself is left to the quests model. The quest tree's adapter runs this command
    // with its own models' context.
    context.models.QuestsModel->CreateQuestline(questlineId);
}

UnlockChapterCommand::UnlockChapterCommand(std::int32_t chapter)
    : UnlockChapterCommand(CommandContext::Current(), chapter) {}

UnlockChapterCommand::UnlockChapterCommand(const CommandContext& context, std::int32_t chapter) {
    Models& models = context.models;
    // The larger value wins: from chapter 1 a call with 3 gives 3, and a later call with 2 keeps
    // 3.
    models.QuestsModel->Chapter = std::max(models.QuestsModel->Chapter, chapter);
    // Only the chapter passed in is recorded. Going from 1 straight to 3 adds chapter 3's event
    // and not chapter 2's.
    if (chapter == 2) models.PlayerModel->AddHappenedEvent(HappenedEventId::MAP_CHAPTER_2_UNLOCKED);
    if (chapter == 3) models.PlayerModel->AddHappenedEvent(HappenedEventId::MAP_CHAPTER_3_UNLOCKED);
}

}  // namespace Commands::Quest
