#include "frame/savegame/SaveLoadManager.h"

#include <climits>
#include <optional>
#include <mutex>
#include <system_error>

#include "frame/DebugLog.h"
#include "frame/services/ServiceTable.h"

// The storage goes by the game's name for it here; the game's SaveLoadManager (gamestate)
// derives from it and adds the records.
using SaveLoadManager = SaveStorage;

namespace fs = std::filesystem;

namespace {

struct Wiring {
    std::mutex mutex;
    std::shared_ptr<IFileOperations> files = std::make_shared<PosixFileOperations>();
    std::function<void()> waitingForWrite;
    // The level files of the current generation as the last save here wrote them; anything
    // else changing the folder forgets them, so an unchanged level is then written again.
    fs::path storedFolder;
    StoredLevelStamps stored;
    // The game as it was when saving was last locked; only the main thread touches it.
    std::shared_ptr<SaveSnapshot> lockedSnapshot;
};

Wiring& wiring() {
    static Wiring w;
    return w;
}

const char* boolText(bool value) { return value ? "True" : "False"; }

fs::path saveFolder() { return Engine::AppData::Folder() / Constants::SRC_SAVEGAME_MAIN_DIR; }

void logError(const std::string& text) { DebugLog::Log("DEBUG - SAVEGAME - " + text, true); }

}  // namespace

// ---- loading ----

bool SaveLoadManager::LoadSaveFolder(const GenerationReader& read) {
    StopAsyncSaving();
    ForgetStoredLevels();
    DropLockedSnapshot();
    auto files = Files();
    SaveGenerations generations(*files, saveFolder());
    const fs::path& current = generations.Current();
    bool keepCurrent = false;
    // The previous generation stands in only for a damaged current one or a cut swap; a save
    // folder that is simply gone (deleted, reset) is a new game.
    bool fallBack = false;
    // Saves replace the folder by renames, which a link defeats; a copy of what it points to
    // takes its place so that nothing is written outside the data folder.
    if (files->IsLink(current) && files->IsFolder(current / ".")) {
        std::string error;
        if (SaveGenerations(*files, current).ReplaceLinkByCopy(error))
            DebugLog::Log("DEBUG - SAVEGAME - The savegame link was replaced by a copy of the folder it points to");
        else
            logError("The savegame '" + current.filename().string() +
                     "' is a link that could not be replaced by a folder, saves will fail: " + error);
    } else if (files->Exists(current) && !files->IsFolder(current)) {
        // Damage like any other: the generation before it is still whole.
        fallBack = true;
        logError("The savegame '" + current.filename().string() + "' is not a folder");
        if (auto aside = generations.SetAside(current)) {
            logError("Damaged savegame kept as '" + aside->filename().string() + "'");
        } else {
            logError("Could not move the damaged savegame '" + current.filename().string() + "' aside");
            keepCurrent = true;
        }
    }
    if (!generations.Recover()) logError("Could not finish the last interrupted save");

    fallBack = fallBack || generations.FoundCutSwap();
    auto setAside = [&](const fs::path& folder) {
        if (auto aside = generations.SetAside(folder)) {
            logError("Damaged savegame kept as '" + aside->filename().string() + "'");
            return;
        }
        logError("Could not move the damaged savegame '" + folder.filename().string() + "' aside");
        if (folder == generations.Current()) keepCurrent = true;
    };
    // Becomes the save folder again when the current one is gone; the level files it holds
    // are then remembered as the game's.
    auto useAsCurrent = [&](const fs::path& folder, StoredLevelStamps& levels) {
        bool isCurrent = folder == generations.Current();
        if (!isCurrent) {
            DebugLog::Log("DEBUG - SAVEGAME - Loaded the previous savegame '" + folder.filename().string() + "'");
            if (!files->IsFolder(generations.Current()) && files->Rename(folder, generations.Current())) {
                files->SyncFolder(generations.Current().parent_path());
                isCurrent = true;
            }
        }
        if (isCurrent) RememberStoredLevels(generations.Current(), std::move(levels));
    };
    // A partly damaged generation waits for a whole one; the first (the newer) is kept.
    std::optional<fs::path> partial;
    std::vector<DamagedSaveFile> partialDamage;
    StoredLevelStamps partialLevels;
    for (const fs::path& folder : {generations.Current(), generations.Previous()}) {
        if (folder == generations.Previous() && !fallBack) break;
        std::string error;
        std::vector<DamagedSaveFile> damaged;
        StoredLevelStamps levels;
        switch (read(*files, folder, error, damaged, levels)) {
            case SaveReadOutcome::Loaded:
                if (partial) {
                    for (const auto& file : partialDamage) logError(file.Error);
                    setAside(*partial);
                }
                useAsCurrent(folder, levels);
                DebugLog::Log("DEBUG - SAVEGAME - All savegame data loaded !!!");
                return true;
            case SaveReadOutcome::NoSave:
                break;
            case SaveReadOutcome::Damaged:
                fallBack = true;
                logError(error);
                setAside(folder);
                break;
            case SaveReadOutcome::PartlyDamaged:
                fallBack = true;
                if (!partial) {
                    partial = folder;
                    partialDamage = std::move(damaged);
                    partialLevels = std::move(levels);
                }
                break;
        }
    }
    if (partial) {
        // Only the damaged files start anew; the rest of the game goes on as saved.
        std::vector<std::string> names;
        for (const auto& file : partialDamage) names.push_back(file.File);
        auto kept = generations.KeepCopies(*partial, names);
        for (const auto& file : partialDamage)
            logError(file.Error + "; it starts as in a new game" +
                     (kept && files->IsFile(*partial / file.File) ? " (a copy is kept in '" + kept->filename().string() + "')" : ""));
        useAsCurrent(*partial, partialLevels);
        DebugLog::Log("DEBUG - SAVEGAME - All savegame data loaded !!!");
        return true;
    }

    // Never delete a damaged save that could not be moved aside.
    if (!keepCurrent) ResetModelData();
    DebugLog::Log("DEBUG - SAVEGAME - No saved game found, new session data !!!");
    return false;
}

