// The playthrough's way through the world map, played by the strata executable: the first
// location done, the map opens the second chapter's shield with its animation, Lantern Woods'
// marker opens its quest popup, which starts its level; the map, the camp and back to the
// last level, all saved; a restart on the same data folder shows the map with nothing
// animating.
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

TEST(MapJourney, TheMapOpensTheNextChapterOnceLeadsIntoItsLocationAndBackAndARestartAnimatesNothing) {
    const ::Test::InputScriptRun script("playthrough");
    const std::string& output = script.run.output;
    ASSERT_EQ(script.run.exitCode, 0) << output;

    EXPECT_EQ(Occurrences(output, "DEBUG - MAP - unlock animation of "), 1) << output;
    EXPECT_THAT(output, HasSubstr("DEBUG - MAP - unlock animation of Shield_Chapter_2"));
    const std::size_t shield = output.find("UnlockChapterCommand 2");
    const std::size_t woods = output.find("StartGameLevel 'demo_03'", shield);
    ASSERT_NE(shield, std::string::npos);
    ASSERT_NE(woods, std::string::npos) << "Lantern Woods' quest popup starts its level";
    const std::size_t marker = output.find("DEBUG - UI - location marker 2", shield);
    ASSERT_NE(marker, std::string::npos) << "through the location's marker";
    EXPECT_LT(marker, woods);
    EXPECT_NE(output.find("QuestSeenCommand", marker), std::string::npos) << "its quest popup opened";
    EXPECT_LT(output.find("LocationSeenCommand 2", shield), woods) << "seen once the animation is done";
    const std::size_t camp = output.find("Unloading: CampScene", woods);
    ASSERT_NE(camp, std::string::npos) << "the map led to the camp";
    // The camp's level button leads to the current quest's location: with the woods' quest done
    // on demo_03, the next one's level.
    EXPECT_NE(output.find("StartGameLevel 'demo_04'", camp), std::string::npos) << "the camp led to the current quest's level";

    const auto player = script.Save("data_player");
    ASSERT_TRUE(player.is_object());
    EXPECT_TRUE(Holds(player["HappenedIds"], 4001)) << player["HappenedIds"];
    std::vector<int> seen;
    for (const auto& record : player["LocationSeen"]) seen.push_back(record["LocationId"]);
    EXPECT_THAT(seen, ::testing::UnorderedElementsAre(1, 2, 3));
    EXPECT_EQ(script.Save("data_levels")["CurrentLevelName"], "demo_04");

    const ::Test::CommandRun again =
        ::Test::RunCommand(std::string(STRATA_BINARY) + " --headless --fast --input '" + STRATA_FIXTURES_DIR +
                           "/input/map-revisit.txt' --data-dir '" + script.root.string() + "'");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_THAT(again.output, HasSubstr("LocationSeenCommand 2")) << "the map was shown again";
    EXPECT_THAT(again.output, Not(HasSubstr("unlock animation")));
    EXPECT_THAT(again.output, Not(HasSubstr("UnlockChapterCommand")));
}

}  // namespace
