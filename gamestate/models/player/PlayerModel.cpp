/*
 * Holds the player's state while the game runs: the constructor fills it from a saved session and
 * Export builds a session from it again. The public add and remove methods for materials all lead
 * to AddToInventory, which changes one entry and then runs what depends on it: level-ups, the
 * energy cap, artifact assembly, events and level loot. Rewards and used-up parts go back in
 * through AddMaterialToInventory, so the rule can run nested inside itself, and its steps must
 * leave the inventory consistent before they call on. Lookups read the same lists directly, and a
 * missing entry or record stands for zero or not seen.
 */
#include "gamestate/models/player/PlayerModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "frame/Constants.h"
#include "frame/DebugLog.h"

namespace Model::Player {

using Definition::MaterialCategoryEnum;
using Definition::MaterialPair;
using Definition::SpecialMaterialIdsEnum;
using Definition::ToId;
using Model::Quests::LocationSeenData;
using Model::Quests::PuzzleChallangeSeenData;
using Model::Quests::QuestSeenData;

namespace {

// Returns a pointer into the list, or null when nothing matches. The pointer is good only until
// the list grows or shrinks, so callers use it before they append. For lists of shared records it
// points at the shared pointer, hence the double dereference at the callers.
template <class List, class Pred>
auto firstWhere(const List& list, Pred pred) -> decltype(&*list.begin()) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? nullptr : &*it;
}

// Loot is counted in whole materials: nearest integer, exact halves to even.
std::int32_t roundHalfEven(float amount) {
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The limits are applied as
    // doubles, which hold both 32-bit bounds exactly, because converting an out-of-range value to
    // an integer is undefined.
    double rounded = std::nearbyint(static_cast<double>(amount));
    rounded = std::clamp(rounded, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                         static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(rounded);
}

// A time `seconds` earlier, kept inside the range a date can hold.
DateTime earlier(const DateTime& time, std::int32_t seconds) {
    // Widened before multiplying, so that a large number of seconds can't overflow 32 bits. A
    // negative number moves the time later, which is why the upper limit is needed too.
    std::int64_t ticks = time.Ticks - static_cast<std::int64_t>(seconds) * DateTime::TicksPerSecond;
    ticks = std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks);
    return DateTime(ticks, time.Kind);
}

}  // namespace

PlayerModel::PlayerModel(const PlayerSession& playerSession, const Definition::Definitions& definitions,
                         IPlayerModelNeighbours& neighbours)
    : _definitions(&definitions), _neighbours(&neighbours) {
    StatisticsDigTileCounter = playerSession.StatisticsDigTileCounter;
    StatisticsChestOpenedCounter = playerSession.StatisticsChestOpenedCounter;
    StatisticsSummonSpiritCounter = playerSession.StatisticsSummonSpiritCounter;
    Level = playerSession.Level;
    // Entries are placed directly, without the add rule: loading a session must not level up, book
    // loot or raise events.
    for (const auto& item : playerSession.InventoryMaterials)
        _inventoryMaterials.push_back(std::make_shared<InventoryData>(item.Id, item.Count));
    for (const auto& item : playerSession.SeenInventoryMaterials)
        _seenInventoryMaterials.emplace_back(item.Id, item.Count);
    _chests = playerSession.Chests;
    _tutorialIdsFinished = playerSession.TutorialIdsFinished;
    _questSeen = playerSession.QuestSeen;
    for (const auto& seen : playerSession.DailyPuzzleSeen) {
        // A missing record counts as -1. The puzzle lookups dereference records without a null
        // check and compare states by their order, so only present records with a known state may
        // enter the list.
        const auto state = seen ? static_cast<std::int32_t>(seen->SeenState) : -1;
        if (state < static_cast<std::int32_t>(PuzzleChallangeSeenData::State::NotSeen) ||
            state > static_cast<std::int32_t>(PuzzleChallangeSeenData::State::SeenReady)) {
            DebugLog::Log("DEBUG - PLAYER - saved daily puzzle seen state " + std::to_string(state) +
                              (seen ? " of challenge " + std::to_string(seen->PuzzleChallangeId) : std::string()) +
                              " is not a seen state and is left out",
                          true);
            continue;
        }
        _dailyPuzzleSeen.push_back(seen);
    }
    _locationSeen = playerSession.LocationSeen;
    TutorialStep = playerSession.TutorialStep;
    NextFreeEnergyAvailableFrom = playerSession.NextFreeEnergyAvailableFrom;
    _happenedEventIds = playerSession.HappenedIds;
    NextRateBoxAt = playerSession.NextRateBoxAt;
}

