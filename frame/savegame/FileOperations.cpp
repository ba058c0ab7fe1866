/*
 * Carries out the save storage's file steps with POSIX calls, std::filesystem and the engine's
 * file functions. File-system failures come back as false, an empty optional or a shorter list.
 * The type queries look at the path itself, so a symbolic link counts as a link and not as its
 * target. Writing and syncing are separate steps, and a caller that needs the data on disk has to
 * do both.
 */
#include "frame/savegame/FileOperations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/Files.h"

namespace fs = std::filesystem;

bool PosixFileOperations::WriteFile(const fs::path& path, std::string_view content) {
    return Engine::Files::WriteAll(path, content);
}

bool PosixFileOperations::SyncFile(const fs::path& path) { return Engine::Files::Sync(path); }

bool PosixFileOperations::SyncFolder(const fs::path& path) { return Engine::Files::Sync(path); }

bool PosixFileOperations::SyncAll(const std::vector<fs::path>& files, const std::vector<fs::path>& folders,
                                  fs::path& failed) {
    std::vector<const fs::path*> all;
    // Only pointers are collected; the caller's vectors outlive them because every thread is
    // joined before the return.
    for (const auto* list : {&files, &folders})
        for (const auto& path : *list) all.push_back(&path);
    // Shared cursor: the atomic increment hands each index to exactly one thread.
    std::atomic<std::size_t> next{0};
    std::mutex failedMutex;
    bool ok = true;
    auto work = [&] {
        for (std::size_t i; (i = next++) < all.size();) {
            // A failure does not stop the loop, so the remaining paths are still synced; `failed`
            // keeps the first one recorded.
            if (Engine::Files::Sync(*all[i])) continue;
            std::lock_guard lock(failedMutex);
            if (ok) failed = *all[i];
            ok = false;
        }
    };
    // All at once, so the journal takes them in one commit instead of one per round of syncs.
    const std::size_t helpers = std::min<std::size_t>(31, all.size() > 0 ? all.size() - 1 : 0);
    // The calling thread works too: 5 paths start 4 helpers, 100 start 31, and one path or none
    // starts no thread.
    std::vector<std::thread> threads;
    // Reserved before the first start, so the vector need not grow, and cannot fail to, while
    // threads are running.
    threads.reserve(helpers);
    try {
        for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: the rest are synced here.
    }
    work();
    // The threads use this function's locals, so they must end first; after that `ok` can be read
    // without the lock.
    for (auto& thread : threads) thread.join();
    return ok;
}

bool PosixFileOperations::Rename(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileOperations::CreateFolder(const fs::path& path) {
    if (::mkdir(path.c_str(), 0755) == 0) return true;
    // An existing folder counts as success, but a file or a link to a folder does not. The parent
    // must already exist.
    return errno == EEXIST && IsFolder(path);
}

bool PosixFileOperations::RemoveAll(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    // Removing an absent path is no error, so it gives true.
    return !ec && !fs::exists(fs::symlink_status(path, ec));
}

bool PosixFileOperations::Link(const fs::path& existing, const fs::path& path) {
    // Never through a symbolic link: only a regular file of the save itself is shared.
    return IsFile(existing) && ::link(existing.c_str(), path.c_str()) == 0;
}

std::optional<std::string> PosixFileOperations::ReadFile(const fs::path& path) {
    // Turns away links, folders and devices before the open; O_NOFOLLOW refuses a link that
    // appears in between.
    if (!IsFile(path)) return std::nullopt;
    // One read into a string of the file's size: save files are large and read at start-up.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t length = 0;
    bool ok = true;
    for (;;) {
        // Also needed for a file of steady size: a read into no space returns 0 just like the end
        // of the file. With 10,000 bytes the first read can fill the buffer, it grows to 14,096,
        // the next read gets 0, and the text is cut back to 10,000.
        if (length == text.size()) text.resize(text.size() + 4096);  // grew since, or size unknown
        ssize_t got = ::read(fd, text.data() + length, text.size() - length);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        length += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    text.resize(length);
    return text;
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
    // A folder that cannot be opened gives an empty list, and an error midway ends it early.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from `ec`, so one entry of unreadable type is skipped without ending the
        // listing.
        std::error_code typeError;
        if (it->symlink_status(typeError).type() == fs::file_type::regular)
            names.push_back(it->path().filename().string());
    }
    return names;
}

// A folder that is missing or cannot be opened counts as having no entries.
bool PosixFileOperations::HasEntries(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    return !ec && it != fs::directory_iterator();
}
