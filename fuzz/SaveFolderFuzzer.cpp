// Feeds arbitrary bytes to the save-folder loader as the six part files and level files, over
// the packaged game data. The input is split at lines "=== <name>" into files of the save
// folder ("data_player", "levels/demo_01", ...; text before the first such line is ignored);
// "=== preferences.json" is the preference file beside it, read after the save.
// Loading must never throw nor crash, whatever it finds; the models are built from what it
// gives, saved, loaded again, and the second load must give exactly what was saved.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AppData.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "frame/Constants.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/definitions/GameDataSessionDefinitions.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/models/SaveParts.h"
#include "gamestate/records/SessionJson.h"

namespace {

namespace fs = std::filesystem;

std::shared_ptr<const Definition::Definitions> definitions;
fs::path folder;

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

// Only names the game could have written: the six parts and files under "levels/".
bool usableName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.find("..") != std::string_view::npos) return false;
    std::string_view file = name.starts_with("levels/") ? name.substr(7) : name;
    if (file.empty()) return false;
    for (char c : file)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

void writeFolder(std::string_view input) {
    fs::remove_all(folder);
    fs::create_directories(folder / "savegame" / "levels");
    std::string name;
    std::string content;
    auto flush = [&] {
        if (name == "preferences.json")
            std::ofstream(folder / name, std::ios::binary) << content;
        else if (usableName(name))
            std::ofstream(folder / "savegame" / name, std::ios::binary) << content;
    };
    bool first = true;
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
        if (line.starts_with("=== ")) {
            if (!first) flush();
            first = false;
            name = std::string(line.substr(4));
            content.clear();
            continue;
        }
        content.append(line);
        if (end != std::string_view::npos) content += '\n';
    }
    if (!first) flush();
}

// Every part as the save writes it; the levels in name order, as their files are listed.
std::string snapshotText(const Models& models) {
    LevelsSession levels = *models.ExportLevelsSession();
    std::stable_sort(levels.Levels.begin(), levels.Levels.end(), [](const auto& a, const auto& b) {
        return (a ? a->LevelName.value_or("") : "") < (b ? b->LevelName.value_or("") : "");
    });
    return RecordJson::ToText(*models.ExportCampSession()) + "\n" + RecordJson::ToText(*models.ExportPlayerSession()) +
           "\n" + RecordJson::ToText(*models.ExportQuestsSession()) + "\n" +
           RecordJson::ToText(*models.ExportDailyPuzzleChallangesSession()) + "\n" +
           RecordJson::ToText(*models.ExportShopSession()) + "\n" + RecordJson::ToText(levels);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::BindMainThread();
    Engine::Log::SetStderrEnabled(false);
    Engine::Resources::SetRoot(STRATA_DATA_DIR);
    auto parsed = std::make_shared<Definition::Definitions>();
    parsed->Parse();
    definitions = parsed;
    folder = fs::temp_directory_path() / ("strata-savegame-fuzz-" + std::to_string(::getpid()));
    Engine::AppData::SetFolder(folder);
    std::atexit([] { fs::remove_all(folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeFolder(std::string_view(reinterpret_cast<const char*>(data), size));
    GameDataSessionDefinitions fill(*definitions);

    Sessions loaded = SaveLoadManager::LoadModelData(fill);
    auto models = std::make_shared<Models>(loaded, definitions);
    ModelsSaveSources saves([models] { return models.get(); });
    std::optional<ScopedService<ISaveSourceProvider>> installed(std::in_place, &saves);
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig(true));
    const std::string saved = snapshotText(*models);

    Sessions reloaded = SaveLoadManager::LoadModelData(fill);
    auto again = std::make_shared<Models>(reloaded, definitions);
    if (snapshotText(*again) != saved) {
        std::fprintf(stderr, "saved:\n%s\nloaded back:\n%s\n", saved.c_str(), snapshotText(*again).c_str());
        check(false, "a saved game loads back as it was saved");
    }
    installed.reset();

    Engine::Preferences::Reload();
    (void)Engine::Preferences::GetInt(Constants::PLAYER_PREFS_SEEN_DISCLAIMER, 0);
    return 0;
}
