// strata-level's commands over a copy of the packaged data: edits that change nothing leave
// the file alone, an edit keeps the file's own form, faults name file, object and field, the
// scene check runs on any scene, and no output carries colour markup.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameBoot.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "level/tools/LevelSceneFile.h"
#include "level/tools/LevelToolCommands.h"
#include "tests/support/LogRecorder.h"

namespace {

namespace fs = std::filesystem;
using Game::Level::Tools::RunLevelTool;

// Binary mode keeps the bytes as they are, so two results can be compared for an exact match. A
// file that cannot be opened reads as an empty text.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the next command reads it. An existing file is replaced.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A newline at the very end adds no empty last line: "a\nb\n" and "a\nb" both give two lines. A
// test that cares about the final newline has to check it separately.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Replaces the first match only. A text that is not found fails the test and comes back unchanged;
// otherwise a change in the packaged data could quietly turn a faulty scene into a sound one.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The status starts at -1, so a run that was never made cannot pass for one that ended with 0 or
// 1.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// Gives each test its own copy of the packaged data in a temporary folder, with the fixtures laid
// over it, and runs the commands inside the test process. Tests may therefore edit, break and add
// scenes freely.
class LevelToolCommands : public testing::Test {
protected:
    void SetUp() override {
        Game::Boot();
        // The process id keeps test processes that run at the same time out of each other's
        // folders. A leftover folder of the same name is removed first, because the copy below
        // does not overwrite files.
        root = fs::temp_directory_path() / ("strata_level_commands_" + std::to_string(::getpid()));
        fs::remove_all(root);
        data = root / "data";
        fs::create_directories(root);
        fs::copy(STRATA_DATA_DIR, data, fs::copy_options::recursive);
        fs::copy(fs::path(STRATA_FIXTURES_DIR) / "levels" / "Scenes" / "Levels" / "faulty.json", Levels() / "faulty.json");
        // The editor fixture is merged into folders that already exist, and where a file has the
        // same name the fixture's version wins.
        fs::copy(fs::path(STRATA_FIXTURES_DIR) / "editor", data,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        fs::remove_all(root);
    }
    fs::path Levels() const { return data / "Scenes" / "Levels"; }
    // Puts "--data" and the copy's path in front of the command, so that a test works on its copy
    // and not on the packaged data. The arguments come by value, which leaves the caller's list as
    // it was for later messages.
    ToolRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data", data.string()});
        std::ostringstream out, err;
        ToolRun run;
        run.status = RunLevelTool(args, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // data lies inside root, so a path directly under root is outside the data folder but still
    // removed with it; the link test relies on that.
    fs::path root, data;
    ::Test::LogRecorder recorder{true};
};

TEST_F(LevelToolCommands, EditsThatChangeNothingWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string scene;
    };
    const std::vector<Case> cases = {
        {{"fix-uids", "Levels/demo_03"}, "demo_03"},
        {{"create-grid", "Levels/demo_02"}, "demo_02"},
        // The terrace stands on scenery meshes without colliders.
        {{"align-grid", "Levels/demo_01"}, "demo_01"},
        {{"align-grid", "Levels/demo_01", "--with", "Levels/demo_01__graphics"}, "demo_01"},
    };
    // A day back is clearly different from the time a fresh write would leave. The comparison of
    // the text finds a changed file, and the comparison of the time finds one rewritten with the
    // same bytes.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.scene);
        const fs::path file = Levels() / (c.scene + ".json");
        const std::string before = ReadText(file);
        fs::last_write_time(file, past);
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("unchanged, not written: Scenes/Levels/" + c.scene + ".json"), std::string::npos) << run.out;
        EXPECT_EQ(ReadText(file), before);
        EXPECT_EQ(fs::last_write_time(file), past);
        EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
    }
}

// White space alone is a blank UID to the game; the fix changes that one line and nothing else.
TEST_F(LevelToolCommands, AFixKeepsTheFilesKeyOrderAndIndentAndChangesOnlyItsLine) {
    const fs::path file = Levels() / "demo_03.json";
    const std::string original = ReadText(file);
    const std::string uidLine = "\"UID\": \"demo_03-T-0-0\"";
    // In the file this reads as a space, an escaped tab and a space, which is valid JSON and holds
    // nothing but white space.
    WriteText(file, Replaced(original, uidLine, "\"UID\": \" \\t \""));
    const ToolRun run = Run({"fix-uids", "Levels/demo_03"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("demo_03 - Fixed missing UID in ["), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("wrote Scenes/Levels/demo_03.json"), std::string::npos);
    // The lines are compared with the original text, not with the blanked one, so the one
    // difference allowed is the new UID in place of the old.
    const auto before = Lines(original), after = Lines(ReadText(file));
    // Has to stop the test on failure, since the loop uses one index for both lists.
    ASSERT_EQ(before.size(), after.size());
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        ++changed;
        EXPECT_NE(before[i].find(uidLine), std::string::npos) << before[i];
        EXPECT_EQ(after[i].find("demo_03-T-0-0"), std::string::npos) << after[i];
        // The part of the old line before its first quote is its indent. The new line must begin
        // with the same indent followed by the UID key, so only the value may differ.
        EXPECT_EQ(after[i].rfind(before[i].substr(0, before[i].find('"')) + "\"UID\": \"", 0), 0u) << after[i];
    }
    EXPECT_EQ(changed, 1);
    // Lines does not show whether the last line ended in a newline, so that is checked here.
    EXPECT_EQ(ReadText(file).back(), '\n');
    EXPECT_EQ(Run({"fix-uids", "Levels/demo_03"}).out.find("wrote"), std::string::npos) << "a second run finds nothing";
}

