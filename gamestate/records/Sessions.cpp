/*
 * Builds the contents of a new game in the save records. The root creates its six parts up front,
 * then hands the definitions to the parts that need them, while camp and daily puzzles fill from
 * fixed values. Quests are built top down, questline to quest to step to objective, with each
 * level asking the definitions for the ids below it. The fills append to their lists, so they
 * belong on freshly constructed records: a second run would add every entry again.
 */
#include "gamestate/records/Sessions.h"

#include "frame/Constants.h"

// The leading :: is needed because each member has the same name as its type. All six pointers are
// set here, and the fill below dereferences four of them without a null check.
Sessions::Sessions()
    : LevelsSession(std::make_shared<::LevelsSession>()),
      PlayerSession(std::make_shared<::PlayerSession>()),
      CampSession(std::make_shared<::CampSession>()),
      QuestsSession(std::make_shared<::QuestsSession>()),
      DailyPuzzleChallangesSession(std::make_shared<::DailyPuzzleChallangesSession>()),
      ShopSession(std::make_shared<::ShopSession>()) {}

void Sessions::FillWithDefault(const ISessionDefinitions& definitions) {
    PlayerSession->FillWithDefault(definitions);
    CampSession->FillWithDefault();
    QuestsSession->FillWithDefault(definitions);
    DailyPuzzleChallangesSession->FillWithDefault();
}

void PlayerSession::FillWithDefault(const ISessionDefinitions& definitions) {
    // Read first: a missing setting stops the fill before anything changed.
    std::int32_t energy = definitions.EnergyOnStartup();
    InventoryMaterials.emplace_back(101, 4000.0f);
    InventoryMaterials.emplace_back(102, 4000.0f);
    InventoryMaterials.emplace_back(5000, 2.0f);  // SPECIAL_KEY_1
    InventoryMaterials.emplace_back(3, static_cast<float>(energy));  // ENERGY
    NextFreeEnergyAvailableFrom = DateTime::MinValue();
    NextRateBoxAt = DateTime::MinValue();
}

void CampSession::FillWithDefault() {
    // Steps of 3 from 1 to 73 give 25 ids, exactly those the five trailers below wear: trailer 5
    // starts at 61 and its window is 61 + 12 = 73. Change both together.
    for (std::int32_t id = 1; id <= 73; id += 3) InventoryDecorations.push_back(id);
    // Trailer n wears decorations from 15 * (n - 1) + 1: body, door, roof, stairs, window.
    for (std::int32_t n = 1; n <= 5; ++n) {
        CampTrailerSession trailer;
        std::int32_t first = 15 * (n - 1) + 1;
        trailer.Id = n;
        trailer.Level = 0;
        trailer.DecorationBodyId = first;
        trailer.DecorationWindowId = first + 12;
        trailer.DecorationDoorId = first + 3;
        trailer.DecorationRoofId = first + 6;
        trailer.DecorationStairsId = first + 9;
        Trailers.push_back(std::move(trailer));
    }
}

namespace {

// Themes not listed here get 0.
std::int32_t actualQuestlineOfTheme(AppVersion theme) {
    switch (theme) {
        case AppVersion::EGYPT: return 15;
        case AppVersion::AZTEC: return 19;
        case AppVersion::SPOOKY: return 20;
        case AppVersion::DETECTIVE: return 21;
        default: return 0;
    }
}

}  // namespace

void QuestsSession::FillWithDefault(const ISessionDefinitions& definitions) {
    for (const auto& questline : definitions.Questlines())
        if (questline.ChapterId == 0 || questline.ChapterId == 1)
            Questlines.push_back(CreateQuestlineSession(questline.Id, definitions));
    Chapter = 1;
    ActualQuestlineId = actualQuestlineOfTheme(Constants::APP_VERSION);
}

QuestlineSession QuestsSession::CreateQuestlineSession(std::int32_t questlineId,
                                                       const ISessionDefinitions& definitions) {
    QuestlineSession questline;
    questline.DefId = questlineId;
    for (std::int32_t questId : definitions.QuestIdsOfQuestline(questlineId))
        questline.QuestSessions.push_back(CreateQuestSession(questId, definitions));
    return questline;
}

// Copies only ids from the definitions; the other fields keep their constructor values.
QuestSession QuestsSession::CreateQuestSession(std::int32_t questId, const ISessionDefinitions& definitions) {
    QuestSession quest;
    quest.DefId = questId;
    for (std::int32_t stepId : definitions.StepIdsOfQuest(questId)) {
        QuestStepSession step;
        step.DefId = stepId;
        for (std::int32_t objectiveId : definitions.ObjectiveIdsOfStep(stepId)) {
            // The result is unused, so only an exception stops the build here; the half-built
            // quest is then discarded, but questlines already added to the session stay.
            definitions.RequireObjective(objectiveId);
            QuestStepObjectiveSession objective;
            objective.DefId = objectiveId;
            step.QuestlineQuestStepObjectiveSession.push_back(objective);
        }
        quest.QuestlineQuestStepSession.push_back(std::move(step));
    }
    return quest;
}

void DailyPuzzleChallangesSession::FillWithDefault() {
    DailyPuzzleChallangeSession challange;
    challange.Id = 1;
    challange.IsFinished = false;
    challange.CreatedTime = DateTime::ServerNow();
    Challanges.push_back(challange);
}
