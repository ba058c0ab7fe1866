/*
 * Looks for the code in the environment first and then in a file, cleaning both the same way.
 */
#include "gamestate/definitions/DeveloperReclaimCode.h"

#include <cstdlib>
#include <string_view>

#include "engine/AppData.h"
#include "engine/Files.h"

namespace Definition {
namespace {

// Cuts at the first line break, then trims blanks and tabs: "  abc \r\nx" gives "abc".
std::optional<std::string> cleaned(std::string_view text) {
    text = text.substr(0, text.find_first_of("\r\n"));
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::optional<std::string> DeveloperReclaimCode::Read() {
    if (const char* fromEnvironment = std::getenv(ENVIRONMENT_VARIABLE)) {
        // A variable that is set but blank still falls through to the file.
        if (auto code = cleaned(fromEnvironment)) return code;
    }
    auto file = Engine::Files::ReadText(Engine::AppData::Folder() / FILE_NAME);
    if (!file) return std::nullopt;
    return cleaned(*file);
}

}  // namespace Definition
