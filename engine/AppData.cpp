#include "engine/AppData.h"

#include <cstdlib>
#include <system_error>

namespace Engine {
namespace {

std::filesystem::path defaultFolder() {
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

}  // namespace

const std::filesystem::path& AppData::Folder() { return folder(); }

void AppData::SetFolder(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    folder() = path;
}

}  // namespace Engine