// Mirrors the constructor field by field; a field added to only one of the two is lost between
// saving and loading. Since the seen records are shared, raising a seen state later also shows in
// a session exported earlier.
std::shared_ptr<PlayerSession> PlayerModel::Export() const {
    auto session = std::make_shared<PlayerSession>();
    session->StatisticsDigTileCounter = StatisticsDigTileCounter;
    session->StatisticsChestOpenedCounter = StatisticsChestOpenedCounter;
    session->StatisticsSummonSpiritCounter = StatisticsSummonSpiritCounter;
    session->Level = Level;
    for (const auto& item : _inventoryMaterials) session->InventoryMaterials.emplace_back(item->Id, item->Amount);
    for (const auto& item : _seenInventoryMaterials) session->SeenInventoryMaterials.emplace_back(item.Id, item.Amount);
    session->Chests = _chests;
    session->TutorialIdsFinished = _tutorialIdsFinished;
    session->QuestSeen = _questSeen;
    session->DailyPuzzleSeen = _dailyPuzzleSeen;
    session->LocationSeen = _locationSeen;
    session->TutorialStep = TutorialStep;
    session->HappenedIds = _happenedEventIds;
    session->NextFreeEnergyAvailableFrom = NextFreeEnergyAvailableFrom;
    session->NextRateBoxAt = NextRateBoxAt;
    return session;
}

// ---- speeds

float PlayerModel::GetDigTime() const {
    // A duration is divided to make the game faster, while the speeds below are multiplied.
    return Constants::CONFIG_SPEED_GAME ? Constants::PLAYER_DIG_TIME / 10.0f : Constants::PLAYER_DIG_TIME;
}
float PlayerModel::GetMovementWalkSpeed() const {
    return Constants::PLAYER_MOVEMENT_WALK_SPEED * (Constants::CONFIG_SPEED_GAME ? 10.0f : 1.0f);
}
float PlayerModel::GetMovementClimbSpeed() const {
    return Constants::PLAYER_MOVEMENT_CLIMP_SPEED * (Constants::CONFIG_SPEED_GAME ? 10.0f : 1.0f);
}
float PlayerModel::GetDraggingSpeed() const {
    return Constants::PLAYER_DRAGGING_SPEED * (Constants::CONFIG_SPEED_GAME ? 10.0f : 1.0f);
}

// ---- inventory questions

std::shared_ptr<InventoryData> PlayerModel::Find(std::int32_t materialId) const {
    // Hands out the live entry, so a write through the result changes the inventory. Null means
    // that the player holds none of the material.
    for (const auto& item : _inventoryMaterials)
        if (item->Id == materialId) return item;
    return nullptr;
}

double PlayerModel::GetMaterialCountInInventory(std::int32_t materialId) const {
    auto item = Find(materialId);
    return item ? static_cast<double>(item->Amount) : 0.0;
}

bool PlayerModel::HasPlayerMaterial(std::int32_t materialId, std::int32_t requiredAmount) const {
    // A requirement of zero or less is met even without an entry. Fractions count: 2.5 held does
    // not meet 3.
    return static_cast<double>(requiredAmount) <= GetMaterialCountInInventory(materialId);
}

bool PlayerModel::HasPlayerMaterial(const MaterialPair& materialPair, bool isRequiredAmount) const {
    double needed = isRequiredAmount ? static_cast<double>(materialPair.Amount) : 1.0;
    return GetMaterialCountInInventory(materialPair.Id) >= needed;
}

bool PlayerModel::HasPlayerMaterials(const std::vector<MaterialPair>& materialPairs, bool isRequiredAmount) const {
    // Each pair is compared with the whole stock on its own and amounts are not summed: a list
    // naming one material twice with 3 each passes with 3 held.
    return std::all_of(materialPairs.begin(), materialPairs.end(),
                       [&](const MaterialPair& pair) { return HasPlayerMaterial(pair, isRequiredAmount); });
}

InventoryList PlayerModel::GetMaterialsInventoryByCategory(MaterialCategoryEnum materialCategory) const {
    // The list is new but shares the entry objects: later changes of an amount show in it, while
    // an entry that leaves the inventory stays in it.
    InventoryList found;
    for (const auto& item : _inventoryMaterials)
        if (_definitions->GetMaterialDefinition(item->Id).Category == materialCategory) found.push_back(item);
    return found;
}

