/*
 * Resolves the app data folder once, on first use, and guards it with an flock. The path and the
 * lock descriptor are function-local statics shared by the static methods. SetFolder therefore has
 * to run before Lock, or the lock file goes into the folder that was current at that moment.
 */
#include "engine/AppData.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Engine {
namespace {

std::filesystem::path defaultFolder() {
    // An empty variable counts as unset, since an empty base would give the relative path "strata"
    // and tie the data to the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "strata";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "strata";
    return std::filesystem::current_path() / "strata-data";
}

std::filesystem::path& folder() {
    static std::filesystem::path f = [] {
        auto path = defaultFolder();
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        return path;
    }();
    return f;
}

// The lock lives as long as the process: the descriptor is never closed.
int& lockDescriptor() {
    static int fd = -1;
    return fd;
}

}  // namespace

const std::filesystem::path& AppData::Folder() { return folder(); }

bool AppData::Lock(std::string& error) {
    const std::filesystem::path path = folder() / LockFileName;
    int& held = lockDescriptor();
    // A repeated call lets go of its own lock first: flock treats a second open of the same file
    // as a separate holder, so this process would otherwise be refused by itself.
    if (held >= 0) {
        ::close(held);
        held = -1;
    }
    // A link in the lock file's place is refused, never followed out of the folder.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = errno == ELOOP ? "the lock file " + path.string() + " is a link; remove it to start"
                               : "cannot make the lock file " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once because close may overwrite errno before the message is built.
        int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK ? "the app data folder " + folder().string() +
                                         " is in use by another running strata (it holds " + path.string() + ")"
                                   : "cannot lock " + path.string() + ": " + std::strerror(why);
        return false;
    }
    held = fd;
    return true;
}

void AppData::SetFolder(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    folder() = path;
}

}  // namespace Engine
