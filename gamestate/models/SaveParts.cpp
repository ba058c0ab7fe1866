// The game's records in the save folder: loading, the snapshot and the export, each a walk
// over the save parts.
#include "gamestate/models/SaveParts.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>

#include "engine/TextEscape.h"
#include "frame/DebugLog.h"
#include "gamestate/records/SessionJson.h"

namespace fs = std::filesystem;

namespace {

void logError(const std::string& text) { DebugLog::Log("DEBUG - SAVEGAME - " + text, true); }

// The relative name shown in log lines: "savegame/data_camp", "savegame.previous/levels/A".
std::string shownName(const fs::path& folder, const std::string& file) {
    return folder.filename().string() + "/" + file;
}

// Reads the file into the record; `shown` is how log lines name it.
template <class T>
bool readRecord(IFileOperations& files, const fs::path& path, const std::string& shown, T& record,
                std::string& error) {
    auto text = files.ReadFile(path);
    if (!text) {
        error = "Savegame file '" + shown + "' is missing or unreadable";
        return false;
    }
    try {
        RecordJson::FromText(*text, record);
        return true;
    } catch (const RecordJson::FormatError& e) {
        error = "Savegame file '" + shown + "' is damaged: " + e.what();
        return false;
    }
}

// Reads every level file into the session; a damaged one is named in `damaged` and left out,
// as a level never visited.
void readLevels(IFileOperations& files, const fs::path& folder, LevelsSession& levelsSession,
                std::vector<DamagedSaveFile>& damaged, StoredLevelStamps* stored) {
    // A save writes each level to the file of its name, never into the levels part, so a level
    // that part lists itself is kept only under a name it can be written back to.
    std::erase_if(levelsSession.Levels, [&](const std::shared_ptr<LevelSession>& level) {
        if (!level || IsSafeLevelFileName(level->LevelName)) return false;
        logError("Refused level '" + Engine::EscapeControlCharacters(level->LevelName.value_or("null")) +
                 "' read from '" + shownName(folder, Constants::SRC_SAVEGAME_LEVELS_DATA) + "': not a usable file name");
        return true;
    });
    const fs::path levels = folder / SaveGenerations::LevelsFolder;
    if (!files.IsFolder(levels)) {
        // Nothing there: no level visited. Anything else in the folder's place is damage.
        if (files.Exists(levels))
            damaged.push_back({SaveGenerations::LevelsFolder,
                               "Savegame folder '" + shownName(folder, SaveGenerations::LevelsFolder) + "' is not a folder"});
        return;
    }
    const auto names = files.ListFiles(levels);
    auto shown = [&](std::size_t i) { return shownName(folder, std::string(SaveGenerations::LevelsFolder) + "/" + names[i]); };
    // The files are read on a few threads at once; what they found is taken in list order, so
    // the first damaged file named is the one a read in order would stop at.
    std::vector<std::shared_ptr<LevelSession>> read(names.size());
    std::vector<std::string> errors(names.size());
    std::vector<std::exception_ptr> failures(names.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < names.size();) {
            try {
                auto level = std::make_shared<LevelSession>();
                if (readRecord(files, levels / names[i], shown(i), *level, errors[i])) read[i] = std::move(level);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    // Up to eight readers: parsing is most of a load, and the files are independent.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min<std::size_t>(std::min<std::size_t>(cores, 8) - 1, names.size() > 1 ? names.size() - 1 : 0);
    try {
        for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: this one reads them all.
    }
    work();
    for (auto& thread : threads) thread.join();

    for (std::size_t i = 0; i < names.size(); ++i) {
        if (failures[i]) std::rethrow_exception(failures[i]);
        if (!read[i]) {
            damaged.push_back({std::string(SaveGenerations::LevelsFolder) + "/" + names[i], errors[i]});
            continue;
        }
        if (!IsSafeLevelFileName(read[i]->LevelName)) {
            logError("Refused level '" + Engine::EscapeControlCharacters(read[i]->LevelName.value_or("null")) +
                     "' read from '" + shown(i) + "': not a usable file name");
            continue;
        }
        // A save writes the level to the file of its name: only that file can be carried over.
        if (*read[i]->LevelName == names[i]) {
            read[i]->StoredStamp = Model::Levels::LevelModel::NewSaveStamp();
            if (stored) (*stored)[names[i]] = read[i]->StoredStamp;
        }
        levelsSession.Levels.push_back(std::move(read[i]));
    }
}

}  // namespace

SaveReadOutcome ReadSessions(IFileOperations& files, const fs::path& folder, const ISessionDefinitions& definitions,
                             Sessions& sessions, std::string& error, std::vector<DamagedSaveFile>& damaged,
                             StoredLevelStamps* stored) {
    if (!files.IsFile(folder / Constants::SRC_SAVEGAME_PLAYER_DATA)) {
        // Nothing at all, or only empty folders, is no save; any stored file without the
        // player file is a damaged one.
        bool hasFiles =
            !files.ListFiles(folder).empty() || !files.ListFiles(folder / SaveGenerations::LevelsFolder).empty();
        if (!hasFiles) return SaveReadOutcome::NoSave;
        error = "Savegame file '" + shownName(folder, Constants::SRC_SAVEGAME_PLAYER_DATA) + "' is missing";
        return SaveReadOutcome::Damaged;
    }
    // Made only when a part needs it: the fill reads the game data.
    std::optional<Sessions> newGame;
    bool playerRead = true;
    ForEachSavePart([&](const auto& part) {
        if (!playerRead) return;
        std::string partError;
        if (readRecord(files, folder / part.File, shownName(folder, part.File), *(sessions.*part.Member), partError)) return;
        // The player file is what makes a save: without it nothing else is worth keeping.
        if (part.File == Constants::SRC_SAVEGAME_PLAYER_DATA) {
            playerRead = false;
            error = partError;
            return;
        }
        if (!newGame) {
            newGame.emplace();
            newGame->FillWithDefault(definitions);
        }
        using Record = std::decay_t<decltype(*(sessions.*part.Member))>;
        sessions.*part.Member = std::make_shared<Record>(*((*newGame).*part.Member));
        damaged.push_back({part.File, partError});
    });
    if (!playerRead) return SaveReadOutcome::Damaged;
    readLevels(files, folder, *sessions.LevelsSession, damaged, stored);
    return damaged.empty() ? SaveReadOutcome::Loaded : SaveReadOutcome::PartlyDamaged;
}

Sessions SaveLoadManager::LoadModelData(const ISessionDefinitions& definitions) {
    // The storage takes a whole generation over a partly damaged one, and the first partly
    // damaged one read over a later one.
    std::optional<Sessions> loaded;
    std::optional<Sessions> partial;
    bool found = SaveLoadManager::LoadSaveFolder([&](IFileOperations& files, const fs::path& folder, std::string& error,
                                                     std::vector<DamagedSaveFile>& damaged, StoredLevelStamps& stored) {
        Sessions sessions;
        SaveReadOutcome outcome = ReadSessions(files, folder, definitions, sessions, error, damaged, &stored);
        if (outcome == SaveReadOutcome::Loaded) loaded = std::move(sessions);
        if (outcome == SaveReadOutcome::PartlyDamaged && !partial) partial = std::move(sessions);
        return outcome;
    });
    if (found && loaded) return std::move(*loaded);
    if (found && partial) return std::move(*partial);
    Sessions sessions;
    sessions.FillWithDefault(definitions);
    return sessions;
}

Sessions ExportSessions(const Models& models) {
    Sessions exported;
    ForEachSavePart([&](const auto& part) { exported.*part.Member = (models.*part.Export)(); });
    return exported;
}

namespace {

// Whether the config asks for the level, and its name makes a usable file name (logged if not).
bool wantedLevel(const std::optional<std::string>& name, const SaveGameConfig& config) {
    bool wanted = config.SaveAllLevels;
    if (!wanted && name)
        for (const auto& asked : config.OnlylevelsToSave) wanted = wanted || asked == *name;
    if (!wanted) return false;
    if (!IsSafeLevelFileName(name)) {
        logError("Refused to save level '" + Engine::EscapeControlCharacters(name.value_or("null")) +
                 "': not a usable file name");
        return false;
    }
    return true;
}

template <class Export>
SaveSnapshot topLevelFiles(Export&& exportPart) {
    SaveSnapshot snapshot;
    ForEachSavePart([&](const auto& part) {
        auto record = exportPart(part);
        snapshot.Files.push_back({part.File, RecordJson::ToText(*record)});
    });
    return snapshot;
}

}  // namespace

SaveSnapshot SnapshotOf(const Sessions& sessions, const SaveGameConfig& config) {
    SaveSnapshot snapshot = topLevelFiles([&](const auto& part) {
        using Record = std::decay_t<decltype(*(sessions.*part.Member))>;
        if constexpr (std::is_same_v<Record, LevelsSession>) {
            auto overview = std::make_shared<LevelsSession>(*sessions.LevelsSession);
            overview->Levels.clear();
            return std::shared_ptr<const Record>(overview);
        } else {
            return std::shared_ptr<const Record>(sessions.*part.Member);
        }
    });
    for (const auto& level : sessions.LevelsSession->Levels) {
        if (!level || !wantedLevel(level->LevelName, config)) continue;
        // These records belong to the caller: their text is made now.
        auto text = std::make_shared<const std::string>(RecordJson::ToText(*level));
        snapshot.Levels.push_back({*level->LevelName, [text] { return *text; }, 0});
    }
    return snapshot;
}

SaveSnapshot ModelsSaveSource::TakeSnapshot(const SaveGameConfig& config, const StoredLevelStamps& stored) const {
    auto& levels = *_models.LevelsModel;
    SaveSnapshot snapshot = topLevelFiles([&](const auto& part) {
        using Record = std::decay_t<decltype(*(std::declval<Sessions&>().*part.Member))>;
        if constexpr (std::is_same_v<Record, LevelsSession>) return std::shared_ptr<const Record>(levels.ExportOverview());
        else return std::shared_ptr<const Record>((_models.*part.Export)());
    });
    for (const auto& level : levels.Levels()) {
        if (!wantedLevel(level->LevelName, config)) continue;
        const std::uint64_t stamp = level->SaveStamp(level == levels.CurrentLevel);
        auto it = stored.find(level->LevelName);
        if (it != stored.end() && it->second == stamp) {
            snapshot.Levels.push_back({level->LevelName, nullptr, stamp});
            continue;
        }
        // Copied now, written out on the worker while the game goes on changing its own.
        auto copy = level->CopyForSave();
        snapshot.Levels.push_back({level->LevelName, [copy] { return RecordJson::ToText(*copy); }, stamp});
    }
    return snapshot;
}

std::unique_ptr<ISaveSource> ModelsSaveSources::Current() {
    const Models* models = _models ? _models() : nullptr;
    return models ? std::make_unique<ModelsSaveSource>(*models) : nullptr;
}

namespace RecordJson {

RECORD_JSON_FILE_FORMS(, PlayerSession)
RECORD_JSON_FILE_FORMS(, CampSession)
RECORD_JSON_FILE_FORMS(, QuestsSession)
RECORD_JSON_FILE_FORMS(, DailyPuzzleChallangesSession)
RECORD_JSON_FILE_FORMS(, ShopSession)

}  // namespace RecordJson