double PlayerModel::GetSeenMaterialCountInInventory(std::int32_t materialId) const {
    auto* seen = firstWhere(_seenInventoryMaterials, [&](const InventoryData& d) { return d.Id == materialId; });
    // Falling back to the current amount makes a never marked material show no difference between
    // seen and held.
    return seen ? static_cast<double>(seen->Amount) : GetMaterialCountInInventory(materialId);
}

void PlayerModel::UpdateSeenMaterialCountInInventory(std::int32_t materialId) {
    auto item = Find(materialId);
    // With the entry gone, an earlier mark keeps its old amount.
    if (!item) return;
    auto it = std::find_if(_seenInventoryMaterials.begin(), _seenInventoryMaterials.end(),
                           [&](const InventoryData& d) { return d.Id == materialId; });
    if (it != _seenInventoryMaterials.end())
        it->Amount = item->Amount;
    else
        _seenInventoryMaterials.emplace_back(materialId, item->Amount);
}

double PlayerModel::GetXp() const { return GetMaterialCountInInventory(ToId(SpecialMaterialIdsEnum::XP)); }
double PlayerModel::GetFame() const { return GetMaterialCountInInventory(ToId(SpecialMaterialIdsEnum::FAME)); }
double PlayerModel::GetCampXp() const { return GetMaterialCountInInventory(ToId(SpecialMaterialIdsEnum::CAMP_XP)); }
double PlayerModel::GetEnergy() const { return GetMaterialCountInInventory(ToId(SpecialMaterialIdsEnum::ENERGY)); }

// ---- the inventory add rule

void PlayerModel::AddMaterialToInventory(std::int32_t materialId, float count, bool callOnChangeEvent,
                                         bool canEnergyOverflow) {
    // A copy, so that the listeners are the ones set now, whatever the rule's steps change.
    const ChangedHandler handedOver = Events.OnInventoryMaterialsChanged;
    AddToInventory(_inventoryMaterials, materialId, count, handedOver, callOnChangeEvent, canEnergyOverflow);
}

void PlayerModel::AddMaterialToInventory(std::int32_t materialId, std::int32_t count, bool callOnChangeEvent,
                                         bool canEnergyOverflow) {
    // A float holds whole numbers exactly up to 16,777,216; larger counts may be rounded here.
    AddMaterialToInventory(materialId, static_cast<float>(count), callOnChangeEvent, canEnergyOverflow);
}

void PlayerModel::AddMaterialsToInventory(const std::vector<MaterialPair>& materials) {
    // Pairs go through the full rule one after another, so a level-up or assembly caused by one
    // pair is finished before the next is added.
    for (const auto& pair : materials) AddMaterialToInventory(pair.Id, pair.Amount, true, true);
}

// Doesn't check that the player holds enough, so callers who need that ask HasPlayerMaterials
// first. Removing 8 from 5 drops the entry, the count then reads 0, and the change event still
// reports -8.
void PlayerModel::RemoveMaterialsFromInventory(const std::vector<MaterialPair>& materials) {
    for (const auto& pair : materials) AddMaterialToInventory(pair.Id, -pair.Amount, true, true);
}

