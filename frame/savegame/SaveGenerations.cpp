#include "frame/savegame/SaveGenerations.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <unordered_set>

namespace fs = std::filesystem;

SaveGenerations::SaveGenerations(IFileOperations& files, fs::path saveFolder) : _files(files) {
    _current = std::move(saveFolder);
    _root = _current.parent_path();
    auto sibling = [this](const char* suffix) {
        auto p = _current;
        p += suffix;
        return p;
    };
    _writing = sibling(".writing");
    _complete = sibling(".complete");
    _previous = sibling(".previous");
    _discard = sibling(".discard");
}

bool SaveGenerations::step(bool ok, const char* what, const fs::path& path, std::string& error) {
    if (!ok && error.empty()) error = std::string(what) + " '" + path.string() + "' failed";
    return ok;
}

bool SaveGenerations::Recover(bool dropDiscarded, bool syncSwap) {
    bool ok = _files.RemoveAll(_writing);
    if (_files.IsFolder(_complete)) {
        _foundCutSwap = true;
        if (_files.IsFolder(_current)) {
            if (_files.IsFolder(_previous)) {
                ok = _files.RemoveAll(_discard) && ok;
                ok = ok && _files.Rename(_previous, _discard);
            }
            ok = ok && _files.Rename(_current, _previous);
        }
        ok = ok && _files.Rename(_complete, _current);
        ok = ok && (!syncSwap || _files.SyncFolder(_root));
    }
    if (dropDiscarded) ok = DropDiscarded() && ok;
    return ok;
}

bool SaveGenerations::DropDiscarded() { return _files.RemoveAll(_discard); }

bool SaveGenerations::FinishStore() {
    // The removal waits for the swap to be on disk: until then the discarded generation may
    // still be the previous one there.
    return _files.SyncFolder(_root) && DropDiscarded();
}

bool SaveGenerations::Store(const SaveSnapshot& snapshot, std::string& error) {
    error.clear();
    if (writeComplete(snapshot, error)) return step(Recover(false, false), "swapping in the save in", _root, error);
    // A half-written generation is never read; drop it now rather than leave it filling the disk.
    if (!_files.IsFolder(_complete)) _files.RemoveAll(_writing);
    return false;
}

bool SaveGenerations::writeComplete(const SaveSnapshot& snapshot, std::string& error) {
    if (!step(Recover(), "finishing the last save in", _root, error) || !writeFolder(snapshot, error)) return false;
    if (!step(_files.Rename(_writing, _complete), "renaming", _writing, error) ||
        !step(_files.SyncFolder(_root), "syncing", _root, error))
        return false;
    // The new generation is complete: from here on a load finds it even if we stop.
    return true;
}

bool SaveGenerations::writeFolder(const SaveSnapshot& snapshot, std::string& error) {
    const fs::path levels = _writing / LevelsFolder;
    if (!step(_files.CreateFolder(_writing), "creating", _writing, error) ||
        !step(_files.CreateFolder(levels), "creating", levels, error))
        return false;

    // Everything is written first and synced together before the folder is marked complete.
    std::vector<fs::path> toSync;
    auto writeOne = [&](const fs::path& path, std::string_view text) {
        if (!step(_files.WriteFile(path, text), "writing", path, error)) return false;
        toSync.push_back(path);
        return true;
    };
    // The top-level files are small and always written: a file shared by two generations
    // would take the fallback down with it if it were damaged in place.
    for (const auto& file : snapshot.Files)
        if (!writeOne(_writing / file.Name, file.Text)) return false;
    std::unordered_set<std::string> written;
    std::unordered_set<std::string> linked;
    for (const auto& level : snapshot.Levels) {
        const fs::path relative = fs::path(LevelsFolder) / level.Name;
        if (!level.Text) {
            if (!written.count(level.Name) && !carryOver(relative, toSync, error)) return false;
            linked.insert(level.Name);
        } else {
            // A linked file is shared with the current generation: never write into it.
            if (linked.erase(level.Name) &&
                !step(_files.RemoveAll(_writing / relative), "removing", _writing / relative, error))
                return false;
            if (!writeOne(_writing / relative, level.Text())) return false;
        }
        written.insert(level.Name);
    }
    if (!snapshot.SaveAllLevels) {
        // The levels not asked for carry over unchanged from the current generation.
        const fs::path currentLevels = _current / LevelsFolder;
        for (const auto& name : _files.ListFiles(currentLevels)) {
            if (written.count(name)) continue;
            auto text = _files.ReadFile(currentLevels / name);
            if (!step(text.has_value(), "reading", currentLevels / name, error)) return false;
            if (!writeOne(levels / name, *text)) return false;
        }
    }
    fs::path failed;
    return step(_files.SyncAll(toSync, {levels, _writing}, failed), "syncing", failed, error);
}

