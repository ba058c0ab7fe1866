#pragma once
// A fresh app data folder over the packaged game data, for tests that save and load a game;
// restores the previous folder, data root and standard error when it goes.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/AppData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "frame/savegame/SaveLoadManager.h"

namespace TestSupport {

class PackagedDataFolder {
public:
    explicit PackagedDataFolder(const std::string& prefix)
        : _previousRoot(Engine::Resources::Root()), _previousFolder(Engine::AppData::Folder()) {
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        _folder = std::filesystem::temp_directory_path() /
                  (prefix + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::remove_all(_folder);
        Engine::AppData::SetFolder(_folder);
        Engine::Log::SetStderrEnabled(false);
    }
    ~PackagedDataFolder() {
        // A save's worker may still be removing a replaced generation in the folder.
        SaveStorage::StopAsyncSaving();
        Engine::Log::SetStderrEnabled(true);
        Engine::AppData::SetFolder(_previousFolder);
        Engine::Resources::SetRoot(_previousRoot);
        std::filesystem::remove_all(_folder);
    }
    PackagedDataFolder(const PackagedDataFolder&) = delete;
    PackagedDataFolder& operator=(const PackagedDataFolder&) = delete;

    const std::filesystem::path& path() const { return _folder; }

private:
    std::filesystem::path _previousRoot;
    std::filesystem::path _previousFolder;
    std::filesystem::path _folder;
};

}  // namespace TestSupport
