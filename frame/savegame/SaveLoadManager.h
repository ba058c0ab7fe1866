#pragma once
// The save game's storage: reads the save folder at start-up and writes it, either on one
// worker thread (the snapshot of every model is taken on the main thread first) or at once on
// the main thread. Every save replaces the stored game as a whole. A lock counter suspends
// saving during cinematic sequences, speech, signs and tutorials. The game calls it as
// `SaveLoadManager` (gamestate/models/SaveLoadManager.h), which adds the game's records.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "frame/savegame/FileOperations.h"
#include "frame/savegame/ISaveSource.h"
#include "frame/savegame/SaveGameConfig.h"
#include "frame/savegame/SaveGenerations.h"

// What reading one generation of the save folder found. PartlyDamaged: some of its files could
// not be read (the reader gives those parts new-game contents); the rest is whole.
enum class SaveReadOutcome { Loaded, NoSave, Damaged, PartlyDamaged };

// A file of a generation that could not be read: its path inside the generation and why.
struct DamagedSaveFile {
    std::string File;
    std::string Error;
};

class SaveStorage {
public:
    // The game's records are read and fed in by SaveLoadManager (gamestate/models/SaveLoadManager.h).
    // Reads the save folder through `read`: the current generation, else (when it was damaged,
    // or a file or dangling link stood in its place, or a swap was cut) the previous one, after
    // finishing a cut swap; a damaged generation is set aside, a link to a folder is replaced
    // by a copy of it. A partly damaged generation is used only when no generation reads whole,
    // the first one read (the newer) then: it stays the save folder, each damaged file is
    // reported in one line and copied aside. False when none could be read: the folder is then
    // reset (unless a damaged one could not be moved aside) and the caller makes a new game.
    // The reader names in `levels` the level files it read whose records the game now holds
    // unchanged, with the stamps it gave them: the next save carries those files over.
    using GenerationReader = std::function<SaveReadOutcome(IFileOperations& files, const std::filesystem::path& folder,
                                                           std::string& error, std::vector<DamagedSaveFile>& damaged,
                                                           StoredLevelStamps& levels)>;
    static bool LoadSaveFolder(const GenerationReader& read);

    // The saves take the game state from the installed ISaveSourceProvider. An instant save
    // returns once the save is stored; the worker then removes the generation it replaced.
    static void SaveModelDataAsyncInThread(SaveGameConfig config, bool forceSave);
    static void SaveModelDataInstant(SaveGameConfig config);
    static void SaveModelData(SaveGameConfig config);
    // The same with the game state given.
    static void SaveModelDataAsyncInThread(const ISaveSource& source, SaveGameConfig config, bool forceSave);
    static void SaveModelDataInstant(const ISaveSource& source, SaveGameConfig config);
    static void SaveModelData(const ISaveSource& source, SaveGameConfig config);

    // Returns when no asynchronous write (or removal after a save) runs: waits for it.
    static void StopAsyncSaving();

    // The lock going from free to held takes a snapshot of the game as it was then (never a
    // talk or sign half done); the lock coming free, a reset or a load drops it.
    static void LockSaving();
    static void UnlockSaving(bool isForced);
    static bool IsLockedSaving();
    // The application's real end while saving is locked: writes the snapshot taken when the
    // lock was taken. Nothing when saving is free (the end's pause saved) or disabled.
    static void SaveLockedStateAtEnd();

    static void ResetModelData();
    static void ResetCurrentLevelData(const std::string& levelName);

    // Seams for tests: the file operations and the wait hook.
    static void SetFileOperations(std::shared_ptr<IFileOperations> files);
    // Called on the main thread right before it waits for a running asynchronous write.
    static void SetWaitingForWriteHook(std::function<void()> hook);

    // The two halves of a save, public for the benchmarks: the main-thread snapshot (the
    // top-level files as text, changed levels as copies of their records) and the storing
    // of it on the worker.
    static SaveSnapshot TakeSnapshot(const ISaveSource& source, const SaveGameConfig& config);
    static bool Store(IFileOperations& files, const SaveSnapshot& snapshot);
    // After a save: syncs its swap and removes the generation it put aside (freeing its files
    // can take longer than the save itself on some disks; the save is durable and reported
    // before, a load finishing a swap cut short).
    static void DropDiscarded(IFileOperations& files, const std::filesystem::path& saveFolder);

private:
    // A worker that is never abandoned: joined before it is replaced and at exit.
    class SavingThread {
    public:
        ~SavingThread() { Join(); }
        bool Joinable() const { return _thread.joinable(); }
        void Join() {
            if (_thread.joinable()) _thread.join();
        }
        void Start(std::function<void()> body) { _thread = std::thread(std::move(body)); }

    private:
        std::thread _thread;
    };

    static std::shared_ptr<IFileOperations> Files();
    // The save folder changed other than by a save: every level is written at the next one.
    static void ForgetStoredLevels();
    static void RememberStoredLevels(const std::filesystem::path& folder, StoredLevelStamps levels);
    static std::unique_ptr<ISaveSource> Source();
    static void DropLockedSnapshot();

    static inline std::atomic<bool> _isSaving{false};
    static inline SavingThread _savingThread;
    static inline std::int32_t _LockSavingCounter = 0;
};
