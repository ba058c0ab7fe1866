#include "frame/savegame/SaveLoadManager.h"

#include <climits>
#include <mutex>

#include "frame/DebugLog.h"
#include "gamestate/records/SessionJson.h"

namespace fs = std::filesystem;

namespace {

struct Wiring {
    std::mutex mutex;
    std::shared_ptr<IFileOperations> files = std::make_shared<PosixFileOperations>();
    std::function<void()> showSavingIndicator;
    std::function<void()> waitingForWrite;
};

Wiring& wiring() {
    static Wiring w;
    return w;
}

const char* boolText(bool value) { return value ? "True" : "False"; }

fs::path saveFolder() { return Engine::AppData::Folder() / Constants::SRC_SAVEGAME_MAIN_DIR; }

void logError(const std::string& text) { DebugLog::Log("DEBUG - SAVEGAME - " + text, true); }

// The relative name shown in log lines: "savegame/data_camp", "savegame.previous/levels/A".
std::string shownName(const fs::path& folder, const std::string& file) {
    return folder.filename().string() + "/" + file;
}

enum class ReadOutcome { Loaded, NoSave, Damaged };

// Reads folder/name into the record; `shown` is how log lines name the file.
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

template <class T>
bool readTopRecord(IFileOperations& files, const fs::path& folder, const std::string& name, T& record,
                   std::string& error) {
    return readRecord(files, folder / name, shownName(folder, name), record, error);
}

ReadOutcome readGeneration(IFileOperations& files, const fs::path& folder, Sessions& sessions, std::string& error) {
    const fs::path levels = folder / SaveGenerations::LevelsFolder;
    if (!files.IsFile(folder / Constants::SRC_SAVEGAME_PLAYER_DATA)) {
        // Nothing at all, or only empty folders, is no save; any stored file without the
        // player file is a damaged one.
        bool hasFiles = !files.ListFiles(folder).empty() || !files.ListFiles(levels).empty();
        if (!hasFiles) return ReadOutcome::NoSave;
        error = "Savegame file '" + shownName(folder, Constants::SRC_SAVEGAME_PLAYER_DATA) + "' is missing";
        return ReadOutcome::Damaged;
    }
    if (!readTopRecord(files, folder, Constants::SRC_SAVEGAME_CAMP_DATA, *sessions.CampSession, error) ||
        !readTopRecord(files, folder, Constants::SRC_SAVEGAME_PLAYER_DATA, *sessions.PlayerSession, error) ||
        !readTopRecord(files, folder, Constants::SRC_SAVEGAME_QUESTS_DATA, *sessions.QuestsSession, error) ||
        !readTopRecord(files, folder, Constants::SRC_SAVEGAME_DAILY_PUZZLE_CHALLANGE_DATA,
                       *sessions.DailyPuzzleChallangesSession, error) ||
        !readTopRecord(files, folder, Constants::SRC_SAVEGAME_LEVELS_DATA, *sessions.LevelsSession, error) ||
        !readTopRecord(files, folder, Constants::SRC_SAVEGAME_SHOP_DATA, *sessions.ShopSession, error))
        return ReadOutcome::Damaged;
    if (files.IsFolder(levels)) {
        for (const auto& name : files.ListFiles(levels)) {
            const std::string shown = shownName(folder, std::string(SaveGenerations::LevelsFolder) + "/" + name);
            auto level = std::make_shared<LevelSession>();
            if (!readRecord(files, levels / name, shown, *level, error)) return ReadOutcome::Damaged;
            if (!IsSafeLevelFileName(level->LevelName)) {
                logError("Refused level '" + level->LevelName.value_or("null") + "' read from '" + shown +
                         "': not a usable file name");
                continue;
            }
            sessions.LevelsSession->Levels.push_back(std::move(level));
        }
    }
    return ReadOutcome::Loaded;
}

}  // namespace

// ---- loading ----

