/*
 * Owns the tree of questlines, quests, steps and objectives, and answers questions about it by
 * walking it afresh. Progress moves upward: a finished objective leads to OnObjectiveFinished,
 * then FinishStep, which either starts the next open node or finishes the level above. The finish
 * and create commands go out through the neighbours, and the code then reads the flags they left,
 * so each command must be done before the next search. Locks are worked out from NPCs, fame and
 * condition quests, and new questlines are created from that status.
 */
#include "gamestate/models/quests/QuestsModel.h"

#include <algorithm>

#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "gamestate/definitions/GameDataSessionDefinitions.h"
#include "gamestate/models/player/PlayerModel.h"
#include "gamestate/models/quests/objectives/QObjectiveHave.h"
#include "gamestate/models/quests/objectives/QObjectiveTalkTo.h"

namespace Model::Quests {

namespace {

bool hasQuestlineDefinition(const Definition::Definitions& definitions, std::int32_t id) {
    for (const auto* definition : definitions.GetQuestlineDefinitions())
        if (definition->Id == id) return true;
    return false;
}

}  // namespace

QuestsModel::QuestsModel(const QuestsSession& session, const Definition::Definitions& definitions,
                         IQuestsModelNeighbours& neighbours)
    : QuestTreeRoot(definitions, neighbours) {
    for (const auto& record : session.Questlines) {
        // A questline of another theme or of other game data: nothing here can play it, but
        // the progress is not thrown away.
        if (!hasQuestlineDefinition(definitions, record.DefId)) {
            DebugLog::Log("DEBUG - QUESTS - saved questline " + std::to_string(record.DefId) +
                              " is not in the game data; it is kept as saved",
                          true);
            _questlinesWithoutDefinition.push_back(record);
            continue;
        }
        // The base class is already built, so nodes can read the definitions through the root
        // while they are constructed. ActualQuestlineId and Chapter are filled in only after this
        // loop, so a node's constructor must not depend on them.
        Questlines.push_back(std::make_unique<QuestlineModel>(record, *this));
    }
    ActualQuestlineId = session.ActualQuestlineId;
    Chapter = session.Chapter;
}

// The objectives leave the events they listen to while the events are still there.
QuestsModel::~QuestsModel() { Questlines.clear(); }

// ---- queries

QuestlineModel* QuestsModel::FindQuestlineModel(std::int32_t id) const {
    for (const auto& questline : Questlines)
        if (questline->DefId == id) return questline.get();
    return nullptr;
}

QuestModel* QuestsModel::FindQuestModel(std::int32_t id) const {
    for (const auto& questline : Questlines)
        for (const auto& quest : questline->QuestModels)
            if (quest->DefId == id) return quest.get();
    return nullptr;
}

// Not const because the result is stored. Taking the maximum means the chapter never drops here: a
// stored 1 becomes 3 if only the chapter 3 event happened, and a stored 3 stays 3 without either.
// StartlisteningActive reads the stored value directly, so it sees a raise only after this has
// run.
std::int32_t QuestsModel::GetChapter() {
    auto& player = _neighbours->Player();
    if (player.IsHappenedEvent(HappenedEventId::MAP_CHAPTER_2_UNLOCKED)) Chapter = std::max(Chapter, 2);
    if (player.IsHappenedEvent(HappenedEventId::MAP_CHAPTER_3_UNLOCKED)) Chapter = std::max(Chapter, 3);
    return Chapter;
}

const IReadOnlyQuestStepModel* QuestsModel::GetActualQuestStepByQuestId(std::int32_t questId) const {
    const QuestModel* quest = FindQuestModel(questId);
    // Null has two meanings here: the quest has no model, or all its step rewards are claimed.
    return quest ? quest->GetActiveStep() : nullptr;
}

const IReadOnlyQuestlineModel* QuestsModel::GetActualQuestline() const { return FindQuestlineModel(ActualQuestlineId); }

// Tries the actual questline's first open quest, then the first open quest of any questline, then
// the last quest in the tree. If questline 5 is actual but completed and questline 6 has open
// quest 61, the answer is 61. An id of 0 or less gives null without any search.
QuestModel* QuestsModel::GetActualQuestModel() const {
    if (ActualQuestlineId <= 0) return nullptr;
    // An actual questline without a model falls through to the scan of all questlines.
    if (const QuestlineModel* actual = FindQuestlineModel(ActualQuestlineId))
        if (QuestModel* open = actual->GetActualQuestModel(false)) return open;
    QuestModel* last = nullptr;
    for (const auto& questline : Questlines)
        for (const auto& quest : questline->QuestModels) {
            if (!quest->IsFinished) return quest.get();
            last = quest.get();
        }
    return last;
}

const Definition::Quest::QuestlineDefinition* QuestsModel::GetQuestlineDefWhichIsInLocation(
    std::int32_t locationId) const {
    for (const auto* questline : _definitions->GetQuestlineDefinitions())
        for (std::int32_t questId : questline->QuestIds)
            if (_definitions->GetQuestDefinition(questId).LocationId == locationId) return questline;
    return nullptr;
}

// Does not look at the quest's own conditions. QuestModel::GetStatus reaches this through
// IsAtLeastOneQuestFinished, so quests that name each other as conditions cannot cause endless
// recursion.
bool QuestsModel::IsQuestFinished(std::int32_t questId) const {
    const QuestModel* quest = FindQuestModel(questId);
    if (quest == nullptr) return false;
    for (const auto& step : quest->QuestlineQuestStepModels)
        if (!step->GetIsFinished()) return false;
    return true;
}

bool QuestsModel::IsAtLeastOneQuestFinished(const std::vector<std::int32_t>& questIds) const {
    // An empty list gives false, which is why QuestModel::GetStatus checks for having no
    // conditions before it asks.
    return std::any_of(questIds.begin(), questIds.end(), [this](std::int32_t id) { return IsQuestFinished(id); });
}

std::int32_t QuestsModel::GetQuestsFinishedCount() const {
    std::int32_t count = 0;
    for (const auto& questline : Questlines)
        for (const auto& quest : questline->QuestModels)
            if (quest->IsFinished) ++count;
    return count;
}

std::vector<const IReadOnlyQuestModel*> QuestsModel::GetAllPlayableQuestsWithoutProgress() const {
    for (const auto& questline : Questlines) {
        // This is the questline's own status, so too little fame does not rule a questline out
        // here as it would in GetQuestlineStatus.
        if (questline->GetQuestStatus() == QuestStatusState::LOCKED) continue;
        for (const auto& quest : questline->QuestModels)
            if (quest->GetIsWithoutProgress() && quest->GetStatus() != QuestStatusState::LOCKED) return {quest.get()};
    }
    return {};
}

std::vector<const IReadOnlyQuestlineModel*> QuestsModel::GetQuestlines() const {
    std::vector<const IReadOnlyQuestlineModel*> result;
    for (const auto& questline : Questlines) result.push_back(questline.get());
    return result;
}

// Runs the locks first and looks at the model last, so a questline that already has a model can
// still read LOCKED. UNLOCKED covers both a questline that could be created and one in play;
// CheckToCreateNewQuestline tells them apart by looking for a model.
QuestStatusState QuestsModel::GetQuestlineStatus(std::int32_t questlineDef) const {
    const auto& definition = _definitions->GetQuestlineDefinition(questlineDef);
    if (definition.ConditionNpcInCampId != 0 && !_neighbours->IsNpcInCamp(definition.ConditionNpcInCampId))
        return QuestStatusState::LOCKED;
    const auto& chapter = _definitions->GetQuestlineChapterDefinition(definition.ChapterId);
    // Reaching the requirement exactly is enough: with a FameReq of 50, a fame of 49 locks and 50
    // passes.
    if (_neighbours->Player().GetFame() < static_cast<double>(chapter.FameReq)) return QuestStatusState::LOCKED;
    if (definition.QuestIds.empty()) {
        // Nothing to condition on; such a questline is finished as soon as it has a model.
        if (std::find(_reportedWithoutQuests.begin(), _reportedWithoutQuests.end(), questlineDef) ==
            _reportedWithoutQuests.end()) {
            // Remembered because this query can run many times; the message is logged once per
            // questline for the life of this model.
            _reportedWithoutQuests.push_back(questlineDef);
            DebugLog::Log("DEBUG - QUESTS - questline " + std::to_string(questlineDef) + " lists no quests", true);
        }
    } else {
        // Only the first quest's conditions count for the questline, and every one must be
        // finished, while the quest itself is content with one. With conditions 4 and 7 and only 4
        // finished, the questline reads LOCKED.
        for (std::int32_t condition : _definitions->GetQuestDefinition(definition.QuestIds.front()).ConditionFinishedQuestIds)
            if (GetQuestStatusState(condition) != QuestStatusState::FINISHED) return QuestStatusState::LOCKED;
    }
    const QuestlineModel* model = FindQuestlineModel(questlineDef);
    if (model == nullptr) return QuestStatusState::UNLOCKED;
    for (const auto& quest : model->QuestModels)
        if (!quest->IsFinished) return QuestStatusState::UNLOCKED;
    return QuestStatusState::FINISHED;
}

QuestStatusState QuestsModel::GetQuestStatusState(std::int32_t questId) const {
    const QuestModel* quest = FindQuestModel(questId);
    // A quest without a model reads LOCKED, so a condition on a quest whose questline is not
    // created yet holds the dependent questline back.
    return quest ? quest->GetStatus() : QuestStatusState::LOCKED;
}

const IReadOnlyQuestStepObjectiveModelBase* QuestsModel::GetQuestStepObjectiveModel(std::int32_t id) const {
    for (const auto& questline : Questlines)
        for (const auto& quest : questline->QuestModels)
            for (const auto& step : quest->QuestlineQuestStepModels)
                for (const auto& objective : step->QuestlineQuestStepObjectiveModels)
                    if (objective->DefId == id) return objective.get();
    return nullptr;
}

// ---- changes

std::shared_ptr<QuestsSession> QuestsModel::Export() const {
    auto session = std::make_shared<QuestsSession>();
    for (const auto& questline : Questlines) session->Questlines.push_back(questline->Export());
    for (const auto& record : _questlinesWithoutDefinition) session->Questlines.push_back(record);
    session->ActualQuestlineId = ActualQuestlineId;
    // Saved as stored: this const method cannot call GetChapter, so a raise that GetChapter has
    // yet to make is not in the record.
    session->Chapter = Chapter;
    return session;
}

void QuestsModel::SetActualQuestlineId(std::int32_t qlId) {
    // Set before the event is raised, so handlers already read the new id. The id is not checked
    // against the existing questlines, and setting the same one raises the event again.
    ActualQuestlineId = qlId;
    Events.OnActualQuestlineChanged.Raise();
}

void QuestsModel::StartlisteningActive() {
    // By index: nothing may add a questline here, but the list must not be walked by an
    // iterator that a creation could invalidate.
    for (std::size_t i = 0; i < Questlines.size(); ++i) {
        QuestlineModel& questline = *Questlines[i];
        // With Chapter at 2, questlines of chapter 1 stay silent while those of chapters 2 and 3
        // may listen, each with at most one quest.
        if (questline.GetDefinition().ChapterId >= Chapter) questline.StartListeners();
    }
}

void QuestsModel::CheckToCreateNewQuestline() {
    for (const auto* definition : _definitions->GetQuestlineDefinitions())
        if (GetQuestlineStatus(definition->Id) == QuestStatusState::UNLOCKED && FindQuestlineModel(definition->Id) == nullptr)
            Neighbours().CreateQuestline(definition->Id);
}

void QuestsModel::CreateQuestline(std::int32_t questlineId) {
    // Keeps ids unique, which the lookups count on because they return the first match. A repeat
    // leaves the happened event below untouched.
    if (FindQuestlineModel(questlineId) != nullptr) {
        DebugLog::Log("Questline with this ID already is created! Id:" + std::to_string(questlineId));
        return;
    }
    const GameDataSessionDefinitions sessionDefinitions(*_definitions);
    // A new questline goes through the same record and constructor as a loaded one, so both are
    // built alike. It does not listen yet; a later start has to do that.
    const QuestlineSession record = QuestsSession::CreateQuestlineSession(questlineId, sessionDefinitions);
    Questlines.push_back(std::make_unique<QuestlineModel>(record, *this));
    _neighbours->Player().RemoveHappenedEvent(HappenedEventId::MAP_CHANGE_SEEN);
}

// The finished objective must have its IsFinished flag set before this call. Otherwise the search
// would pick it again and the step would never be finished from here.
void QuestsModel::OnObjectiveFinished(QuestStepModel& step) {
    using Objectives::Base::QuestStepObjectiveModelBase;
    if (StartFirstOpen(step.QuestlineQuestStepObjectiveModels,
                       [](const QuestStepObjectiveModelBase& objective) { return !objective.IsFinished; }))
        return;
    FinishStep(step);
}

// Climbs only as far as needed. If step 1 of two was just finished, step 2 starts and the climb
// ends; if it was step 2 and both are met, the quest is finished and the questline's next open
// quest starts. The questline is finished only when no open quest is left.
void QuestsModel::FinishStep(QuestStepModel& step) {
    _neighbours->FinishStep(step);
    QuestModel& quest = step.GetParentQuest();
    // By the steps' objectives here, not by their stored flags as StartListeners does.
    if (StartFirstOpen(quest.QuestlineQuestStepModels, [](const QuestStepModel& s) { return !s.GetIsFinished(); }))
        return;
    // The command has to leave the quest's IsFinished set: the search below covers this quest too
    // and would start it again if it still looked open.
    _neighbours->FinishQuest(quest);
    QuestlineModel& questline = quest.GetParentQuestline();
    if (StartFirstOpen(questline.QuestModels, [](const QuestModel& q) { return !q.IsFinished; })) return;
    _neighbours->FinishQuestline(questline);
}

// Sets no progress itself. It imitates what the player would do, so the objectives have to react
// through their usual listeners; those that are not listening stay as they are.
void QuestsModel::DEBUG_FinishAllQuestObjectives() {
    if (!Constants::DEVELOPER_MODE) {
        DebugLog::Log("DEBUG - QUESTS - finishing quest objectives at once is only for developer mode", true);
        return;
    }
    QuestModel* quest = GetActualQuestModel();
    if (quest == nullptr) {
        DebugLog::Log("You dont have active quest!");
        return;
    }
    QuestStepModel* step = quest->GetActiveStepModel();
    if (step == nullptr) {
        DebugLog::Log("You dont have active quest step!");
        return;
    }
    // The calls below can set off the finish chain while this loop is running. The step and its
    // objectives stay in place because the tree drops no nodes during a run.
    for (std::size_t i = 0; i < step->QuestlineQuestStepObjectiveModels.size(); ++i) {
        auto* objective = step->QuestlineQuestStepObjectiveModels[i].get();
        const auto& object = objective->GetDefinition().Object;
        if (dynamic_cast<Objectives::QObjectiveTalkTo*>(objective) != nullptr) {
            // Without a listener there is no one to react, so the conversation is not raised.
            if (Events.OnPlayerTalkTo.Empty()) continue;
            PlayerTalkToEvent talk;
            talk.NpcId = object.Id;
            Events.OnPlayerTalkTo.Raise(talk);
        } else if (dynamic_cast<Objectives::QObjectiveHave*>(objective) != nullptr) {
            // The full amount is added whatever the player already holds: an objective asking for
            // 5 adds 5 even if 2 are there. Here Object.Id is a material, while for a conversation
            // it is the NPC.
            _neighbours->Player().AddMaterialToInventory(object.Id, object.Amount, true, true);
        }
    }
}

}  // namespace Model::Quests