// The order matters: amount first, then the special step of the material, then artifact assembly,
// the change event and the loot. Nested adds finish inside the middle steps, so their change
// events come before the one of the add that caused them.
void PlayerModel::AddToInventory(InventoryList& list, std::int32_t id, float amount, const ChangedHandler& action,
                                 bool callOnChangeEvent, bool canEnergyOverflow) {
    // Looked up before any entry is made, so an unknown material leaves no empty entry behind.
    const auto& material = _definitions->GetMaterialDefinition(id);

    std::shared_ptr<InventoryData> entry;
    for (const auto& item : list)
        if (item->Id == id) {
            entry = item;
            break;
        }
    if (!entry) {
        entry = std::make_shared<InventoryData>(id, 0.0f);
        list.push_back(entry);
    }
    // Looks for this very object and does nothing when it has already left the list, so it may be
    // called twice for one add.
    auto removeEntry = [&] {
        auto it = std::find(list.begin(), list.end(), entry);
        if (it != list.end()) list.erase(it);
    };

    const float oldAmount = entry->Amount;
    entry->Amount = oldAmount + amount;
    // The steps below go on with the entry object even when it left the list.
    if (entry->Amount <= 0.0f) removeEntry();

    switch (static_cast<SpecialMaterialIdsEnum>(id)) {
        case SpecialMaterialIdsEnum::XP:
            // Runs before the event so that listeners read the experience left after the level-up.
            // With 100 required, 90 held and 30 added, they see 20.
            LevelUpPlayer(*entry);
            Events.OnXpChanged.Raise();
            break;
        case SpecialMaterialIdsEnum::CAMP_XP:
            LevelUpCamp(*entry);
            Events.OnMansionXpChanged.Raise();
            break;
        case SpecialMaterialIdsEnum::FAME:
            Events.OnFameChanged.Raise();
            // Comes after the event and also runs when fame is removed.
            _neighbours->CheckToCreateNewQuestline();
            break;
        case SpecialMaterialIdsEnum::ENERGY: {
            // The capacity only limits gains; a removal is never undone by it.
            if (!canEnergyOverflow && amount > 0.0f) {
                // With a capacity of 50, 45 plus 10 is cut to 50. With 60 already held from an
                // earlier overflow, adding 10 goes back to 60 rather than down to 50, so a capped
                // gain never takes energy away.
                const double cap = _neighbours->GetEnergyCapacityMax();
                if (oldAmount >= cap)
                    entry->Amount -= amount;
                else if (entry->Amount > cap)
                    entry->Amount = static_cast<float>(cap);
                // Needed again because the cap can empty the entry: with a capacity of 0 and
                // nothing held, a gain of 10 is taken back to 0.
                if (entry->Amount <= 0.0f) removeEntry();
            }
            EnergyChangedEvent changed;
            // The total as readers see it: an emptied entry counts as none.
            changed.EnergyAdded = entry->Amount > 0.0f ? static_cast<double>(entry->Amount) : 0.0;
            // Raised even when the cap took the whole gain back, and regardless of
            // callOnChangeEvent, which governs only the general change event below.
            Events.OnEnergyChanged.Raise(changed);
            break;
        }
        default: break;
    }

    // Checked only now, with the new amount in place, because the assembly reads the inventory to
    // decide whether the parts suffice.
    if (material.Category == MaterialCategoryEnum::ARTIFACT_PARTS) TryToAssembleArtifact(id);

    if (callOnChangeEvent && !action.Empty()) {
        InventoryMaterialsChangedEvent changed;
        changed.MaterialId = entry->Id;
        changed.Amount = amount;
        action.Raise(changed);
    }

    // Books the requested amount, not what remains after a level-up has used some of it. It
    // doesn't depend on callOnChangeEvent, so level-up rewards, which are added silently, count as
    // loot too.
    if (id != ToId(SpecialMaterialIdsEnum::ENERGY) && amount > 0.0f)
        _neighbours->AddToCurrentLevelLoot(id, roundHalfEven(amount));
}

void PlayerModel::LevelUpPlayer(InventoryData& entry) {
    // Read before the level rises: both the requirement and the rewards belong to the level being
    // left.
    const auto& definition = _definitions->GetPlayerLevelDefinitionByLevel(Level);
    // One level-up per add, even when the rest still reaches the next requirement.
    if (entry.Amount < static_cast<float>(definition.XpReq)) return;
    // Taken off before the rewards are given, since an experience reward runs this method again on
    // the same entry and would otherwise count the spent amount twice. With 100 required and 250
    // held, 150 stay and the next level waits for another add.
    entry.Amount -= static_cast<float>(definition.XpReq);
    Level += 1;
    // The level this level-up reached, even if a reward below carries the player further.
    const std::int32_t reached = Level;
    AddHappenedEvent(HappenedEventId::FIRST_LEVEL_UP);
    std::vector<MaterialPair> rewards;
    for (const auto& pair : definition.Rewards) {
        rewards.push_back(pair);
        // Given without the general change event and free of the energy cap. An experience reward
        // can level up again right here; the popup for that higher level then opens before the one
        // for this level.
        AddMaterialToInventory(pair.Id, pair.Amount, false, true);
    }
    _neighbours->OpenRewardsPopup(LEVEL_UP_POPUP_TITLE, rewards, std::to_string(reached));
    Events.OnPlayerLevelUp.Raise();
}