Sessions SaveLoadManager::LoadModelData(const ISessionDefinitions& definitions) {
    StopAsyncSaving();
    auto files = Files();
    SaveGenerations generations(*files, saveFolder());
    if (!generations.Recover()) logError("Could not finish the last interrupted save");

    bool keepCurrent = false;
    for (const fs::path& folder : {generations.Current(), generations.Previous()}) {
        Sessions sessions;
        std::string error;
        switch (readGeneration(*files, folder, sessions, error)) {
            case ReadOutcome::Loaded:
                if (folder != generations.Current()) {
                    DebugLog::Log("DEBUG - SAVEGAME - Loaded the previous savegame '" + folder.filename().string() +
                                  "'");
                    if (!files->IsFolder(generations.Current()) && files->Rename(folder, generations.Current()))
                        files->SyncFolder(generations.Current().parent_path());
                }
                DebugLog::Log("DEBUG - SAVEGAME - All savegame data loaded !!!");
                return sessions;
            case ReadOutcome::NoSave:
                break;
            case ReadOutcome::Damaged: {
                logError(error);
                if (auto aside = generations.SetAside(folder)) {
                    logError("Damaged savegame kept as '" + aside->filename().string() + "'");
                } else {
                    logError("Could not move the damaged savegame '" + folder.filename().string() + "' aside");
                    if (folder == generations.Current()) keepCurrent = true;
                }
                break;
            }
        }
    }

    if (keepCurrent) {
        // Never delete a damaged save that could not be moved aside.
        DebugLog::Log("DEBUG - SAVEGAME - No saved game found, new session data !!!");
    } else {
        ResetModelData();
        DebugLog::Log("DEBUG - SAVEGAME - No saved game found, new session data !!!");
    }
    Sessions sessions;
    sessions.FillWithDefault(definitions);
    return sessions;
}

// ---- writing ----

SaveSnapshot SaveLoadManager::TakeSnapshot(const ISaveSource& models, const SaveGameConfig& config) {
    SaveSnapshot snapshot;
    snapshot.SaveAllLevels = config.SaveAllLevels;
    snapshot.IsAsync = config.IsAsync;
    snapshot.Path = config.Path;
    auto add = [&](const std::string& name, std::string text) {
        snapshot.Files.push_back({name, std::move(text)});
    };
    add(Constants::SRC_SAVEGAME_CAMP_DATA, RecordJson::ToText(*models.ExportCampSession()));
    add(Constants::SRC_SAVEGAME_PLAYER_DATA, RecordJson::ToText(*models.ExportPlayerSession()));
    add(Constants::SRC_SAVEGAME_QUESTS_DATA, RecordJson::ToText(*models.ExportQuestsSession()));
    add(Constants::SRC_SAVEGAME_DAILY_PUZZLE_CHALLANGE_DATA,
        RecordJson::ToText(*models.ExportDailyPuzzleChallangesSession()));
    add(Constants::SRC_SAVEGAME_SHOP_DATA, RecordJson::ToText(*models.ExportShopSession()));

    auto levels = models.ExportLevelsSession();
    // The levels record goes without its level list; each level has a file of its own.
    LevelsSession overview = *levels;
    overview.Levels.clear();
    add(Constants::SRC_SAVEGAME_LEVELS_DATA, RecordJson::ToText(overview));

    for (const auto& level : levels->Levels) {
        if (!level) continue;
        bool wanted = config.SaveAllLevels;
        if (!wanted && level->LevelName)
            for (const auto& name : config.OnlylevelsToSave) wanted = wanted || name == *level->LevelName;
        if (!wanted) continue;
        if (!IsSafeLevelFileName(level->LevelName)) {
            logError("Refused to save level '" + level->LevelName.value_or("null") + "': not a usable file name");
            continue;
        }
        snapshot.Levels.push_back({*level->LevelName, RecordJson::ToText(*level)});
    }
    return snapshot;
}

bool SaveLoadManager::Store(IFileOperations& files, const SaveSnapshot& snapshot) {
    SaveGenerations generations(files, snapshot.Path);
    std::string error;
    if (generations.Store(snapshot, error)) return true;
    logError("Saving failed, the previous savegame stays: " + error);
    return false;
}

void SaveLoadManager::SaveModelData(const ISaveSource& models, SaveGameConfig config) {
    StopAsyncSaving();  // never two writers on one folder
    _isSaving = true;
    bool ok = false;
    try {
        ok = Store(*Files(), TakeSnapshot(models, config));
    } catch (const std::exception& e) {
        logError(std::string("Saving failed, the previous savegame stays: ") + e.what());
    }
    _isSaving = false;
    if (ok)
        DebugLog::Log(std::string("DEBUG - SAVEGAME - All savegame data saved !!! Async: ") + boolText(config.IsAsync) +
                      ", SaveAllLevels: " + boolText(config.SaveAllLevels));
}

