#pragma once
// The save folder replaced as a whole. A save is written into a sibling folder, synced, renamed
// to mark it complete, and then swapped in by renames; the previous generation is kept beside
// it as the fallback for a damaged save. Whatever step an interruption cuts, `Recover` finds
// either the complete old or the complete new generation.
//
// Beside "savegame" in the app data folder:
//   "savegame.writing"   a generation being written (incomplete: thrown away)
//   "savegame.complete"  a written, synced generation waiting to be swapped in
//   "savegame.previous"  the generation before the current one
//   "savegame.discard"   an old generation being deleted
//   "savegame.damaged-…" a folder that could not be read, kept for inspection
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/savegame/FileOperations.h"

struct SaveFileText {
    std::string Name;
    std::string Text;
};

// One level's file in a save.
struct SaveLevelFile {
    std::string Name;
    // Makes the text on the worker, from records copied for it when the snapshot was taken.
    // Empty for a level unchanged since the current generation: its file there is carried
    // over by a hard link.
    std::function<std::string()> Text;
    // Names the level's saved state; 0 when the source keeps no such name.
    std::uint64_t Stamp = 0;
};

// The stamps of the level files the current generation holds, by level name.
using StoredLevelStamps = std::unordered_map<std::string, std::uint64_t>;

// Everything one save writes, prepared on the main thread.
struct SaveSnapshot {
    std::vector<SaveFileText> Files;    // the top-level files, in write order
    std::vector<SaveLevelFile> Levels;  // one per level, named by the level
    bool SaveAllLevels = true;
    bool IsAsync = false;
    std::filesystem::path Path;  // the save folder
};

class SaveGenerations {
public:
    static constexpr const char* LevelsFolder = "levels";

    SaveGenerations(IFileOperations& files, std::filesystem::path saveFolder);

    const std::filesystem::path& Current() const { return _current; }
    const std::filesystem::path& Previous() const { return _previous; }

    // Writes the snapshot as the new current generation. On failure `error` names the step and
    // path; the previous save is then still the one a load finds. The save is durable once the
    // new generation is marked complete: a load finishes a swap cut short. So the sync of the
    // swap itself and the removal of the generation it put aside are left for `FinishStore`
    // (or the next save or load).
    bool Store(const SaveSnapshot& snapshot, std::string& error);
    // Syncs the data folder after the swap, then drops the generation the swap put aside.
    bool FinishStore();
    // Completes a swap that was cut short and drops unfinished writes (and, unless told not
    // to, the generation a swap put aside).
    bool Recover(bool dropDiscarded = true, bool syncSwap = true);
    bool DropDiscarded();
    // True once `Recover` found a swap cut short: only then may a missing current generation
    // be replaced by the previous one (a save folder the player deleted stays deleted).
    bool FoundCutSwap() const { return _foundCutSwap; }
    // The save folder is a symbolic link: copies the generation it points to into the data
    // folder and puts that copy in the link's place (the link's target is left untouched).
    bool ReplaceLinkByCopy(std::string& error);
    // Renames a folder that could not be read out of the way; the new path, or none.
    std::optional<std::filesystem::path> SetAside(const std::filesystem::path& folder);
    // Copies the named files of a generation (paths inside it; links and what is not a file
    // are skipped) into a new set-aside folder, for a generation kept in use with some
    // damaged files. The new folder, or none when nothing could be copied.
    std::optional<std::filesystem::path> KeepCopies(const std::filesystem::path& folder,
                                                    const std::vector<std::string>& relativeFiles);
    // Removes the current generation and every sibling except set-aside damaged folders.
    bool RemoveAll();

private:
    // Writes, syncs and marks complete the new generation beside the current one.
    bool writeComplete(const SaveSnapshot& snapshot, std::string& error);
    // Writes and syncs the snapshot as "savegame.writing".
    bool writeFolder(const SaveSnapshot& snapshot, std::string& error);
    // Puts the current generation's file (a path inside it) into the new one; a copy that
    // needs syncing is added to `toSync`.
    bool carryOver(const std::filesystem::path& relative, std::vector<std::filesystem::path>& toSync,
                   std::string& error);
    bool step(bool ok, const char* what, const std::filesystem::path& path, std::string& error);
    // A free "savegame.damaged-<UTC time>[-n]" beside the save folder, or none.
    std::optional<std::filesystem::path> freeDamagedName();

    IFileOperations& _files;
    std::filesystem::path _root;
    std::filesystem::path _current;
    std::filesystem::path _writing;
    std::filesystem::path _complete;
    std::filesystem::path _previous;
    std::filesystem::path _discard;
    bool _foundCutSwap = false;
};

// A level name becomes a file name in "savegame/levels": refuse anything that could point
// elsewhere (empty, ".", "..", separators) or that no file system would take, and control
// characters.
bool IsSafeLevelFileName(const std::optional<std::string>& name);