// Every command first checks the scene as the game loads it; the fault names file, object and
// field, and the file stays as it was.
TEST_F(LevelToolCommands, AFaultInTheSceneNamesFileObjectAndField) {
    // Each case swaps from for to in the sound demo_03 scene. expected is only the beginning of
    // the message, which lets some cases stop at the field name and leave the reason open.
    struct Case {
        const char* what;
        std::string from, to;
        std::string expected;
    };
    const std::string demo = ReadText(Levels() / "demo_03.json");
    // The longer search texts include the object's name, because the short part alone could match
    // another object earlier in the file. They also depend on the line breaks and indent of
    // demo_03.json. In the cycle case Grid, object 2, gets object 3 as its parent, whose own
    // parent is 2, so the chain runs 2, 3, 2.
    const std::vector<Case> cases = {
        {"a text for a number", "\"LevelWidth\": 9", "\"LevelWidth\": \"9\"",
         "Scenes/Levels/broken.json: object 1 'Level_demo_03', component Game.Level.LevelHelper, field 'LevelWidth': "
         "expected an integer, found a text"},
        {"a position of texts", "\"name\": \"GridPoint_0_0\",\n   \"parent\": 2,\n   \"transform\": {\n    \"position\": [\n     0,",
         "\"name\": \"GridPoint_0_0\",\n   \"parent\": 2,\n   \"transform\": {\n    \"position\": [\n     \"0\",",
         "Scenes/Levels/broken.json: object 3 'GridPoint_0_0', field 'transform.position'"},
        {"a parent cycle", "\"name\": \"Grid\",\n   \"parent\": 1,", "\"name\": \"Grid\",\n   \"parent\": 3,",
         "Scenes/Levels/broken.json: object 2 'Grid', field 'parent': the parents form a cycle"},
        {"a design note of no known field", "\"id\": 2,\n   \"components\": []",
         "\"id\": 2,\n   \"components\": [{\"type\": \"DeveloperNote\", \"fields\": {\"Txt\": \"x\"}}]",
         "Scenes/Levels/broken.json: object 2 'Grid', component DeveloperNote, field 'Txt'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = Replaced(demo, c.from, c.to);
        WriteText(Levels() / "broken.json", text);
        // One command that only counts and two that can write the scene, so the check is shown to
        // come before either kind of work.
        for (const char* command : {"count-tiles", "fix-uids", "align-grid"}) {
            const ToolRun run = Run({command, "Levels/broken"});
            EXPECT_EQ(run.status, 1) << command;
            EXPECT_EQ(run.err.rfind("strata-level: " + c.expected, 0), 0u) << command << ": " << run.err;
            EXPECT_EQ(ReadText(Levels() / "broken.json"), text);
        }
    }
}

TEST_F(LevelToolCommands, ValidateGivesOneLinePerProblemAndExitsWithOneWhenThereIsAny) {
    ToolRun run = Run({"validate", "Levels/demo_01"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "Levels/demo_01: no problems\n");

    run = Run({"validate", "Levels/faulty"});
    EXPECT_EQ(run.status, 1);
    const auto lines = Lines(run.out);
    // Guards the access to lines[0] and lines[5] below. There is one line for each problem, and
    // status 1 says that there are some, not that the command broke down.
    ASSERT_EQ(lines.size(), 6u) << run.out;
    EXPECT_EQ(lines[0], "faulty: blank UID on 'Nameless' [Game.Level.Components.LevelTileBehaviour]");
    EXPECT_EQ(lines[5], "faulty: entrance 'Nowhere' [Game.Level.Components.LevelEntranceBehaviour] leads to 'demo_99', "
                        "which is no level of the game data");

    // Any scene: one the game refuses is one problem, and so is a scene that is no level.
    WriteText(Levels() / "cycle.json", R"({"objects": [{"id": 1, "parent": 2}, {"id": 2, "name": "B", "parent": 1}]})");
    // The two objects are each other's parent. Object 1 has no name, so the message gives its id
    // alone, and loading stops there with a single problem.
    run = Run({"validate", "Levels/cycle"});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(Lines(run.out).size(), 1u) << run.out;
    EXPECT_NE(run.out.find("Scenes/Levels/cycle.json: object 1, field 'parent': the parents form a cycle"),
              std::string::npos)
        << run.out;
    // A scene outside the Levels folder that loads well but has no level helper. The missing scene
    // further down also ends with status 1.
    run = Run({"validate", "UIScene"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "UIScene: has 0 level helpers, needs exactly one\n");
    EXPECT_EQ(Run({"validate", "Levels/missing"}).status, 1);
}

TEST_F(LevelToolCommands, OutputCarriesNoColourMarkup) {
    const fs::path file = Levels() / "demo_02.json";
    WriteText(file, Replaced(ReadText(file), "\"UID\": \"demo_02-T-3-6\"", "\"UID\": \"demo_02-T-4-7\""));
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"count-tiles", "Levels/demo_02"}, {"count-energy", "Levels/demo_02"}, {"fix-uids", "Levels/demo_02"}}) {
        SCOPED_TRACE(args[0]);
        const ToolRun run = Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        // Looks for any '<' and not for particular tags, so these commands may not print that
        // character for another reason either.
        EXPECT_EQ(run.out.find('<'), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(Run({"count-tiles", "Levels/demo_01"}).out, "You have 24 tiles in this scene!\n");
}

// A write through a link creates the link's target, so one leading out is refused even while
// its target does not exist.
TEST_F(LevelToolCommands, TheTerrainMapIsNeverWrittenThroughALinkOut) {
    // The link lies in the data folder, but its target lies one level above and does not exist
    // yet. A check that only looked at existing files would let it through.
    fs::create_symlink(root / "outside.png", data / "map2.png");
    ToolRun run = Run({"terrain-map", "Levels/demo_01", "--out", "map2.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("'map2.png' leads outside"), std::string::npos) << run.err;
    // symlink_status does not follow links, so this asks about the target path itself: the refused
    // command must have created nothing there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "outside.png")));

    run = Run({"terrain-map", "Levels/demo_01", "--out", "Resources/Levels/demo_01/Terrain_demo_01_map.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    // A PNG file starts with one non-text byte followed by the letters "PNG", hence the offset of
    // 1. An empty or absent file makes substr throw, which fails the test as well.
    EXPECT_EQ(ReadText(data / "Resources/Levels/demo_01/Terrain_demo_01_map.png").substr(1, 3), "PNG");
}

TEST_F(LevelToolCommands, GenerateBuildsTheRoomFromItsMarkersAndARunAgainReplacesIt) {
    ToolRun run = Run({"generate", "Levels/editor_room"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("editor_room: 16 pieces and 3 tile blockers placed, 0 objects cleared, 1 grid points set "
                           "to their cell's height"),
              std::string::npos)
        << run.out;
    // A marker outside the map and a theme list without entries are warnings: the run still ends
    // with 0 and places the rest.
    EXPECT_NE(run.out.find("warning: Scenes/Levels/editor_room.json: marker object 27 'Astray' lies on cell (7, 0), "
                           "outside the 4 x 4 map; skipped"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("warning: Resources/Editor/Theme.json: theme list 'Columns_1x1' has no entry to draw"),
              std::string::npos)
        << run.out;

    // What it wrote loads as the game loads it, and a run again clears the pieces (two
    // objects each) and the blockers before placing them again.
    auto scene = Game::Level::Tools::LevelSceneFile::Load(data, "Levels/editor_room");
    int walls = 0, blockers = 0;
    for (const auto& o : scene.Objects()) {
        if (o.value("name", "") == "Wall") {
            ++walls;
            EXPECT_EQ(o["transform"]["position"], Game::Level::Tools::Json::parse("[0, 0, 1]"));
            // The angle is written as 270, the same turn as the yaw of -90 that the cell rules
            // give a horizontal wall.
            EXPECT_EQ(o["transform"]["rotation"], Game::Level::Tools::Json::parse("[0, 270, 0]"));
        }
        if (o.value("name", "") == "LevelTileBlocker") {
            ++blockers;
            EXPECT_EQ(o["parent"], 13);
            // 36 is the length of a UUID written as text: 32 hex digits and 4 hyphens.
            EXPECT_EQ(o["components"][0]["fields"]["UID"].get<std::string>().size(), 36u) << "a fresh UID each";
        }
        if (o.value("name", "") == "GridPoint_2_0") {
            // Entry 1 of the position is the height. This is the one grid point that the first run
            // reported as set.
            EXPECT_EQ(o["transform"]["position"][1], 1);
        }
    }
    // The counts also prove that the checks inside the loop were reached; without them a scene
    // with no wall or blocker would pass.
    EXPECT_EQ(walls, 1);
    EXPECT_EQ(blockers, 3);
    // The 35 cleared objects are 16 pieces of two objects each, 32, plus the 3 tile blockers. No
    // grid point is set this time, because the first run already gave it the height of its cell.
    run = Run({"generate", "Levels/editor_room"});
    EXPECT_NE(run.out.find("16 pieces and 3 tile blockers placed, 35 objects cleared, 0 grid points"), std::string::npos)
        << run.out;
}

}  // namespace