void SaveLoadManager::SaveModelDataAsyncInThread(const ISaveSource& models, SaveGameConfig config, bool forceSave) {
    if (!Constants::SAVEGAME_ENABLED && !forceSave) {
        DebugLog::Log("DEBUG - Saving is DISABLED (Constants.SAVEGAME_ENABLED = false)");
        return;
    }
    if (IsLockedSaving()) {
        DebugLog::Log("DEBUG - SAVEGAME - Game saving is locked !!!");
        return;
    }
    if (_isSaving) return;  // the running write wins; this save is skipped
    _savingThread.Join();   // a finished worker
    std::function<void()> show;
    {
        std::lock_guard lock(wiring().mutex);
        show = wiring().showSavingIndicator;
    }
    if (show) show();
    config.IsAsync = true;

    _isSaving = true;
    try {
        auto snapshot = std::make_shared<SaveSnapshot>(TakeSnapshot(models, config));
        auto files = Files();
        _savingThread.Start([snapshot, files] {
            bool ok = Store(*files, *snapshot);
            _isSaving = false;
            if (ok)
                DebugLog::Log(std::string("DEBUG - SAVEGAME - All savegame data saved !!! Async: ") +
                              boolText(snapshot->IsAsync) + ", SaveAllLevels: " + boolText(snapshot->SaveAllLevels));
        });
    } catch (const std::exception& e) {
        _isSaving = false;
        logError(std::string("Saving failed, the previous savegame stays: ") + e.what());
    }
}

void SaveLoadManager::SaveModelDataInstant(const ISaveSource& models, SaveGameConfig config) {
    if (!Constants::SAVEGAME_ENABLED) {
        DebugLog::Log("DEBUG - Saving is DISABLED (Constants.SAVEGAME_ENABLED = false)");
        return;
    }
    if (IsLockedSaving()) return;
    StopAsyncSaving();
    std::function<void()> show;
    {
        std::lock_guard lock(wiring().mutex);
        show = wiring().showSavingIndicator;
    }
    if (show) show();
    config.IsAsync = false;
    SaveModelData(models, std::move(config));
}

void SaveLoadManager::StopAsyncSaving() {
    if (_savingThread.Joinable()) {
        std::function<void()> hook;
        {
            std::lock_guard lock(wiring().mutex);
            hook = wiring().waitingForWrite;
        }
        if (hook && _isSaving) hook();
        _savingThread.Join();
    }
    _isSaving = false;
}

// ---- lock ----

void SaveLoadManager::LockSaving() {
    if (_LockSavingCounter < INT_MAX) ++_LockSavingCounter;
    DebugLog::Log("DEBUG - SAVEGAME - Lock saving (counter: " + std::to_string(_LockSavingCounter) + ")");
}

void SaveLoadManager::UnlockSaving(bool isForced) {
    _LockSavingCounter = _LockSavingCounter > 0 ? _LockSavingCounter - 1 : 0;
    if (isForced) _LockSavingCounter = 0;
    DebugLog::Log("DEBUG - SAVEGAME - Unlock saving (counter:" + std::to_string(_LockSavingCounter) +
                  ", isForced:" + boolText(isForced) + ")");
}

bool SaveLoadManager::IsLockedSaving() { return _LockSavingCounter > 0; }

// ---- resets ----

void SaveLoadManager::ResetModelData() {
    StopAsyncSaving();
    auto files = Files();
    SaveGenerations generations(*files, saveFolder());
    if (!generations.RemoveAll()) logError("Could not remove every savegame folder");
    DebugLog::Log("DEBUG - SAVEGAME - All savegame data removed !!!");
}

void SaveLoadManager::ResetCurrentLevelData(const std::string& levelName) {
    if (!IsSafeLevelFileName(levelName)) {
        logError("Refused to remove level '" + levelName + "': not a usable file name");
        return;
    }
    StopAsyncSaving();
    auto files = Files();
    // A save cut short is finished first, so the file goes from the generation the next start reads.
    SaveGenerations(*files, saveFolder()).Recover();
    fs::path levels = saveFolder() / SaveGenerations::LevelsFolder;
    if (files->IsFile(levels / levelName)) {
        if (!files->RemoveAll(levels / levelName)) logError("Could not remove level '" + levelName + "'");
        files->SyncFolder(levels);
    }
    DebugLog::Log("DEBUG - SAVEGAME - Level '" + levelName + "' savegame data removed !!!");
}

// ---- wiring ----

void SaveLoadManager::SetShowSavingIndicator(std::function<void()> show) {
    std::lock_guard lock(wiring().mutex);
    wiring().showSavingIndicator = std::move(show);
}

void SaveLoadManager::SetFileOperations(std::shared_ptr<IFileOperations> files) {
    StopAsyncSaving();
    std::lock_guard lock(wiring().mutex);
    wiring().files = files ? std::move(files) : std::make_shared<PosixFileOperations>();
}

void SaveLoadManager::SetWaitingForWriteHook(std::function<void()> hook) {
    std::lock_guard lock(wiring().mutex);
    wiring().waitingForWrite = std::move(hook);
}

std::shared_ptr<IFileOperations> SaveLoadManager::Files() {
    std::lock_guard lock(wiring().mutex);
    return wiring().files;
}
