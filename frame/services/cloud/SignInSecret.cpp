/*
 * Provides the stored password of the device account, creating it when there is none. A new value
 * is returned only after it has been written, so a later run can sign in to the same account. Each
 * failure is logged and gives no value.
 */
#include "frame/services/cloud/SignInSecret.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/AppData.h"
#include "engine/Files.h"
#include "frame/DebugLog.h"

namespace {

bool looksLikeSecret(const std::string& text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

bool writePrivate(const std::filesystem::path& path, const std::string& content) {
    const auto temporary = path.string() + ".writing";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // The mode passed to open applies only when the file is created, so fchmod also covers a
    // leftover temporary file. The data is flushed before the rename, so that the final name does
    // not point to unwritten content.
    bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok && Engine::Files::Sync(path.parent_path());
}

}  // namespace

std::optional<std::string> SignInSecret::GetOrCreate() {
    const auto path = Engine::AppData::Folder() / FILE_NAME;
    struct stat info {};
    // lstat does not follow links, so a symbolic link at this path fails the regular file test
    // below and is reported as damaged.
    if (::lstat(path.c_str(), &info) == 0) {
        auto text = Engine::Files::ReadText(path);
        std::string secret = text.value_or(std::string());
        while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
        if (!S_ISREG(info.st_mode) || !looksLikeSecret(secret)) {
            DebugLog::Log("DEBUG - FIREBASE - " + path.string() + " is damaged; it is kept and no sign-in is tried", true);
            return std::nullopt;
        }
        // Only the owner may read it, whatever made the file.
        if ((info.st_mode & 077) != 0) ::chmod(path.c_str(), 0600);
        return secret;
    }
    unsigned char bytes[16];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        DebugLog::Log("DEBUG - FIREBASE - no random source for the sign-in secret; no sign-in is tried", true);
        return std::nullopt;
    }
    static const char* hex = "0123456789abcdef";
    std::string secret;
    for (unsigned char b : bytes) {
        // High half first: the byte 0x3f becomes "3f", and 16 bytes give the 32 digits that
        // looksLikeSecret expects.
        secret += hex[b >> 4];
        secret += hex[b & 15];
    }
    if (!writePrivate(path, secret + "\n")) {
        DebugLog::Log("DEBUG - FIREBASE - cannot store the sign-in secret in " + path.string() + "; no sign-in is tried", true);
        return std::nullopt;
    }
    return secret;
}
