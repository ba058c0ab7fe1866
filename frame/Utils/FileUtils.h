#pragma once
// File checksum and paths in the app's persistent data folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Utils {

class FileUtils {
public:
    // SHA-1 of the whole file as 40 lowercase hex digits; nullopt when the file does not
    // exist. A file that exists but cannot be read throws std::runtime_error.
    static std::optional<std::string> SHA1Checksum(const std::filesystem::path& path);
    // SHA-1 of the given bytes, as above.
    static std::string SHA1Hex(std::string_view bytes);
    // The data folder joined with a relative '/'-separated name. A name that could leave the
    // folder (absolute, "..", backslash) is refused with an error log and gives an empty path.
    static std::filesystem::path GetPersistentPath(std::string_view fileName);
};

}  // namespace Utils
