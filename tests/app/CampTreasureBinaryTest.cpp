// The playthrough's treasure house and trailer popup block, played by the strata executable:
// trailer 1's popup (its resident moved in on story_01) upgrades the trailer, buys and places
// its decorations, all saved. The run may hold no chest by then (demo_01's is opened where it is
// found), so the block's treasure-house part is played again from the map on its save with a
// found chest in the bag: the chest is opened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/InputScriptRun.h"

namespace {
namespace camp_treasure_binary_test {

using ::testing::HasSubstr;

// The block starts at the treasure house; its trailer part at the trailer's tap.
constexpr int BLOCK_FIRST = 15500, TRAILER_TAP = 15700, SHIFTED_FIRST = 500;

bool Holds(const nlohmann::json& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

void Write(const std::filesystem::path& file, const nlohmann::json& json) { std::ofstream(file) << json.dump(); }

// The map from the resumed level, the camp from the map, then the block's treasure-house part.
std::string TreasureHouseFromTheMap() {
    std::ifstream packaged(std::string(STRATA_DATA_DIR) + "/Input/playthrough.txt");
    std::ostringstream script;
    script << "screen 1920 1080\n100 press 1800 70\n101 release 1800 70\n300 press 1600 70\n301 release 1600 70\n";
    int last = SHIFTED_FIRST;
    for (std::string line; std::getline(packaged, line);) {
        std::istringstream fields(line);
        int frame = 0;
        std::string rest;
        if (!(fields >> frame) || frame < BLOCK_FIRST || frame >= TRAILER_TAP) continue;
        std::getline(fields, rest);
        last = frame - BLOCK_FIRST + SHIFTED_FIRST;
        script << last << rest << '\n';
    }
    script << last + 90 << " quit\n";
    return script.str();
}

TEST(CampTreasureJourney, TheTrailersButtonsUpgradeBuyAndPlaceAndTheTreasureHouseOpensAFoundChest) {
    const ::Test::InputScriptRun script("playthrough");
    ASSERT_EQ(script.run.exitCode, 0) << script.run.output;
    EXPECT_THAT(script.run.output, HasSubstr("DEBUG - UI - treasure house popup with "));
    EXPECT_THAT(script.run.output, HasSubstr("DEBUG - UI - trailer popup of trailer 1 at level 1"));

    // The second door upgraded trailer 1 to level 2 and was bought and placed; the second body
    // was bought, then the first body placed back.
    auto camp = script.Save("data_camp");
    ASSERT_TRUE(camp.is_object()) << script.run.output;
    const nlohmann::json* trailer = nullptr;
    for (const auto& t : camp["Trailers"])
        if (t["Id"] == 1) trailer = &t;
    ASSERT_NE(trailer, nullptr) << camp.dump();
    EXPECT_EQ((*trailer)["Level"], 2);
    EXPECT_EQ((*trailer)["DecorationDoorId"], 5);
    EXPECT_EQ((*trailer)["DecorationBodyId"], 1);
    EXPECT_TRUE(Holds(camp["InventoryDecorations"], 5)) << camp["InventoryDecorations"];
    EXPECT_TRUE(Holds(camp["InventoryDecorations"], 2)) << camp["InventoryDecorations"];

    auto player = script.Save("data_player");
    ASSERT_TRUE(player.is_object());
    player["InventoryMaterials"].push_back({{"Id", 600}, {"Count", 1.0}});
    player["Chests"] = nlohmann::json::array({2});
    Write(script.root / "savegame" / "data_player", player);
    const auto input = script.root / "treasure-house.txt";
    std::ofstream(input) << TreasureHouseFromTheMap();
    const ::Test::CommandRun again = ::Test::RunCommand(std::string(STRATA_BINARY) + " --headless --fast --input '" +
                                                        input.string() + "' --data-dir '" + script.root.string() + "'");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_THAT(again.output, HasSubstr("DEBUG - UI - treasure house popup with 1 chests"));

    // The found chest opened for its (empty) lock: the chest and its id went, the count rose.
    const auto after = script.Save("data_player");
    EXPECT_EQ(after["Chests"], nlohmann::json::array());
    EXPECT_EQ(after["StatisticsChestOpenedCounter"], player["StatisticsChestOpenedCounter"].get<int>() + 1);
    for (const auto& entry : after["InventoryMaterials"]) EXPECT_NE(entry["Id"], 600) << entry.dump();
}

}  // namespace camp_treasure_binary_test
}  // namespace
