// strata-level: the level designers' tools over the level scene files of a data folder.
// Every file it reads or writes is named relative to the data folder it is given and must stay
// inside it; a scene name is never turned into a path.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/JsonText.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/TextEscape.h"
#include "gamestate/definitions/Definitions.h"
#include "frame/Constants.h"
#include "level/tools/LevelDesignTools.h"
#include "level/tools/PngWriter.h"

namespace {

namespace Tools = Game::Level::Tools;

const char* USAGE =
    "usage: strata-level --data DIR COMMAND SCENE [--out FILE]\n"
    "  DIR      the data folder holding Scenes/ and Resources/\n"
    "  SCENE    a scene key inside DIR/Scenes, e.g. Levels/puzzles_01\n"
    "commands:\n"
    "  create-grid          fill the level helper's \"Grid\" with grid points, drop those past the edge\n"
    "  align-grid [--with SCENE2]   grid point heights from the colliders under them (also those\n"
    "                       of SCENE2, e.g. the level's __graphics scenery)\n"
    "  fix-uids             give blank and duplicate level component UIDs fresh ones\n"
    "  reset-uids           blank every level component UID\n"
    "  reset-and-fix-uids   fresh UIDs for every level component\n"
    "  count-energy         the energy of the scene's active tiles\n"
    "  count-tiles          the number of active tiles\n"
    "  terrain-map --out FILE   print the blocked-tile map and write its PNG picture to FILE,\n"
    "                       a path inside DIR\n"
    "Scene edits are written back to the scene file.\n";

int fail(const std::string& reason) {
    std::fprintf(stderr, "strata-level: %s\n", Engine::EscapeControlCharacters(reason).c_str());
    return 1;
}

int usageFail(const std::string& reason) {
    fail(reason);
    std::fputs(USAGE, stderr);
    return 1;
}

bool IsLevelComponent(const std::string& type) {
    const Engine::ComponentType* registered = Engine::ComponentRegistry::Find(type);
    return registered != nullptr && registered->FindField("UID") != nullptr;
}

// A tile's energy from its EnergyId through the game data of the same data folder.
double TileEnergy(const Definition::Definitions& definitions, const Tools::Json& fields) {
    const int id = fields.contains("EnergyId") && fields["EnergyId"].is_number_integer() ? fields["EnergyId"].get<int>() : 0;
    const auto* energy = definitions.GetTileEnergyDefinition(id);
    return energy ? energy->Energy : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string dataDir, command, scene, out, with;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (args[i] == "--data" || args[i] == "--out" || args[i] == "--with") {
            if (i + 1 >= args.size()) return usageFail(args[i] + " needs a value");
            std::string& target = args[i] == "--data" ? dataDir : args[i] == "--out" ? out : with;
            target = args[++i];
            continue;
        }
        if (args[i].rfind("--", 0) == 0) return usageFail("unknown option '" + args[i] + "'");
        positional.push_back(args[i]);
    }
    if (dataDir.empty() || positional.size() != 2) return usageFail("wrong arguments");
    command = positional[0];
    scene = positional[1];
    if (!out.empty() && command != "terrain-map") return fail("--out belongs to terrain-map only");
    if (!with.empty() && command != "align-grid") return fail("--with belongs to align-grid only");

    try {
        Game::RegisterComponentTypes();
        Tools::LevelSceneFile file = Tools::LevelSceneFile::Load(dataDir, scene);
        if (command == "create-grid") {
            const auto templatePath =
                Tools::ResolveInside(dataDir, "Resources/" + Constants::PREFAB_GRID_POINT + ".json");
            std::ifstream in(templatePath, std::ios::binary);
            if (!in) return fail("grid point template '" + templatePath.string() + "' cannot be opened");
            const Tools::Json gridPoint = Engine::JsonText::ParseOrDiscard(in);
            if (gridPoint.is_discarded()) return fail("grid point template '" + templatePath.string() + "' is not JSON");
            const auto result = Tools::CreateGrid(file, gridPoint);
            file.Save();
            std::printf("%s: added %d grid points, removed %d\n", file.SceneName().c_str(), result.Added,
                        result.Removed);
        } else if (command == "align-grid") {
            std::vector<Tools::LevelSceneFile> scenery;
            if (!with.empty()) scenery.push_back(Tools::LevelSceneFile::Load(dataDir, with));
            std::vector<const Tools::LevelSceneFile*> others;
            for (const auto& s : scenery) others.push_back(&s);
            const int moved = Tools::AlignGridPointsToColliders(file, others, IsLevelComponent);
            file.Save();
            std::printf("%s: %d grid points set on colliders\n", file.SceneName().c_str(), moved);
        } else if (command == "fix-uids" || command == "reset-and-fix-uids") {
            if (command == "reset-and-fix-uids") Tools::ResetAllLevelComponentIds(file, IsLevelComponent);
            std::mt19937_64 random(std::random_device{}());
            const auto result = Tools::SetMissingOrDuplicateComponentIds(file, IsLevelComponent,
                                                                        [&] { return Tools::NewUidText(random); });
            file.Save();
            std::fputs(result.Log.c_str(), stdout);
            std::printf("fixed %zu\n", result.Fixes.size());
        } else if (command == "reset-uids") {
            const int count = Tools::ResetAllLevelComponentIds(file, IsLevelComponent);
            file.Save();
            std::printf("reset %d UIDs\n", count);
        } else if (command == "count-energy") {
            Engine::Resources::SetRoot(Tools::ResolveInside(dataDir, "Resources").parent_path().string());
            Definition::Definitions definitions;
            definitions.Parse();
            std::printf("You have <color=#4287f5>%g energy</color> in this scene!\n",
                        Tools::HowMuchEnergyInScene(file, [&](const Tools::Json& fields) { return TileEnergy(definitions, fields); }));
        } else if (command == "count-tiles") {
            std::printf("You have <color=#ff00ff>%d tiles</color> in this scene!\n", Tools::HowMuchTileInScene(file));
        } else if (command == "terrain-map") {
            if (out.empty()) return fail("terrain-map needs --out FILE (a path inside the data folder)");
            const auto outPath = Tools::ResolveInside(dataDir, out);
            const auto size = Tools::FindLevelSize(file);
            const auto map =
                Tools::BuildTerrainMap(size.Width, size.Height, Tools::TerrainBlockingPositions(file, IsLevelComponent));
            std::fputs(map.Text.c_str(), stdout);
            const auto png = Tools::EncodePngRgb(map.PictureWidth, map.PictureHeight, map.Rgb);
            std::filesystem::create_directories(outPath.parent_path());
            std::ofstream png_out(outPath, std::ios::binary | std::ios::trunc);
            png_out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            if (!png_out) return fail("cannot write '" + outPath.string() + "'");
            std::printf("wrote %s\n", outPath.string().c_str());
        } else {
            return usageFail("unknown command '" + command + "'");
        }
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}
