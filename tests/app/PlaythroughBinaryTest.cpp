// The packaged playthrough, played by the strata executable on a fresh app data folder by taps
// alone: every level it passes is entered and every piece it plays holds its solved record in
// the save afterwards, and the offer it buys in the shop is in the shop's save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "tests/app/InputScriptRun.h"

namespace {

std::size_t Mentions(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

using ::testing::HasSubstr;
using ::testing::Not;
using ::Test::Record;

TEST(InputPlaythrough, EntersEveryLevelItPassesAndLeavesEachPuzzleSolved) {
    const ::Test::InputScriptRun script("playthrough");
    const std::string& output = script.run.output;
    ASSERT_EQ(script.run.exitCode, 0) << output;

    for (const char* level : {"demo_01", "puzzles_01", "demo_02", "story_01", "demo_03", "demo_04"}) {
        EXPECT_THAT(output, HasSubstr(std::string("LEVEL - loaded scene Levels/") + level));
    }
    // Every piece it meets has what it asks for (an animator state, a template, a sound). The one
    // warning expected is the chest-found popup's for demo_01's chest, which has no lock to pay.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Cannot init BuyButton with more or less than one material!") != std::string::npos) continue;
        for (const char* kind : {"[Warning]", "[Error]", "[Exception]"}) EXPECT_THAT(line, Not(HasSubstr(kind)));
    }
    // Each first-run hint shows once, the run follows it to its end, and the player's record
    // keeps it: the first dig, the first door, the first laser turn, the first camera drag and
    // the first chest.
    const std::pair<const char*, int> tutorials[] = {{"TUTORIAL_DIG_INTRO", 2},  {"TUTORIAL_FIRST_DOOR", 7},
                                                     {"TUTORIAL_LASER_TURN", 8}, {"TUTORIAL_GESTURE_DRAG_CAMERA", 4},
                                                     {"TUTORIAL_CHEST_FOUND", 3}};
    for (const auto& [name, id] : tutorials) {
        EXPECT_EQ(Mentions(output, std::string("Tutorial started '") + name + "'"), 1u) << name;
        EXPECT_THAT(script.Save("data_player")["TutorialIdsFinished"], ::testing::Contains(id)) << name;
    }
    // The talk leaves no record of its own: its close is in the log.
    EXPECT_THAT(output, HasSubstr("NPCSetLastStateCommand"));
    struct Solved {
        const char* level;
        const char* list;
        const char* uid;
        const char* field;
        nlohmann::json value;
    };
    const Solved records[] = {
        {"demo_01", "ContentTiles", "demo_01-U-4-2", "IsRemoved", true},
        {"demo_01", "ContentDoors", "demo_01-D-3-3", "IsOpened", true},
        {"puzzles_01", "ContentDraggables", "puzzles_01-B-3-2", "TileX", 4},
        {"puzzles_01", "ContentTriggerFloors", "puzzles_01-F-4-2", "IsActivated", true},
        {"puzzles_01", "ContentLaserMirrors", "puzzles_01-LM-4-6", "Rotation", 0},
        {"puzzles_01", "ContentDoors", "puzzles_01-D-6-7", "IsOpened", true},
        {"puzzles_01", "ContentTriggerLevers", "puzzles_01-V-1-3", "IsActivated", true},
        {"puzzles_01", "ContentConditions", "puzzles_01-K-5-3", "IsUsedAtLeastOnce", true},
        {"puzzles_01", "ContentDoors", "puzzles_01-D-6-3", "IsOpened", true},
        // The sign read; its close starts the lock, set to 042, which drains the valve's water.
        {"puzzles_01", "ContentSigns", "puzzles_01-S-0-4", "IsReadByPlayer", true},
        {"puzzles_01", "ContentSocketPuzzles", "puzzles_01-L-5-5", "ContentSocketPuzzleData",
         nlohmann::json::parse(R"([{"Combination": "042", "IsUnlocked": true}])")},
        {"puzzles_01", "ContentFluidValves", "puzzles_01-Fv-7-1", "CurrentStateIndex", 1},
        {"puzzles_01", "ContentFluids", "puzzles_01-W-6-0", "FluidHeight", 0.0},
        {"demo_02", "ContentTiles", "demo_02-U-2-6", "IsRemoved", true},
        {"demo_02", "ContentTiles", "demo_02-T-4-7", "IsRemoved", true},
        {"story_01", "ContentNPCs", "story_01-N-keeper", "StatesIndex", 1},
        {"story_01", "ContentDraggables", "story_01-B-4-4", "TileX", 6},
        {"demo_03", "ContentTiles", "demo_03-T-7-2", "IsRemoved", true},
        {"demo_03", "ContentDoors", "demo_03-D-3-4", "IsOpened", true},
        {"demo_03", "ContentTriggerLevers", "demo_03-V-1-7", "IsActivated", true},
        {"demo_04", "ContentTiles", "demo_04-U-0-6", "IsRemoved", true},
        // Back on demo_01 from the raised ground by the ladder and up to (0, 4) by the teleport:
        // no walk leads there.
        {"demo_01", "ContentPlayers", "demo_01-player", "TileX", 0},
        {"demo_01", "ContentPlayers", "demo_01-player", "TileY", 4},
    };
    for (const Solved& r : records) {
        const auto level = script.Save(std::string("levels/") + r.level);
        ASSERT_TRUE(level.is_object()) << r.level << " has no save\n" << output;
        EXPECT_EQ(Record(level, r.list, r.uid)[r.field], r.value) << r.uid << ' ' << r.field << '\n' << level.dump();
    }
    // The journey ends through the map and the camp back on a level.
    EXPECT_EQ(script.Save("data_levels")["CurrentLevelName"], "demo_04");

    // The shop opened from the HUD, and Lantern Oil (offer 9) bought with coins.
    EXPECT_THAT(output, HasSubstr("DEBUG - UI - shop popup on category 1"));
    EXPECT_THAT(output, HasSubstr("DEBUG - UI - shop popup on category 4"));
    int lanternOil = 0;
    const auto shop = script.Save("data_shop");
    for (const auto& offer : shop["Offers"]) {
        EXPECT_TRUE(offer["Seen"].get<bool>()) << offer.dump();
        if (offer["DefinitionId"] == 9) lanternOil = offer["BoughtCount"].get<int>();
    }
    EXPECT_EQ(lanternOil, 1);

    // A dig on demo_03 reached the next level; the chest under demo_01's tile at (1, 0) was
    // opened from its popup and the one under demo_05's tile at (1, 1), put in the bag, in the
    // treasure house, so both are out of the found chests and counted.
    const auto player = script.Save("data_player");
    ASSERT_TRUE(player.is_object()) << output;
    EXPECT_EQ(player["Level"], 2);
    EXPECT_EQ(player["StatisticsChestOpenedCounter"], 2);
    EXPECT_EQ(player["Chests"], nlohmann::json::array());
    EXPECT_EQ(Record(script.Save("levels/demo_01"), "ContentTiles", "demo_01-T-1-0")["IsRemoved"], true);

    // The crypt key dug up on demo_03 finished the woods' quest, whose popup the HUD's quest
    // button then opened.
    const auto quests = script.Save("data_quests");
    ASSERT_TRUE(quests.contains("Questlines") && player.contains("QuestSeen")) << output;
    bool keyQuestFinished = false;
    for (const auto& questline : quests["Questlines"])
        for (const auto& quest : questline["QuestSessions"])
            if (quest["DefId"] == 203) keyQuestFinished = quest["IsFinished"] == true;
    EXPECT_TRUE(keyQuestFinished) << quests.dump();
    bool seen = false;
    for (const auto& entry : player["QuestSeen"])
        seen = seen || (entry["QuestId"] == 203 && entry["SeenState"] == 2);
    EXPECT_TRUE(seen) << "the quest popup records its quest as visited";

    // The map screen's daily puzzle item opened the challenge's popup, which records it as seen.
    EXPECT_THAT(output, HasSubstr("DEBUG - UI - daily puzzle popup 1"));
    bool dailySeen = false;
    for (const auto& entry : player["DailyPuzzleSeen"]) dailySeen = dailySeen || entry["PuzzleChallangeId"] == 1;
    EXPECT_TRUE(dailySeen) << player.dump();

    // The gears of demo_01's chest made the music box; the camp screen's inventory showed it,
    // and the museum's popup put it on the first pedestal.
    EXPECT_THAT(output, HasSubstr("DEBUG - UI - inventory popup"));
    EXPECT_THAT(output, HasSubstr("PLACE ARTIFACT: pedestal=0 def=1, sel=0, childcount=1"));
    const auto museum = script.Save("data_camp")["Museum"];
    ASSERT_EQ(museum["ArtifactSlots"].size(), 1u) << museum.dump();
    EXPECT_EQ(museum["ArtifactSlots"][0]["ArtifactDefId"], 1);
    EXPECT_EQ(museum["InventoryArtifacts"], nlohmann::json::array()) << museum.dump();
    // Played again on the same folder, the game meets none of the hints it has shown.
    const auto again = script.Again("playthrough");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Mentions(again.output, "Tutorial started"), 0u) << again.output;
    EXPECT_THAT(again.output, HasSubstr("LEVEL - loaded scene Levels/"));
}

}  // namespace
