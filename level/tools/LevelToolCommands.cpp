/*
 * Parses the command line and runs one command on one scene of a data folder. The arguments are
 * checked first, then the folder is resolved and made the engine's resource root, and only then is
 * the command chosen. The validate command loads the scene through the engine, while the others
 * work on its JSON document in memory. The editing commands finish with a single save and a line
 * saying whether the file was written. Faults below the argument checks travel as exceptions up to
 * the entry point, which turns them into one error line and exit status 1.
 */
#include "level/tools/LevelToolCommands.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/TextEscape.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "frame/Constants.h"
#include "gamestate/definitions/Definitions.h"
#include "level/tools/LevelDesignTools.h"
#include "level/tools/LevelEditorGenerate.h"
#include "level/tools/LevelSceneValidation.h"
#include "level/tools/PngWriter.h"

namespace Game::Level::Tools {

namespace {

namespace fs = std::filesystem;

const char* USAGE =
    "usage: strata-level --data DIR COMMAND SCENE [--out FILE] [--with SCENE2]\n"
    "  DIR      the data folder holding Scenes/ and Resources/\n"
    "  SCENE    a scene key inside DIR/Scenes, e.g. Levels/puzzles_01\n"
    "commands:\n"
    "  validate             the scene check every packaged level passes: one line per problem,\n"
    "                       exit status 1 when there is any\n"
    "  create-grid          fill the level helper's \"Grid\" with grid points, drop those past the edge\n"
    "  align-grid [--with SCENE2]   grid point heights from the colliders and scenery meshes under\n"
    "                       them, also those of SCENE2 (by default the scene's __graphics companion)\n"
    "  generate             the level editor's geometry and tile blockers from its tile markers\n"
    "  fix-uids             give blank and duplicate level component UIDs fresh ones\n"
    "  reset-uids           blank every level component UID\n"
    "  reset-and-fix-uids   fresh UIDs for every level component\n"
    "  count-energy         the energy of the scene's active tiles\n"
    "  count-tiles          the number of active tiles\n"
    "  terrain-map --out FILE   print the blocked-tile map and write its PNG picture to FILE,\n"
    "                       a path inside DIR\n"
    "A scene is checked as the game loads it before any command; edits are written back to the\n"
    "scene file only when they change it.\n";

// Carries only a message. It derives from std::runtime_error so that the std::exception handler in
// RunLevelTool catches it together with the faults of path checks and scene loading.
struct ToolFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Decides by the registered fields, not by a list of type names: a type with a "UID" field is a
// level component. An unregistered type is not one.
bool IsLevelComponent(const std::string& type) {
    const Engine::ComponentType* registered = Engine::ComponentRegistry::Find(type);
    return registered != nullptr && registered->FindField("UID") != nullptr;
}

// A tile's energy from its EnergyId through the game data of the same data folder.
double TileEnergy(const Definition::Definitions& definitions, const Json& fields) {
    // A missing EnergyId, or one that is not an integer (the text "3", say), is looked up as id 0.
    // An id without a definition adds 0.0 to the sum instead of failing the command.
    const int id = fields.contains("EnergyId") && fields["EnergyId"].is_number_integer() ? fields["EnergyId"].get<int>() : 0;
    const auto* energy = definitions.GetTileEnergyDefinition(id);
    return energy ? energy->Energy : 0.0;
}

// A template of the data folder, checked as the game loads it.
Json LoadTemplate(const fs::path& dataDir, const std::string& key) {
    // Serves both as the path below the data folder and as the name in messages, so a fault names
    // the template as the user would look for it.
    const std::string label = "Resources/" + key + ".json";
    const fs::path path = ResolveInside(dataDir, label);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolFailure(label + ": the template file cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    // Checked before parsing, so that a bad template ends the command with the object and field
    // named, before any of it is copied into a scene.
    CheckFileAsTheGameLoads(text.str(), label);
    return Engine::JsonText::ParseOrdered(text.str());
}

// Scene texts (object names) reach the terminal with their control characters escaped.
void PrintLines(std::ostream& out, const std::string& text) {
    // Splits at line breaks before escaping, because a line break is itself a control character
    // and would otherwise be escaped with the rest. Empty text prints nothing.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out << Engine::EscapeControlCharacters(line) << "\n";
}

void ReportWrite(std::ostream& out, const LevelSceneFile& file, bool wrote) {
    out << (wrote ? "wrote " : "unchanged, not written: ") << file.FileLabel() << "\n";
}

// Collects the problems of three steps into one list: reading the game data, loading the scene and
// checking it. Failures in the first two become problem lines instead of exceptions, so the engine
// reset and the log switch below are still reached.
int ValidateSceneKey(const std::string& scene, std::ostream& out) {
    // The game's own lines while the scene wakes outside a running game (no current level,
    // say) are not findings of the check; a load failure comes back as its problem line.
    Engine::Log::SetStderrEnabled(false);
    std::vector<std::string> problems;
    Definition::Definitions definitions;
    bool haveDefinitions = true;
    try {
        definitions.Parse();
    } catch (const std::exception& e) {
        haveDefinitions = false;
        problems.push_back(std::string("the game data cannot be read, so entrance targets are not checked: ") + e.what());
    }
    std::string error;
    Engine::Scene* loaded = Engine::SceneManager::LoadScene(scene, &error);
    if (loaded == nullptr) {
        problems.push_back(error);
    } else {
        for (std::string& problem : ValidateLevelScene(*loaded, [&](const std::string& level) {
                 // Without game data each name is accepted, so the one line about the unreadable
                 // data stands in for a false "no level" line on each entrance.
                 return !haveDefinitions || definitions.GetLocationDefinitionByLevelName(level) != nullptr;
             }))
            problems.push_back(std::move(problem));
    }
    // The scene is finished with by now: the problems are strings of their own, so they can be
    // printed after the engine has dropped it. The log stays off until the resets are done.
    Engine::Runtime::Reset();
    Engine::SceneManager::Reset();
    Engine::Templates::ClearCache();
    Engine::Log::SetStderrEnabled(true);
    for (const std::string& problem : problems) out << Engine::EscapeControlCharacters(problem) << "\n";
    if (problems.empty()) out << scene << ": no problems\n";
    return problems.empty() ? 0 : 1;
}

// Returns 0 for a finished command; only validate can return 1 from here. Other faults leave as
// exceptions, and since each editing command saves as its last step, a fault during an edit leaves
// the scene file as it was.
int RunToolCommand(const fs::path& dataDir, const std::string& command, const std::string& scene, const std::string& out,
        const std::string& with, std::ostream& result) {
    // Handled before the file is loaded below, because that load throws on a scene the game would
    // refuse, while validate has to list it as a problem.
    if (command == "validate") return ValidateSceneKey(scene, result);

    // This comes before the command's name is matched, so a misspelt command on a missing scene is
    // reported as the missing scene.
    LevelSceneFile file = LevelSceneFile::Load(dataDir, scene);
    if (command == "create-grid") {
        const Json gridPoint = LoadTemplate(dataDir, Constants::PREFAB_GRID_POINT);
        const auto added = CreateGrid(file, gridPoint);
        result << file.SceneName() << ": added " << added.Added << " grid points, removed " << added.Removed << "\n";
        ReportWrite(result, file, file.Save());
    } else if (command == "align-grid") {
        std::vector<LevelSceneFile> scenery;
        // A scene given by --with replaces the companion and is not added to it. Without one,
        // Levels/puzzles_01 looks for Scenes/Levels/puzzles_01__graphics.json, and a scene that
        // has no such file is aligned on its own contents.
        if (!with.empty()) {
            scenery.push_back(LevelSceneFile::Load(dataDir, with));
        } else if (fs::exists(ResolveInside(dataDir, "Scenes/" + scene + "__graphics.json"))) {
            scenery.push_back(LevelSceneFile::Load(dataDir, scene + "__graphics"));
        }
        // The pointers are taken only once the scenery vector is complete, since a later push_back
        // could move its elements. They are const: scenery is read for its surfaces, and only the
        // scene named on the command line is saved.
        std::vector<const LevelSceneFile*> others;
        for (const auto& s : scenery) {
            others.push_back(&s);
            result << "scenery: " << s.FileLabel() << "\n";
        }
        const auto aligned = AlignGridPointsToColliders(file, others, IsLevelComponent);
        for (const std::string& warning : aligned.Warnings) PrintLines(result, "warning: " + warning);
        result << file.SceneName() << ": " << aligned.Moved << " grid points set on the surface under them\n";
        ReportWrite(result, file, file.Save());
    } else if (command == "generate") {
        // Seeded afresh on each run, so two runs over the same markers may choose differently. The
        // callbacks below hold it by reference and are used only while it is in scope.
        std::mt19937_64 random(std::random_device{}());
        GenerateServices services;
        services.LoadTemplate = [&](const std::string& key) { return LoadTemplate(dataDir, key); };
        // The distribution includes both ends, hence count - 1: a count of 5 gives 0 to 4. The
        // count must be at least 1, or the range would be reversed.
        services.RandomIndex = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
        services.NewUid = [&] { return NewUidText(random); };
        services.IsLevelComponent = IsLevelComponent;
        const auto generated = GenerateLevel(file, services);
        for (const std::string& warning : generated.Warnings) PrintLines(result, "warning: " + warning);
        result << file.SceneName() << ": " << generated.Pieces << " pieces and " << generated.TileBlockers
               << " tile blockers placed, " << generated.Removed << " objects cleared, " << generated.GridPointsMoved
               << " grid points set to their cell's height\n";
        ReportWrite(result, file, file.Save());
    } else if (command == "fix-uids" || command == "reset-and-fix-uids") {
        // Blanking first makes each UID count as missing, so the step shared with fix-uids
        // replaces them all. Both steps work in memory before the one save, so the blank state
        // never reaches the file.
        if (command == "reset-and-fix-uids") ResetAllLevelComponentIds(file, IsLevelComponent);
        std::mt19937_64 random(std::random_device{}());
        const auto fixed = SetMissingOrDuplicateComponentIds(file, IsLevelComponent, [&] { return NewUidText(random); });
        PrintLines(result, fixed.Log);
        result << "fixed " << fixed.Fixes.size() << "\n";
        ReportWrite(result, file, file.Save());
    } else if (command == "reset-uids") {
        // Here the blanks do stay in the file. The validate command then reports them on
        // components with a record until fix-uids fills them.
        const int count = ResetAllLevelComponentIds(file, IsLevelComponent);
        result << "reset " << count << " UIDs\n";
        ReportWrite(result, file, file.Save());
    } else if (command == "count-energy") {
        Definition::Definitions definitions;
        // Unlike in validate, unreadable game data ends the command here, since no energy could be
        // summed without it.
        definitions.Parse();
        result << "You have "
               << Engine::Numbers::Format(
                      HowMuchEnergyInScene(file, [&](const Json& fields) { return TileEnergy(definitions, fields); }))
               << " energy in this scene!\n";
    } else if (command == "count-tiles") {
        result << "You have " << HowMuchTileInScene(file) << " tiles in this scene!\n";
    } else if (command == "terrain-map") {
        if (out.empty()) throw ToolFailure("terrain-map needs --out FILE (a path inside the data folder)");
        // Resolved before the map is built, so a path that leads outside the data folder is
        // refused with nothing printed or created. This command does not save the scene.
        const fs::path outPath = ResolveInside(dataDir, out);
        const auto size = FindLevelSize(file);
        const auto map = BuildTerrainMap(size.Width, size.Height, TerrainBlockingPositions(file, IsLevelComponent));
        result << map.Text;
        const auto png = EncodePngRgb(map.PictureWidth, map.PictureHeight, map.Rgb);
        fs::create_directories(outPath.parent_path());
        std::ofstream pngOut(outPath, std::ios::binary | std::ios::trunc);
        pngOut.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!pngOut) throw ToolFailure("cannot write '" + out + "'");
        result << "wrote " << out << "\n";
    } else {
        throw ToolFailure("unknown command '" + command + "'");
    }
    return 0;
}

}  // namespace

// Reads options and positional words in any order, then requires a data folder and exactly two
// words, the command and the scene.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto fail = [&](const std::string& reason) {
        err << "strata-level: " << Engine::EscapeControlCharacters(reason) << "\n";
        return 1;
    };
    // For malformed command lines, where the usage text helps. Faults found later go through fail
    // alone and print just their reason.
    const auto usageFail = [&](const std::string& reason) {
        fail(reason);
        err << USAGE;
        return 1;
    };
    std::string dataDir, outFile, with;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            out << USAGE;
            return 0;
        }
        if (args[i] == "--data" || args[i] == "--out" || args[i] == "--with") {
            if (i + 1 >= args.size()) return usageFail(args[i] + " needs a value");
            std::string& target = args[i] == "--data" ? dataDir : args[i] == "--out" ? outFile : with;
            // Takes the next argument whatever it looks like, so "--data --help" names a folder
            // called "--help". When an option is repeated, the last value wins.
            target = args[++i];
            continue;
        }
        // Only a double dash marks an unknown option. A word such as "-x" is taken as positional
        // and shows up as a wrong count or an unknown command.
        if (args[i].rfind("--", 0) == 0) return usageFail("unknown option '" + args[i] + "'");
        positional.push_back(args[i]);
    }
    if (dataDir.empty() || positional.size() != 2) return usageFail("wrong arguments");
    const std::string& command = positional[0];
    const std::string& scene = positional[1];
    // A misplaced option is refused instead of ignored, so nobody believes it took effect. An
    // empty value counts as not given.
    if (!outFile.empty() && command != "terrain-map") return fail("--out belongs to terrain-map only");
    if (!with.empty() && command != "align-grid") return fail("--with belongs to align-grid only");
    try {
        std::error_code ec;
        const fs::path root = fs::canonical(dataDir, ec);
        if (ec) return fail("data folder '" + dataDir + "' cannot be read: " + ec.message());
        // Must happen before the command runs: the engine's scene loading and the game data's
        // Parse are given no folder of their own.
        Engine::Resources::SetRoot(root);
        return RunToolCommand(root, command, scene, outFile, with, out);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

}  // namespace Game::Level::Tools