void PlayerModel::LevelUpCamp(InventoryData& entry) {
    // Beyond the camp level table the camp no longer levels up; its experience only accumulates.
    const auto* definition = _definitions->GetCampLevelDefinitionByLevel(_neighbours->GetCampLevel());
    // Null means that the camp level has no row in the table; the experience stays untouched in
    // that case.
    if (definition == nullptr || entry.Amount < static_cast<float>(definition->CampXpReq)) return;
    entry.Amount -= static_cast<float>(definition->CampXpReq);
    // Raised before the rewards, so that a camp experience reward is measured against the next
    // level's requirement. The level-up is announced last, when the rewards are already in the
    // inventory.
    _neighbours->IncreaseCampLevel();
    for (const auto& pair : definition->Rewards) AddMaterialToInventory(pair.Id, pair.Amount, false, true);
    _neighbours->RaiseCampLevelUp();
}

void PlayerModel::TryToAssembleArtifact(std::int32_t /*materialId*/) {
    // The changed material is ignored and the whole artifact table is checked. Removing parts runs
    // the add rule again, which starts a nested pass: with 3 parts needed and 7 held, the first
    // pass leaves 4, the nested one leaves 1, and the outer loop goes on with that remainder
    // because it asks the inventory afresh.
    for (const auto* artifact : _definitions->GetCampArtifactDefinitions()) {
        const MaterialPair part = artifact->PartMaterial;
        // An artifact needing no parts would assemble again in every nested pass, without end.
        if (part.Amount <= 0) continue;
        if (!HasPlayerMaterial(part, true)) continue;
        _neighbours->AddArtifactToMuseumInventory(artifact->Id);
        AddMaterialToInventory(part.Id, -part.Amount, true, true);
    }
}

// ---- chests

std::vector<std::int32_t> PlayerModel::GetChestsWhichICanOpen() const {
    std::vector<std::int32_t> result;
    // A chest with an empty lock passes, as an empty list is always satisfied.
    for (std::int32_t chestId : _chests)
        if (HasPlayerMaterials(_definitions->GetChestDefinition(chestId).Lock, true)) result.push_back(chestId);
    for (const auto& item : _inventoryMaterials) {
        if (_definitions->GetMaterialDefinition(item->Id).Category != MaterialCategoryEnum::CHESTS) continue;
        // A chest material without a chest record is logged by the lookup and skipped here.
        const auto* chest = _definitions->GetFirstChestDefinition(item->Id);
        // Adds the id of the chest, not of the material, and only once per entry: holding 3 of a
        // chest material gives one id.
        if (chest != nullptr && HasPlayerMaterials(chest->Lock, true)) result.push_back(chest->Id);
    }
    return result;
}

void PlayerModel::AddChest(std::int32_t chestId) { _chests.push_back(chestId); }

void PlayerModel::RemoveChest(std::int32_t chestId) {
    // Takes out only the first match, because the same chest can be found more than once: removing
    // 4 from 4, 7, 4 leaves 7, 4. An unknown id changes nothing.
    auto it = std::find(_chests.begin(), _chests.end(), chestId);
    if (it != _chests.end()) _chests.erase(it);
}

// ---- tutorials and happened events

bool PlayerModel::IsTutorialIdFinished(TutorialId tutorialId) const {
    return std::find(_tutorialIdsFinished.begin(), _tutorialIdsFinished.end(), tutorialId) !=
           _tutorialIdsFinished.end();
}

void PlayerModel::FinishedTutorialId(TutorialId tutorialId) {
    if (!IsTutorialIdFinished(tutorialId)) _tutorialIdsFinished.push_back(tutorialId);
    // Tried even when the tutorial was already recorded; AddHappenedEvent ignores an event that is
    // present.
    if (tutorialId == TutorialId::TUTORIAL_DIG_INTRO) AddHappenedEvent(HappenedEventId::TUTORIAL_FINISH_DIG_INTRO);
    if (tutorialId == TutorialId::TUTORIAL_CAMP) AddHappenedEvent(HappenedEventId::TUTORIAL_FINISH_CAMP);
}

bool PlayerModel::IsHappenedEvent(HappenedEventId happenedEventId) const {
    return std::find(_happenedEventIds.begin(), _happenedEventIds.end(), happenedEventId) != _happenedEventIds.end();
}

void PlayerModel::AddHappenedEvent(HappenedEventId happenedEventId) {
    // Keeps an event from being stored twice and listeners from being called without a change. The
    // list is updated before they are called, so they already read the new state.
    if (IsHappenedEvent(happenedEventId)) return;
    _happenedEventIds.push_back(happenedEventId);
    Events.OnHappenedEventsChanged.Raise();
}

