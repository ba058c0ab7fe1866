#pragma once
// The file-system steps the save-game storage is made of. The storage takes them through this
// interface so that tests can cut or fail a save at any single step.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IFileOperations {
public:
    virtual ~IFileOperations() = default;

    // Creates or truncates the file and writes all of `content` (no sync).
    virtual bool WriteFile(const std::filesystem::path& path, std::string_view content) = 0;
    virtual bool SyncFile(const std::filesystem::path& path) = 0;
    virtual bool SyncFolder(const std::filesystem::path& path) = 0;
    // Syncs every file and folder, here one after another; `failed` then names one that failed.
    virtual bool SyncAll(const std::vector<std::filesystem::path>& files,
                         const std::vector<std::filesystem::path>& folders, std::filesystem::path& failed) {
        for (const auto& file : files)
            if (!SyncFile(file)) {
                failed = file;
                return false;
            }
        for (const auto& folder : folders)
            if (!SyncFolder(folder)) {
                failed = folder;
                return false;
            }
        return true;
    }
    // Atomic rename; the target must not exist as a non-empty folder.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual bool CreateFolder(const std::filesystem::path& path) = 0;
    // Removes a file or a whole folder; true when nothing is left at the path.
    virtual bool RemoveAll(const std::filesystem::path& path) = 0;
    // A second name for an existing regular file (a hard link); false where that is refused.
    virtual bool Link(const std::filesystem::path& existing, const std::filesystem::path& path) = 0;

    // May be called from several threads at once (a load reads the level files in parallel).
    virtual std::optional<std::string> ReadFile(const std::filesystem::path& path) = 0;
    virtual bool IsFolder(const std::filesystem::path& path) = 0;
    virtual bool IsFile(const std::filesystem::path& path) = 0;
    // True when the path itself is a symbolic link (never followed).
    virtual bool IsLink(const std::filesystem::path& path) = 0;
    // True when anything at all stands at the path, a dangling link included.
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // Names of the regular files in a folder, in the order the file system lists them.
    virtual std::vector<std::string> ListFiles(const std::filesystem::path& folder) = 0;
    // True when the folder holds anything at all.
    virtual bool HasEntries(const std::filesystem::path& folder) = 0;
};

// The real file system (POSIX calls).
class PosixFileOperations : public IFileOperations {
public:
    bool WriteFile(const std::filesystem::path& path, std::string_view content) override;
    bool SyncFile(const std::filesystem::path& path) override;
    bool SyncFolder(const std::filesystem::path& path) override;
    // Several syncs in flight at once, so the file system can commit them together.
    bool SyncAll(const std::vector<std::filesystem::path>& files, const std::vector<std::filesystem::path>& folders,
                 std::filesystem::path& failed) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool CreateFolder(const std::filesystem::path& path) override;
    bool RemoveAll(const std::filesystem::path& path) override;
    bool Link(const std::filesystem::path& existing, const std::filesystem::path& path) override;
    std::optional<std::string> ReadFile(const std::filesystem::path& path) override;
    bool IsFolder(const std::filesystem::path& path) override;
    bool IsFile(const std::filesystem::path& path) override;
    bool IsLink(const std::filesystem::path& path) override;
    bool Exists(const std::filesystem::path& path) override;
    std::vector<std::string> ListFiles(const std::filesystem::path& folder) override;
    bool HasEntries(const std::filesystem::path& folder) override;
};