// ---- writing ----

void SaveLoadManager::ForgetStoredLevels() {
    std::lock_guard lock(wiring().mutex);
    wiring().storedFolder.clear();
    wiring().stored.clear();
}

void SaveLoadManager::RememberStoredLevels(const fs::path& folder, StoredLevelStamps levels) {
    std::lock_guard lock(wiring().mutex);
    wiring().storedFolder = folder;
    wiring().stored = std::move(levels);
}

SaveSnapshot SaveLoadManager::TakeSnapshot(const ISaveSource& source, const SaveGameConfig& config) {
    StoredLevelStamps stored;
    std::shared_ptr<IFileOperations> files;
    {
        std::lock_guard lock(wiring().mutex);
        if (wiring().storedFolder == fs::path(config.Path)) stored = wiring().stored;
        files = wiring().files;
    }
    // Only a file still there can be carried over.
    const fs::path levels = fs::path(config.Path) / SaveGenerations::LevelsFolder;
    std::erase_if(stored, [&](const auto& entry) { return !files->IsFile(levels / entry.first); });
    SaveSnapshot snapshot = source.TakeSnapshot(config, stored);
    snapshot.SaveAllLevels = config.SaveAllLevels;
    snapshot.IsAsync = config.IsAsync;
    snapshot.Path = config.Path;
    return snapshot;
}

bool SaveLoadManager::Store(IFileOperations& files, const SaveSnapshot& snapshot) {
    SaveGenerations generations(files, snapshot.Path);
    std::string error;
    const bool ok = generations.Store(snapshot, error);
    {
        std::lock_guard lock(wiring().mutex);
        auto& stored = wiring().stored;
        if (!ok || wiring().storedFolder != snapshot.Path) stored.clear();
        if (ok) {
            // Levels a partial save did not name kept their files, and so their stamps.
            if (snapshot.SaveAllLevels) stored.clear();
            for (const auto& level : snapshot.Levels) {
                if (level.Stamp) stored[level.Name] = level.Stamp;
                else stored.erase(level.Name);
            }
            wiring().storedFolder = snapshot.Path;
        } else {
            wiring().storedFolder.clear();
        }
    }
    if (ok) return true;
    logError("Saving failed, the previous savegame stays: " + error);
    return false;
}

void SaveLoadManager::DropDiscarded(IFileOperations& files, const fs::path& saveFolder) {
    // Left behind, it is removed by the next save or load.
    if (!SaveGenerations(files, saveFolder).FinishStore())
        DebugLog::Log("DEBUG - SAVEGAME - The replaced savegame could not be removed yet");
}