void PlayerModel::RemoveHappenedEvent(HappenedEventId happenedEventId) {
    auto it = std::find(_happenedEventIds.begin(), _happenedEventIds.end(), happenedEventId);
    if (it == _happenedEventIds.end()) return;
    _happenedEventIds.erase(it);
    Events.OnHappenedEventsChanged.Raise();
}

// ---- seen records

bool PlayerModel::IsQuestSeen(std::int32_t questId, QuestSeenData::State checkState) const {
    auto* record = firstWhere(_questSeen, [&](const auto& r) { return r->QuestId == questId; });
    QuestSeenData::State state = record ? (*record)->SeenState : QuestSeenData::State::NotSeen;
    // States are ordered, so a later state also answers for the earlier ones. Without a record,
    // asking for NotSeen is still true.
    return state >= checkState;
}

bool PlayerModel::IsPuzzleChallangeSeen(std::int32_t puzzleId, PuzzleChallangeSeenData::State checkState) const {
    return GetDailyPuzzleSeenState(puzzleId) >= checkState;
}

PuzzleChallangeSeenData::State PlayerModel::GetDailyPuzzleSeenState(std::int32_t puzzleId) const {
    auto* record = firstWhere(_dailyPuzzleSeen, [&](const auto& r) { return r->PuzzleChallangeId == puzzleId; });
    return record ? (*record)->SeenState : PuzzleChallangeSeenData::State::NotSeen;
}

// A first call stores the given state as it is. After that a lower or equal state is ignored, so
// repeated or late calls can't undo progress.
void PlayerModel::AddQuestSeen(std::int32_t questId, QuestSeenData::State seenState) {
    auto* record = firstWhere(_questSeen, [&](const auto& r) { return r->QuestId == questId; });
    if (record == nullptr)
        _questSeen.push_back(std::make_shared<QuestSeenData>(questId, seenState));
    else if (seenState > (*record)->SeenState)
        (*record)->SeenState = seenState;
}

void PlayerModel::AddDailyPuzzleSeen(std::int32_t puzzleId, PuzzleChallangeSeenData::State seenState) {
    auto* record = firstWhere(_dailyPuzzleSeen, [&](const auto& r) { return r->PuzzleChallangeId == puzzleId; });
    if (record == nullptr)
        _dailyPuzzleSeen.push_back(std::make_shared<PuzzleChallangeSeenData>(puzzleId, seenState));
    else if (seenState > (*record)->SeenState)
        (*record)->SeenState = seenState;
}

void PlayerModel::AddLocationSeen(std::int32_t locationId, std::int32_t lastRankSeen) {
    auto* record = firstWhere(_locationSeen, [&](const auto& r) { return r->LocationId == locationId; });
    if (record == nullptr)
        _locationSeen.push_back(std::make_shared<LocationSeenData>(locationId, lastRankSeen));
    else
        (*record)->LastRankSeen = lastRankSeen;
    _neighbours->LogGameVisitMap(locationId);
}

bool PlayerModel::IsSeenLastLocationOnMap(std::int32_t locationId) const {
    return firstWhere(_locationSeen, [&](const auto& r) { return r->LocationId == locationId; }) != nullptr;
}

std::int32_t PlayerModel::GetLastRankSeen(std::int32_t locationId) const {
    auto* record = firstWhere(_locationSeen, [&](const auto& r) { return r->LocationId == locationId; });
    // 0 also stands for a location without a record; IsSeenLastLocationOnMap tells the two apart.
    return record ? (*record)->LastRankSeen : 0;
}

// ---- statistics and timers

void PlayerModel::AddStatisticsDigTileCount() {
    StatisticsDigTileCounter += 1;
    Events.OnStatisticsDigTileCounterChanged.Raise();
}

bool PlayerModel::IsFreeEnergyAvailable(const DateTime& serverTime) const {
    // The boundary counts: the energy is available at exactly the stored time.
    return NextFreeEnergyAvailableFrom <= serverTime;
}

// No clock is changed; the due times come closer instead. A timer due in 600 seconds is due in 200
// after a shift of 400.
void PlayerModel::MoveTimeForward(std::int32_t seconds) {
    NextFreeEnergyAvailableFrom = earlier(NextFreeEnergyAvailableFrom, seconds);
    // The two marker dates are compared by equality, so shifting the maximum date even by a second
    // would turn never into a real due time.
    if (NextRateBoxAt != DateTime::MinValue() && NextRateBoxAt != DateTime::MaxValue())
        NextRateBoxAt = earlier(NextRateBoxAt, seconds);
}

}  // namespace Model::Player
