/*
 * Turns saved challenges into models, decides which are open or waiting, and moves the chain
 * forward when the played one is completed. `StartPuzzleChallange` selects the challenge being
 * played, and until then `CheckCompletion` does nothing. Completion is read from the levels model
 * through the links; it marks the challenge finished and adds the one with the next id, whose
 * creation time starts its delay. Opening times are compared with `AppContext::ServerTime`.
 */
#include "gamestate/models/dailypuzzle/DailyPuzzleChallangeModels.h"

#include <chrono>

#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "frame/Utils/FormatUtils.h"
#include "gamestate/models/ModelDates.h"
#include "gamestate/models/levels/IReadOnlyLevelsModel.h"

namespace Model::DailyPuzzle {

// Stores the addresses of both references, so they must outlive the challenge. The collection
// passes its own `_links` member and cannot be copied, which keeps that address valid.
DailyPuzzleChallangeModel::DailyPuzzleChallangeModel(const DailyPuzzleChallangeSession& session,
                                                     const Definition::Definitions& definitions,
                                                     const DailyPuzzleLinks& links)
    : Id(session.Id),
      IsFinished(session.IsFinished),
      CreatedTime(session.CreatedTime),
      _definitions(&definitions),
      _links(&links) {}

const Definition::Level::DailyPuzzleChallangeDefinition* DailyPuzzleChallangeModel::GetDefinition() const {
    return _definitions->GetDailyPuzzleChallangeDefinition(Id);
}

// Computed on each call from the creation time: created at 12:00 with a `DelayToStart` of 3600,
// the challenge opens at 13:00. Without game data the delay counts as 0.
DateTime DailyPuzzleChallangeModel::GetTimerTime() const {
    const auto* definition = GetDefinition();
    return ModelDates::AddSeconds(CreatedTime, definition ? definition->DelayToStart : 0);
}

// Strictly later: at the exact opening second the challenge is already open.
bool DailyPuzzleChallangeModel::IsWaitingForStart() const { return GetTimerTime() > AppContext::ServerTime; }

// A `CondQuestId` of 0 or less means no quest is required. Missing game data or an unset link
// keeps the challenge locked.
bool DailyPuzzleChallangeModel::IsUnlockedByQuest() const {
    const auto* definition = GetDefinition();
    if (definition == nullptr) return false;
    if (definition->CondQuestId <= 0) return true;
    return _links->IsQuestFinished && _links->IsQuestFinished(definition->CondQuestId);
}

DailyPuzzleChallangeSession DailyPuzzleChallangeModel::Export() const {
    DailyPuzzleChallangeSession session;
    session.Id = Id;
    session.IsFinished = IsFinished;
    session.CreatedTime = CreatedTime;
    return session;
}

// Moving the creation time back brings the opening nearer: with a delay of 3600 s, a shift of 600
// leaves 3000 s from creation. Negating as a double avoids overflow at the smallest 32-bit value.
void DailyPuzzleChallangeModel::MoveTimeForward(std::int32_t seconds, bool* clamped) {
    CreatedTime = ModelDates::AddSeconds(CreatedTime, -static_cast<double>(seconds), clamped);
}

DailyPuzzleChallangeModels::DailyPuzzleChallangeModels(const DailyPuzzleChallangesSession& session,
                                                       const Definition::Definitions& definitions,
                                                       DailyPuzzleLinks links)
    : _definitions(&definitions), _links(std::move(links)) {
    for (const auto& challange : session.Challanges) {
        if (definitions.GetDailyPuzzleChallangeDefinition(challange.Id) == nullptr) {
            DebugLog::Log("DEBUG - DAILY PUZZLE CHALLANGE - saved challenge " + std::to_string(challange.Id) +
                              " has no game data and is left out",
                          true);
            continue;
        }
        // `_links` here is the member, since the parameter `links` has already been moved from and
        // dies with the constructor.
        ChallangeModels.push_back(std::make_unique<DailyPuzzleChallangeModel>(challange, definitions, _links));
    }
}

DailyPuzzleChallangeModel* DailyPuzzleChallangeModels::Find(std::int32_t id) const {
    for (const auto& challange : ChallangeModels)
        if (challange->Id == id) return challange.get();
    return nullptr;
}

// Later entries overwrite earlier ones, so list order decides. With 1 and 2 open and 3 waiting,
// the result is 2, then 3. Finished challenges are not filtered out.
std::vector<const IReadOnlyDailyPuzzleChallangeModel*> DailyPuzzleChallangeModels::GetActivePuzzleChallanges() const {
    const DailyPuzzleChallangeModel* open = nullptr;
    const DailyPuzzleChallangeModel* waiting = nullptr;
    for (const auto& challange : ChallangeModels) {
        if (!challange->IsUnlockedByQuest()) continue;
        if (challange->IsWaitingForStart())
            waiting = challange.get();
        else
            open = challange.get();
    }
    std::vector<const IReadOnlyDailyPuzzleChallangeModel*> active;
    if (open) active.push_back(open);
    if (waiting) active.push_back(waiting);
    return active;
}

const IReadOnlyDailyPuzzleChallangeModel* DailyPuzzleChallangeModels::GetPuzzleChallange(
    std::int32_t puzzleChallangeId) const {
    return Find(puzzleChallangeId);
}

// An id already in the list is left untouched, so its creation time, and with it the running
// delay, does not restart.
void DailyPuzzleChallangeModels::AddNewPuzzleChallage(std::int32_t puzzleChallangeId) {
    if (Find(puzzleChallangeId)) return;
    DailyPuzzleChallangeSession session;
    session.Id = puzzleChallangeId;
    session.CreatedTime = AppContext::ServerTime;
    ChallangeModels.push_back(std::make_unique<DailyPuzzleChallangeModel>(session, *_definitions, _links));
}

void DailyPuzzleChallangeModels::StartPuzzleChallange(std::int32_t puzzleChallangeId) {
    if (auto* challange = Find(puzzleChallangeId)) {
        _actualChallange = challange;
        return;
    }
    DailyPuzzleChallangeSession session;
    session.Id = puzzleChallangeId;
    // The earliest date puts the opening time far in the past, so a challenge started without a
    // saved record does not wait.
    session.CreatedTime = DateTime::MinValue();
    ChallangeModels.push_back(std::make_unique<DailyPuzzleChallangeModel>(session, *_definitions, _links));
    // The pointer leads to the heap object, not into the vector, so it stays valid when the vector
    // grows.
    _actualChallange = ChallangeModels.back().get();
}

void DailyPuzzleChallangeModels::CheckCompletion() {
    if (_actualChallange == nullptr) return;
    const auto* definition = _actualChallange->GetDefinition();
    if (definition == nullptr) return;
    const Definition::Level::LocationDefinition* place = nullptr;
    // This lookup throws for an unknown location where the others return null; catching it makes
    // the check simply end.
    try {
        place = &_definitions->GetLocationDefinition(definition->LocationId);
    } catch (const Definition::DefinitionNotFoundError&) {
        return;
    }
    const auto* levels = _links.GetLevels ? _links.GetLevels() : nullptr;
    if (levels == nullptr) return;
    const std::string& levelName = place->GetFirstLevelName();
    const auto* level = levels->GetLevel(levelName);
    if (level == nullptr) return;
    // With 3 chests in the level, 2 permanently dug tiles are not enough and the third completes
    // it. The `IsFinished` test keeps repeated calls from adding the next challenge or opening the
    // popup again.
    if (level->GetTilesPermanentDigCount() < place->GetTotalChestsInLevel(levelName) || _actualChallange->IsFinished)
        return;
    _actualChallange->IsFinished = true;
    // The chain follows consecutive ids: 7 leads to 8. A gap in the ids ends it, without a popup.
    const auto* next = _definitions->GetDailyPuzzleChallangeDefinition(_actualChallange->Id + 1);
    if (next == nullptr) return;
    AddNewPuzzleChallage(next->Id);
    const std::string timeText = Utils::FormatUtils::FormatTime(std::chrono::seconds(next->DelayToStart));
    if (_links.OpenCompletePopup) _links.OpenCompletePopup(timeText);
}

// Which challenge is being played is not part of the record, so a loaded model starts with none
// selected.
std::shared_ptr<DailyPuzzleChallangesSession> DailyPuzzleChallangeModels::Export() const {
    auto session = std::make_shared<DailyPuzzleChallangesSession>();
    for (const auto& challange : ChallangeModels) session->Challanges.push_back(challange->Export());
    return session;
}

// Clamping is gathered over all challenges so that one shift writes at most one log line.
void DailyPuzzleChallangeModels::MoveTimeForward(std::int32_t seconds) {
    bool anyClamped = false;
    for (const auto& challange : ChallangeModels) {
        bool clamped = false;
        challange->MoveTimeForward(seconds, &clamped);
        anyClamped = anyClamped || clamped;
    }
    if (anyClamped)
        DebugLog::Log("DEBUG - DAILY PUZZLE CHALLANGE - time shift of " + std::to_string(seconds) +
                          " s stopped at the date range; creation times clamped",
                      true);
}

}  // namespace Model::DailyPuzzle
