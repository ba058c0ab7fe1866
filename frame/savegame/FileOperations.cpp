#include "frame/savegame/FileOperations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/Files.h"

namespace fs = std::filesystem;

bool PosixFileOperations::WriteFile(const fs::path& path, std::string_view content) {
    return Engine::Files::WriteAll(path, content);
}

bool PosixFileOperations::SyncFile(const fs::path& path) { return Engine::Files::Sync(path); }

bool PosixFileOperations::SyncFolder(const fs::path& path) { return Engine::Files::Sync(path); }

bool PosixFileOperations::Rename(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileOperations::CreateFolder(const fs::path& path) {
    if (::mkdir(path.c_str(), 0755) == 0) return true;
    return errno == EEXIST && IsFolder(path);
}

bool PosixFileOperations::RemoveAll(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec && !fs::exists(fs::symlink_status(path, ec));
}

bool PosixFileOperations::Link(const fs::path& existing, const fs::path& path) {
    // Never through a symbolic link: only a regular file of the save itself is shared.
    return IsFile(existing) && ::link(existing.c_str(), path.c_str()) == 0;
}

std::optional<std::string> PosixFileOperations::ReadFile(const fs::path& path) {
    if (!IsFile(path)) return std::nullopt;
    return Engine::Files::ReadText(path);
}

bool PosixFileOperations::IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(path, ec));
}

bool PosixFileOperations::IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

bool PosixFileOperations::IsLink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool PosixFileOperations::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::vector<std::string> PosixFileOperations::ListFiles(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->symlink_status(typeError).type() == fs::file_type::regular)
            names.push_back(it->path().filename().string());
    }
    return names;
}

bool PosixFileOperations::HasEntries(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    return !ec && it != fs::directory_iterator();
}
