#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <cstring>
#include <sstream>
#include <system_error>

namespace Engine::Files {

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* why) {
    // The system's reason (a missing file, no permission, no descriptor left), not a guess.
    auto fail = [why] {
        // strerror_r: no virtual call, so it also works with every descriptor in use.
        char text[256];
        if (why) *why = ::strerror_r(errno, text, sizeof text);
        return std::nullopt;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail();
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno == EISDIR) {
            break;  // a folder reads as empty, as it always has
        } else if (errno != EINTR) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return fail();
        }
    }
    ::close(fd);
    return text;
}

bool Sync(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

namespace {

// Writes everything to an open descriptor, retrying interrupted and short writes.
bool writeFully(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteAll(const std::filesystem::path& path, std::string_view content) {
    // A link planted in the data folder would carry the write outside it.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    bool ok = writeFully(fd, content);
    return (::close(fd) == 0) && ok;
}

bool WriteAtomic(const std::filesystem::path& path, std::string_view content) {
    auto temp = path;
    temp += ".tmp";
    // Whatever stands at the temporary name (a file left by a crash, a planted link) goes first,
    // and the file is then made new: never written through a link.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    if (!writeFully(fd, content)) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    auto parent = path.parent_path();
    Sync(parent.empty() ? std::filesystem::path(".") : parent);
    return true;
}

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = path;
        aside += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec)) || n == 1000) break;
    }
    std::filesystem::rename(path, aside, ec);
    if (!ec) return aside;
    error = "could not be set aside as " + aside.string() + " (" + ec.message() + ")";
    return std::nullopt;
}

}  // namespace Engine::Files
