#pragma once
// The app's persistent data folder: $XDG_DATA_HOME/strata (else ~/.local/share/strata, and
// "strata-data" in the working folder without HOME), or the folder given on the command line.
#include <filesystem>
#include <string>

namespace Engine {

class AppData {
public:
    static const std::filesystem::path& Folder();
    // Replaces the folder and creates it when missing.
    static void SetFolder(const std::filesystem::path& folder);

    // Takes an exclusive lock on the folder (flock on "strata.lock" in it) for the rest of the
    // process, so two running games never write one save. False with `error` set when another
    // process holds it or the lock file cannot be made.
    static bool Lock(std::string& error);
    static constexpr const char* LockFileName = "strata.lock";
};

}  // namespace Engine
