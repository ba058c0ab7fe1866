#pragma once
// The game's save parts, declared once: each is a file of the save folder, a part of the
// `Sessions` record and the models container's export of it. Loading, the save snapshot and
// the debug export walk this list; the storage itself (frame/savegame) knows no record.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frame/Constants.h"
#include "frame/savegame/ISaveSource.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/models/Models.h"
#include "gamestate/records/Sessions.h"

template <class Record>
struct SavePart {
    const std::string& File;
    std::shared_ptr<Record> Sessions::*Member;
    std::shared_ptr<Record> (Models::*Export)() const;
};

// In the order they are written and read. The levels part is written without its level
// list: each level has a file of its own under "levels".
template <class Visit>
void ForEachSavePart(Visit&& visit) {
    visit(SavePart<CampSession>{Constants::SRC_SAVEGAME_CAMP_DATA, &Sessions::CampSession, &Models::ExportCampSession});
    visit(SavePart<PlayerSession>{Constants::SRC_SAVEGAME_PLAYER_DATA, &Sessions::PlayerSession,
                                  &Models::ExportPlayerSession});
    visit(SavePart<QuestsSession>{Constants::SRC_SAVEGAME_QUESTS_DATA, &Sessions::QuestsSession,
                                  &Models::ExportQuestsSession});
    visit(SavePart<DailyPuzzleChallangesSession>{Constants::SRC_SAVEGAME_DAILY_PUZZLE_CHALLANGE_DATA,
                                                 &Sessions::DailyPuzzleChallangesSession,
                                                 &Models::ExportDailyPuzzleChallangesSession});
    visit(SavePart<ShopSession>{Constants::SRC_SAVEGAME_SHOP_DATA, &Sessions::ShopSession, &Models::ExportShopSession});
    visit(SavePart<LevelsSession>{Constants::SRC_SAVEGAME_LEVELS_DATA, &Sessions::LevelsSession,
                                  &Models::ExportLevelsSession});
}

// Every part as the models export it.
Sessions ExportSessions(const Models& models);

// The save files of a set of records, every level written.
SaveSnapshot SnapshotOf(const Sessions& sessions, const SaveGameConfig& config);

// Reads one generation of the save folder into `sessions` (a fresh record). A damaged or
// missing player file makes the generation Damaged (`error` names the file); any other part
// that cannot be read (a level file, "levels" that is no folder) gets its new-game contents
// from `definitions` and is named in `damaged`: PartlyDamaged. Each level read from the file
// of its name gets a new `StoredStamp`, also put in `stored` when given.
SaveReadOutcome ReadSessions(IFileOperations& files, const std::filesystem::path& folder,
                             const ISessionDefinitions& definitions, Sessions& sessions, std::string& error,
                             std::vector<DamagedSaveFile>& damaged, StoredLevelStamps* stored = nullptr);

// Saves a set of records as they are (tests and tools).
class SessionsSaveSource : public ISaveSource {
public:
    explicit SessionsSaveSource(Sessions sessions) : _sessions(std::move(sessions)) {}
    SaveSnapshot TakeSnapshot(const SaveGameConfig& config, const StoredLevelStamps&) const override {
        return SnapshotOf(_sessions, config);
    }

private:
    Sessions _sessions;
};

// Saves what the models export; a level unchanged since the stored save is not copied.
class ModelsSaveSource : public ISaveSource {
public:
    explicit ModelsSaveSource(const Models& models) : _models(models) {}
    SaveSnapshot TakeSnapshot(const SaveGameConfig& config, const StoredLevelStamps& stored) const override;

private:
    const Models& _models;
};
