// The playthrough's way through the world map, played by the strata executable: the first
// location done, the map opens the second chapter's shield and then Old Quarry, whose quest the
// woods' quest opened while none of its levels was visited, each with its animation; Old
// Quarry's marker opens its quest popup, which starts its level; the map, the camp and back to
// the current quest's level, all saved; a restart on the same data folder shows the map with
// nothing animating.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/InputScriptRun.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

bool Holds(const nlohmann::json& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

TEST(MapJourney, TheMapOpensTheNextChapterAndANewLocationOnceLeadsIntoItAndBackAndARestartAnimatesNothing) {
    const ::Test::InputScriptRun script("playthrough");
    const std::string& output = script.run.output;
    ASSERT_EQ(script.run.exitCode, 0) << output;

    EXPECT_EQ(Occurrences(output, "DEBUG - MAP - unlock animation of "), 2) << output;
    EXPECT_EQ(Occurrences(output, "DEBUG - MAP - unlock animation of Location_4"), 1) << output;
    const std::size_t shield = output.find("UnlockChapterCommand 2");
    const std::size_t quarry = output.find("DEBUG - MAP - unlock animation of Location_4");
    ASSERT_NE(shield, std::string::npos);
    ASSERT_NE(quarry, std::string::npos);
    EXPECT_LT(shield, quarry) << "left to right: the shield stands left of the quarry";
    // Seen only once its animation is done, and never before: the map had never shown it.
    EXPECT_EQ(output.find("LocationSeenCommand 4"), output.find("LocationSeenCommand 4", quarry));
    const std::size_t marker = output.find("DEBUG - UI - location marker 4", quarry);
    const std::size_t level = output.find("StartGameLevel 'demo_05'", quarry);
    ASSERT_NE(marker, std::string::npos) << "through the location's marker";
    ASSERT_NE(level, std::string::npos) << "Old Quarry's quest popup starts its level";
    EXPECT_EQ(output.find("StartGameLevel 'demo_05'"), level) << "none of its levels was visited before";
    EXPECT_LT(marker, level);
    EXPECT_NE(output.find("QuestSeenCommand", marker), std::string::npos) << "its quest popup opened";
    EXPECT_NE(output.find("DigTile [1, 1]", level), std::string::npos) << "a dig on its level";
    const std::size_t camp = output.find("Unloading: CampScene", level);
    ASSERT_NE(camp, std::string::npos) << "the map led to the camp";
    // The camp's level button leads to the current quest's location: the quarry's quest came
    // after the manor's in their questline, so the manor's level still.
    EXPECT_NE(output.find("StartGameLevel 'demo_04'", camp), std::string::npos) << "the camp led to the current quest's level";

    const auto player = script.Save("data_player");
    ASSERT_TRUE(player.is_object());
    EXPECT_TRUE(Holds(player["HappenedIds"], 4001)) << player["HappenedIds"];
    std::vector<int> seen;
    for (const auto& record : player["LocationSeen"]) seen.push_back(record["LocationId"]);
    EXPECT_THAT(seen, ::testing::UnorderedElementsAre(1, 2, 3, 4));
    EXPECT_EQ(::Test::Record(script.Save("levels/demo_05"), "ContentTiles", "demo_05-T-1-1")["IsRemoved"], true);
    EXPECT_EQ(script.Save("data_levels")["CurrentLevelName"], "demo_04");

    const ::Test::CommandRun again =
        ::Test::RunCommand(std::string(STRATA_BINARY) + " --headless --fast --input '" + STRATA_FIXTURES_DIR +
                           "/input/map-revisit.txt' --data-dir '" + script.root.string() + "'");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_THAT(again.output, HasSubstr("LocationSeenCommand 4")) << "the map was shown again";
    EXPECT_THAT(again.output, Not(HasSubstr("unlock animation")));
    EXPECT_THAT(again.output, Not(HasSubstr("UnlockChapterCommand")));
}

}  // namespace