void SaveLoadManager::SaveModelData(const ISaveSource& models, SaveGameConfig config) {
    StopAsyncSaving();  // never two writers on one folder
    _isSaving = true;
    bool ok = false;
    auto files = Files();
    try {
        ok = Store(*files, TakeSnapshot(models, config));
    } catch (const std::exception& e) {
        logError(std::string("Saving failed, the previous savegame stays: ") + e.what());
    }
    if (ok)
        DebugLog::Log(std::string("DEBUG - SAVEGAME - All savegame data saved !!! Async: ") + boolText(config.IsAsync) +
                      ", SaveAllLevels: " + boolText(config.SaveAllLevels));
    _isSaving = false;
    // The caller waits for no more than the save: freeing the replaced generation's files can
    // take longer. The next save, load or reset waits for it (StopAsyncSaving).
    try {
        _savingThread.Start([files, path = fs::path(config.Path)] { DropDiscarded(*files, path); });
    } catch (const std::system_error&) {
        DropDiscarded(*files, config.Path);
    }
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
    Service<ISavingIndicator>().Show();
    config.IsAsync = true;

    _isSaving = true;
    try {
        auto snapshot = std::make_shared<SaveSnapshot>(TakeSnapshot(models, config));
        auto files = Files();
        _savingThread.Start([snapshot, files] {
            bool ok = Store(*files, *snapshot);
            if (ok)
                DebugLog::Log(std::string("DEBUG - SAVEGAME - All savegame data saved !!! Async: ") +
                              boolText(snapshot->IsAsync) + ", SaveAllLevels: " + boolText(snapshot->SaveAllLevels));
            DropDiscarded(*files, snapshot->Path);
            _isSaving = false;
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
    Service<ISavingIndicator>().Show();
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
    if (_LockSavingCounter == 0) {
        DropLockedSnapshot();
        // Before the models exist there is nothing to keep (and nothing to say).
        if (auto made = Constants::SAVEGAME_ENABLED ? Service<ISaveSourceProvider>().Current() : nullptr) {
            try {
                auto snapshot = std::make_shared<SaveSnapshot>(TakeSnapshot(*made, SaveGameConfig(true)));
                std::lock_guard lock(wiring().mutex);
                wiring().lockedSnapshot = std::move(snapshot);
            } catch (const std::exception& e) {
                logError(std::string("No snapshot of the game when saving was locked: ") + e.what());
            }
        }
    }
    if (_LockSavingCounter < INT_MAX) ++_LockSavingCounter;
    DebugLog::Log("DEBUG - SAVEGAME - Lock saving (counter: " + std::to_string(_LockSavingCounter) + ")");
}

void SaveLoadManager::UnlockSaving(bool isForced) {
    _LockSavingCounter = _LockSavingCounter > 0 ? _LockSavingCounter - 1 : 0;
    if (isForced) _LockSavingCounter = 0;
    if (_LockSavingCounter == 0) DropLockedSnapshot();
    DebugLog::Log("DEBUG - SAVEGAME - Unlock saving (counter:" + std::to_string(_LockSavingCounter) +
                  ", isForced:" + boolText(isForced) + ")");
}

bool SaveLoadManager::IsLockedSaving() { return _LockSavingCounter > 0; }

void SaveLoadManager::DropLockedSnapshot() {
    std::lock_guard lock(wiring().mutex);
    wiring().lockedSnapshot.reset();
}

void SaveLoadManager::SaveLockedStateAtEnd() {
    if (!IsLockedSaving() || !Constants::SAVEGAME_ENABLED) return;
    std::shared_ptr<SaveSnapshot> snapshot;
    {
        std::lock_guard lock(wiring().mutex);
        snapshot = std::move(wiring().lockedSnapshot);
    }
    if (!snapshot) return;
    StopAsyncSaving();
    _isSaving = true;
    auto files = Files();
    bool ok = false;
    try {
        ok = Store(*files, *snapshot);
    } catch (const std::exception& e) {
        logError(std::string("Saving failed, the previous savegame stays: ") + e.what());
    }
    if (ok) DebugLog::Log("DEBUG - SAVEGAME - Saving is locked at the end: saved the game as it was when the lock was taken");
    DropDiscarded(*files, snapshot->Path);
    _isSaving = false;
}

// ---- resets ----

void SaveLoadManager::ResetModelData() {
    StopAsyncSaving();
    ForgetStoredLevels();
    DropLockedSnapshot();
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
    ForgetStoredLevels();
    DropLockedSnapshot();
    auto files = Files();
    // A save cut short is finished first, so the file goes from the generation the next start reads.
    SaveGenerations generations(*files, saveFolder());
    generations.Recover();
    // The previous generation loses the level too, or a fallback to it would undo the reset.
    for (const fs::path& folder : {generations.Current(), generations.Previous()}) {
        fs::path levels = folder / SaveGenerations::LevelsFolder;
        if (!files->IsFile(levels / levelName)) continue;
        if (!files->RemoveAll(levels / levelName)) logError("Could not remove level '" + levelName + "'");
        files->SyncFolder(levels);
    }
    DebugLog::Log("DEBUG - SAVEGAME - Level '" + levelName + "' savegame data removed !!!");
}

// ---- wiring ----

void SaveLoadManager::SaveModelDataAsyncInThread(SaveGameConfig config, bool forceSave) {
    if (auto source = Source()) SaveModelDataAsyncInThread(*source, std::move(config), forceSave);
}

void SaveLoadManager::SaveModelDataInstant(SaveGameConfig config) {
    if (auto source = Source()) SaveModelDataInstant(*source, std::move(config));
}

void SaveLoadManager::SaveModelData(SaveGameConfig config) {
    if (auto source = Source()) SaveModelData(*source, std::move(config));
}

ISaveSourceProvider& ISaveSourceProvider::NullService() {
    static class : public ISaveSourceProvider {
    public:
        std::unique_ptr<ISaveSource> Current() override { return nullptr; }
    } none;
    return none;
}

ISavingIndicator& ISavingIndicator::NullService() {
    static class : public ISavingIndicator {
    public:
        void Show() override {}
    } none;
    return none;
}

std::unique_ptr<ISaveSource> SaveLoadManager::Source() {
    auto made = Service<ISaveSourceProvider>().Current();
    if (!made) DebugLog::Log("DEBUG - SAVEGAME - Nothing to save: the models are not built yet", true);
    return made;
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
