/*
 * Decides whether a change badge should show by reading quest, fame, seen, shop and notification
 * state through AppContext, and ties the badge's callback to the events of those models. Listen
 * hangs a callback on each event its mask selects, with `this` as the owner key, and Unlisten
 * removes them by the same key. The callbacks carry no answer, only the news that something
 * changed, so IndicatorVisible reads the models afresh. The quest and map rules share a special
 * case that is tested first and overrides their regular test.
 */
#include "ui/Widgets/SharedComponents/ChangeIndicator/ChangeIndicatorStrategy.h"

#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/services/GameNotificationManager.h"

namespace UI::SharedComponents::ChangeIndicator {

namespace {

using Model::Quests::PuzzleChallangeSeenData;
using Model::Quests::QuestSeenData;

// Two quest ids, a location id and a chapter id, read only by HACK_IsIndicatorVisible.
constexpr std::int32_t HACK_QUEST_FINISHED = 32;
constexpr std::int32_t HACK_QUEST_NOT_VISITED = 16;
constexpr std::int32_t HACK_LOCATION = 46;
constexpr std::int32_t HACK_CHAPTER = 3;

// False both when the event has not happened and when there is no player model, so a caller that
// negates it treats a missing player like an event still to come.
bool IsHappened(HappenedEventId id) {
    Models* models = AppContext::Models.get();
    return models && models->PlayerModel && models->PlayerModel->IsHappenedEvent(id);
}

// The location of the level being played; null outside a level and for a level no location lists.
const Definition::Level::LocationDefinition* LocationOfCurrentLevel(const Models& models,
                                                                    const Definition::Definitions& definitions) {
    const auto* level = models.LevelsModel ? models.LevelsModel->GetCurrentLevel() : nullptr;
    return level ? definitions.GetLocationDefinitionByLevelName(level->GetLevelName()) : nullptr;
}

// Needed beside LocationOfCurrentLevel, whose null has two meanings: no level at all, or a level
// without a location. IsNewQuest treats the two differently.
bool InLevel(const Models& models) { return models.LevelsModel && models.LevelsModel->GetCurrentLevel() != nullptr; }

}  // namespace

ChangeIndicatorStrategy::ChangeIndicatorStrategy(std::function<void()> onChanged) : _onChanged(std::move(onChanged)) {}

// The subscribed callbacks hold a raw `this`, so they must be gone before the object is, even if
// DeInitialize was never called.
ChangeIndicatorStrategy::~ChangeIndicatorStrategy() { Unlisten(); }

void ChangeIndicatorStrategy::Listen(std::uint32_t events) {
    // Dropping the old subscriptions first keeps a repeated Initialize from adding every callback
    // twice.
    Unlisten();
    _listened = events;
    // Remembers the very objects subscribed to, so that Unlisten reaches them even if AppContext
    // holds others by then.
    _models = AppContext::Models;
    _notifications = AppContext::GameNotificationManager;
    auto changed = [this] { CallChanged(); };
    if (Models* models = AppContext::Models.get()) {
        if (auto* player = models->PlayerModel.get()) {
            if (events & HappenedEvents) player->Events.OnHappenedEventsChanged.Add(this, changed);
            if (events & QuestSeen) player->Events.OnQuestSeen.Add(this, changed);
            if (events & DailyPuzzleSeen) player->Events.OnDailyPuzzleSeen.Add(this, changed);
        }
        if (auto* levels = models->LevelsModel.get())
            if (events & LevelChanged) levels->Events.OnLevelChanged.Add(this, changed);
        if (auto* quests = models->QuestsModel.get()) {
            if (events & ActualQuestlineChanged) quests->Events.OnActualQuestlineChanged.Add(this, changed);
            if (events & QuestStepFinished) quests->Events.OnQuestStepFinished.Add(this, changed);
        }
        if (auto* shop = models->ShopModel.get(); shop && (events & ShopOffers)) {
            // The offer events pass an argument that the shared callback does not take, so this
            // one accepts and ignores it.
            auto offer = [this](const Model::Shop::ShopOfferEvent&) { CallChanged(); };
            shop->Events.OnOfferAdded.Add(this, offer);
            shop->Events.OnOfferRemoved.Add(this, offer);
            shop->Events.OnOfferChanged.Add(this, offer);
        }
    }
    if (auto* notifications = AppContext::GameNotificationManager.get())
        if (events & GameNotificationChanged) notifications->OnGameNotificationChanged.Add(this, changed);
}

void ChangeIndicatorStrategy::Unlisten() {
    // Zero means nothing is subscribed. That makes a second call harmless, as when DeInitialize is
    // followed by the destructor.
    if (_listened == 0) return;
    _listened = 0;
    // If the lock fails, the models are destroyed and their events with them, so nothing is left
    // to remove.
    if (auto models = _models.lock()) {
        if (auto* player = models->PlayerModel.get()) {
            // The removals here and below ignore the mask, so an event added to Listen needs its
            // own removal in this method.
            player->Events.OnHappenedEventsChanged.RemoveOwner(this);
            player->Events.OnQuestSeen.RemoveOwner(this);
            player->Events.OnDailyPuzzleSeen.RemoveOwner(this);
        }
        if (auto* levels = models->LevelsModel.get()) levels->Events.OnLevelChanged.RemoveOwner(this);
        if (auto* quests = models->QuestsModel.get()) {
            quests->Events.OnActualQuestlineChanged.RemoveOwner(this);
            quests->Events.OnQuestStepFinished.RemoveOwner(this);
        }
        if (auto* shop = models->ShopModel.get()) {
            shop->Events.OnOfferAdded.RemoveOwner(this);
            shop->Events.OnOfferRemoved.RemoveOwner(this);
            shop->Events.OnOfferChanged.RemoveOwner(this);
        }
    }
    if (auto notifications = _notifications.lock()) notifications->OnGameNotificationChanged.RemoveOwner(this);
    _models.reset();
    _notifications.reset();
}

// Shows the badge while one quest is finished, another is not yet visited, fame is still short of
// the chapter's requirement and the player is not in the named location. A missing model or
// missing definitions give false.
bool ChangeIndicatorStrategy::HACK_IsIndicatorVisible() const {
    Models* models = AppContext::Models.get();
    const auto* definitions = AppContext::Definitions.get();
    if (models == nullptr || definitions == nullptr || !models->PlayerModel || !models->QuestsModel) return false;
    // All four must hold; the chapter lookup comes after the quest test so game data without
    // that quest never needs the chapter.
    if (!models->QuestsModel->IsQuestFinished(HACK_QUEST_FINISHED)) return false;
    // Reaching the requirement exactly already ends the rule: with a FameReq of 100, fame 99
    // passes and fame 100 does not.
    if (models->PlayerModel->GetFame() >= definitions->GetChapter(HACK_CHAPTER).FameReq) return false;
    if (models->PlayerModel->IsQuestSeen(HACK_QUEST_NOT_VISITED, QuestSeenData::State::Visited)) return false;
    const auto* location = LocationOfCurrentLevel(*models, *definitions);
    // A null location counts as being elsewhere, so the rule also holds outside a level.
    return location == nullptr || location->Id != HACK_LOCATION;
}

bool ChangeIndicatorStrategyShopOffer::IndicatorVisible() {
    Models* models = AppContext::Models.get();
    return models && models->ShopModel && models->ShopModel->HasNotSeenOffer();
}

// Looks for one unvisited quest among the unlocked questlines, then for one unseen daily puzzle,
// and stops at the first hit. While a level is played, quests of that level's own location are
// left out.
bool ChangeIndicatorStrategyAnyNewQuest::IsNewQuest() {
    Models* models = AppContext::Models.get();
    const auto* definitions = AppContext::Definitions.get();
    if (models == nullptr || definitions == nullptr || !models->QuestsModel || !models->PlayerModel) return false;
    const auto& quests = *models->QuestsModel;
    const auto& player = *models->PlayerModel;
    const bool inLevel = InLevel(*models);
    const auto* here = LocationOfCurrentLevel(*models, *definitions);
    for (const auto* questline : quests.GetQuestlines()) {
        if (questline == nullptr) continue;
        if (quests.GetQuestlineStatus(questline->GetDefId()) != QuestStatusState::UNLOCKED) continue;
        const auto* quest = questline->GetActualQuest(true);
        if (quest == nullptr) continue;
        const auto& definition = quest->GetDefinition();
        if (inLevel) {
            // In a level without a known location no quest can be told to lie elsewhere, so all
            // questlines are skipped and only the daily puzzles can still give true.
            if (here == nullptr) continue;
            // While playing in location 5, for example, an unvisited quest of location 5 is passed
            // over and one of location 7 lights the badge.
            if (definition.LocationId == here->Id) continue;
        }
        if (!player.IsQuestSeen(quest->GetDefId(), QuestSeenData::State::Visited)) return true;
    }
    // Puzzles are checked whatever the current level, since the location test applies to quests
    // only.
    if (models->PuzzleChallangeModels)
        for (const auto* puzzle : models->PuzzleChallangeModels->GetActivePuzzleChallanges())
            if (puzzle && player.GetDailyPuzzleSeenState(puzzle->GetId()) == PuzzleChallangeSeenData::State::NotSeen)
                return true;
    return false;
}

bool ChangeIndicatorStrategyMapNotVisited::IndicatorVisible() {
    if (HACK_IsIndicatorVisible()) return true;
    // Once the map change has been seen, new quests no longer light this badge; only the special
    // case above still can.
    return !IsHappened(HappenedEventId::MAP_CHANGE_SEEN) && ChangeIndicatorStrategyAnyNewQuest::IsNewQuest();
}

bool ChangeIndicatorStrategyCampNotVisited::IndicatorVisible() { return !IsHappened(HappenedEventId::CAMP_CHANGE_SEEN); }

bool ChangeIndicatorStrategyCampHasNotification::CampHasNotification() {
    const auto* notifications = AppContext::GameNotificationManager.get();
    return notifications && notifications->GetActiveGameNotificationType() != GameNotificationType::NONE;
}

bool ChangeIndicatorStrategyCampNotVisitedOrHasNotification::IndicatorVisible() {
    // Either reason is enough, so after the first camp visit is recorded the badge still returns
    // with each active notification.
    return !IsHappened(HappenedEventId::CAMP_CHANGE_SEEN) || ChangeIndicatorStrategyCampHasNotification::CampHasNotification();
}

bool ChangeIndicatorStrategyUnseenQuest::IndicatorVisible() {
    // The special case ignores `_questId`: while it holds, the badge shows even if this quest was
    // seen.
    if (HACK_IsIndicatorVisible()) return true;
    Models* models = AppContext::Models.get();
    // Compares against the state given at construction, so one class can serve badges for
    // different degrees of seen. Without a player model the badge stays hidden.
    return models && models->PlayerModel && !models->PlayerModel->IsQuestSeen(_questId, _checkState);
}

bool ChangeIndicatorStrategyUnseenDailyPuzzle::IndicatorVisible() {
    Models* models = AppContext::Models.get();
    return models && models->PlayerModel && !models->PlayerModel->IsPuzzleChallangeSeen(_puzzleId, _checkState);
}

}  // namespace UI::SharedComponents::ChangeIndicator
