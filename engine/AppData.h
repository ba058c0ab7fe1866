#pragma once
// The app's persistent data folder: $XDG_DATA_HOME/strata (else ~/.local/share/strata),
// or the folder given on the command line.
#include <filesystem>

namespace Engine {

class AppData {
public:
    static const std::filesystem::path& Folder();
    // Replaces the folder and creates it when missing.
    static void SetFolder(const std::filesystem::path& folder);
};

}  // namespace Engine
