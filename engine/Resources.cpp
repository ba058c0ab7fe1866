/*
 * Turns slash-separated keys into files under a settable root folder, with resources and scenes in
 * separate subfolders. Each lookup first passes the key through IsSafeKey; a refused key is logged
 * and gives no result, like a file that is not found. Nothing is cached, so a new root or a
 * changed folder shows at the next lookup.
 */
#include "engine/Resources.h"

#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"

namespace Engine {
namespace {

std::filesystem::path& root() {
    static std::filesystem::path r = "data";
    return r;
}

bool checkKey(std::string_view key) {
    if (Resources::IsSafeKey(key)) return true;
    Log::Error("Refused resource key '" + std::string(key) + "': it must be a relative path inside the data root");
    return false;
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& r) { root() = r; }
const std::filesystem::path& Resources::Root() { return root(); }

bool Resources::IsSafeKey(std::string_view key) {
    if (key.empty() || key.front() == '/') return false;
    std::size_t start = 0;
    // Uses <= so that a trailing slash is caught: for "ui/", start reaches 3, the size, and the
    // last segment is empty and refused. For "ui/icon", start ends at 8, past the size of 7.
    while (start <= key.size()) {
        std::size_t end = key.find('/', start);
        if (end == std::string_view::npos) end = key.size();
        std::string_view segment = key.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment)
            if (c == '\\' || c == '\0') return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::FindResource(std::string_view key) {
    if (!checkKey(key)) return std::nullopt;
    std::filesystem::path wanted = root() / "Resources" / std::filesystem::path(std::string(key));
    std::error_code ec;
    auto folder = wanted.parent_path();
    if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
    // Exact name first, then any extension; the smallest name wins so the pick is stable.
    if (std::filesystem::is_regular_file(wanted, ec)) return wanted;
    std::optional<std::filesystem::path> best;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        // stem() drops only the last extension: key "icon" matches icon.json and icon.png, and
        // icon.json wins, but icon.tar.gz has the stem icon.tar and does not match.
        if (entry.path().stem() != wanted.filename()) continue;
        if (!best || entry.path().filename() < best->filename()) best = entry.path();
    }
    return best;
}

std::optional<std::string> Resources::LoadText(std::string_view key) {
    auto path = FindResource(key);
    if (!path) return std::nullopt;
    return Files::ReadText(*path);
}

std::optional<std::filesystem::path> Resources::FindScene(std::string_view key) {
    if (!checkKey(key)) return std::nullopt;
    auto path = root() / "Scenes" / std::filesystem::path(std::string(key) + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

}  // namespace Engine