bool SaveGenerations::carryOver(const fs::path& relative, std::vector<fs::path>& toSync, std::string& error) {
    const fs::path from = _current / relative;
    const fs::path to = _writing / relative;
    // The file is already durable; only the new folder entry needs the folder syncs that follow.
    if (_files.Link(from, to)) return true;
    // No links on this file system: a copy, synced like any written file.
    auto text = _files.ReadFile(from);
    if (!step(text.has_value(), "reading", from, error) || !step(_files.WriteFile(to, *text), "writing", to, error))
        return false;
    toSync.push_back(to);
    return true;
}

bool SaveGenerations::ReplaceLinkByCopy(std::string& error) {
    error.clear();
    // A generation is its top-level files and its level files; read them all through the link.
    SaveSnapshot copy;
    auto readAll = [&](const fs::path& folder, std::vector<SaveFileText>& into) {
        for (const auto& name : _files.ListFiles(folder)) {
            auto text = _files.ReadFile(folder / name);
            if (!step(text.has_value(), "reading", folder / name, error)) return false;
            into.push_back({name, std::move(*text)});
        }
        return true;
    };
    std::vector<SaveFileText> levels;
    if (!readAll(_current, copy.Files) || !readAll(_current / LevelsFolder, levels)) return false;
    for (auto& level : levels) {
        auto text = std::make_shared<const std::string>(std::move(level.Text));
        copy.Levels.push_back({level.Name, [text] { return *text; }, 0});
    }
    if (!step(_files.RemoveAll(_writing), "removing", _writing, error) || !writeFolder(copy, error)) {
        _files.RemoveAll(_writing);
        return false;
    }
    // Saves that failed through the link may have left a newer generation waiting: the copy
    // then becomes the one before it.
    const bool newerWaiting = _files.IsFolder(_complete);
    if (!step(_files.RemoveAll(_current), "removing the link", _current, error) ||
        !step(_files.Rename(_writing, newerWaiting ? _current : _complete), "renaming", _writing, error) ||
        !step(_files.SyncFolder(_root), "syncing", _root, error))
        return false;
    return step(Recover(), "swapping in the save in", _root, error);
}

std::optional<fs::path> SaveGenerations::freeDamagedName() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    for (int n = 0; n < 1000; ++n) {
        fs::path target = _current;
        target += std::string(".damaged-") + stamp + (n ? "-" + std::to_string(n) : "");
        if (!_files.Exists(target)) return target;
    }
    return std::nullopt;
}

std::optional<fs::path> SaveGenerations::SetAside(const fs::path& folder) {
    auto target = freeDamagedName();
    if (!target || !_files.Rename(folder, *target)) return std::nullopt;
    _files.SyncFolder(_root);
    return target;
}

std::optional<fs::path> SaveGenerations::KeepCopies(const fs::path& folder, const std::vector<std::string>& relativeFiles) {
    auto target = freeDamagedName();
    if (!target) return std::nullopt;
    std::vector<fs::path> written;
    std::vector<fs::path> folders;
    auto made = [&](const fs::path& path) {
        if (std::find(folders.begin(), folders.end(), path) != folders.end()) return true;
        if (!_files.CreateFolder(path)) return false;
        folders.push_back(path);
        return true;
    };
    for (const auto& relative : relativeFiles) {
        auto text = _files.ReadFile(folder / relative);
        if (!text) continue;
        const fs::path to = *target / relative;
        if (!made(*target) || !made(to.parent_path()) || !_files.WriteFile(to, *text)) continue;
        written.push_back(to);
    }
    if (written.empty()) {
        if (!folders.empty()) _files.RemoveAll(*target);
        return std::nullopt;
    }
    fs::path failed;
    folders.push_back(_root);
    _files.SyncAll(written, folders, failed);
    return target;
}

bool SaveGenerations::RemoveAll() {
    bool ok = true;
    bool found = false;
    for (const auto* path : {&_writing, &_complete, &_current, &_previous, &_discard}) {
        found = found || _files.IsFolder(*path) || _files.IsFile(*path);
        ok = _files.RemoveAll(*path) && ok;
    }
    // Only a removal has anything to make durable (a first run removes nothing).
    if (found) _files.SyncFolder(_root);
    return ok;
}

bool IsSafeLevelFileName(const std::optional<std::string>& name) {
    if (!name || name->empty() || *name == "." || *name == ".." || name->size() > 255) return false;
    for (char c : *name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}
