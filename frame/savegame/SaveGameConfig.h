#pragma once
// One save request.
#include <string>
#include <vector>

#include "engine/AppData.h"
#include "frame/Constants.h"

struct SaveGameConfig {
    bool SaveAllLevels = true;
    // The levels to write when SaveAllLevels is false.
    std::vector<std::string> OnlylevelsToSave;
    // The save folder: the app's data folder + "/" + "savegame".
    std::string Path;
    // Set by the save call; shown in the log line.
    bool IsAsync = false;

    explicit SaveGameConfig(bool saveAllLevels = true, std::vector<std::string> onlyLevelsToSave = {})
        : SaveAllLevels(saveAllLevels),
          OnlylevelsToSave(std::move(onlyLevelsToSave)),
          Path(Engine::AppData::Folder().string() + "/" + Constants::SRC_SAVEGAME_MAIN_DIR) {}
};
