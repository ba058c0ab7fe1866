// The playthrough's treasure house and trailer popup block, played by the strata executable.
// The packaged run reaches both in the camp; then, on its save with a chest in the bag and
// trailer 4 given its resident, the block is played again from the map: the chest is opened in
// the treasure house, and the trailer popup's buttons upgrade the trailer, buy and place its
// decorations, all saved.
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

constexpr int BLOCK_FIRST = 15500, BLOCK_END = 16500, SHIFTED_FIRST = 500;

bool Holds(const nlohmann::json& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

void Write(const std::filesystem::path& file, const nlohmann::json& json) { std::ofstream(file) << json.dump(); }

// The map from the resumed level, the camp from the map, then the playthrough's own block.
std::string BlockFromTheMap() {
    std::ifstream packaged(std::string(STRATA_DATA_DIR) + "/Input/playthrough.txt");
    std::ostringstream script;
    script << "screen 1920 1080\n100 press 1800 70\n101 release 1800 70\n300 press 1600 70\n301 release 1600 70\n";
    int last = SHIFTED_FIRST;
    for (std::string line; std::getline(packaged, line);) {
        std::istringstream fields(line);
        int frame = 0;
        std::string rest;
        if (!(fields >> frame) || frame < BLOCK_FIRST || frame >= BLOCK_END) continue;
        std::getline(fields, rest);
        last = frame - BLOCK_FIRST + SHIFTED_FIRST;
        script << last << rest << '\n';
    }
    script << last + 90 << " quit\n";
    return script.str();
}

TEST(CampTreasureJourney, TheBlockOpensTheChestsInTheTreasureHouseAndTheTrailersButtonsUpgradeBuyAndPlace) {
    const ::Test::InputScriptRun script("playthrough");
    ASSERT_EQ(script.run.exitCode, 0) << script.run.output;
    EXPECT_THAT(script.run.output, HasSubstr("DEBUG - UI - treasure house popup with "));
    EXPECT_THAT(script.run.output, HasSubstr("Click on Trailer. (4)"));

    auto player = script.Save("data_player");
    auto camp = script.Save("data_camp");
    ASSERT_TRUE(player.is_object() && camp.is_object());
    player["InventoryMaterials"].push_back({{"Id", 600}, {"Count", 1.0}});
    player["Chests"] = nlohmann::json::array({2});
    for (auto& trailer : camp["Trailers"])
        if (trailer["Id"] == 4) {
            trailer["Level"] = 1;
            trailer["NPCs"] = nlohmann::json::array({5});
            trailer["InventoryNPCs"] = nlohmann::json::array();
        }
    Write(script.root / "savegame" / "data_player", player);
    Write(script.root / "savegame" / "data_camp", camp);
    const auto input = script.root / "camp-block.txt";
    std::ofstream(input) << BlockFromTheMap();

    const ::Test::CommandRun again = ::Test::RunCommand(std::string(STRATA_BINARY) + " --headless --fast --input '" +
                                                        input.string() + "' --data-dir '" + script.root.string() + "'");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_THAT(again.output, HasSubstr("DEBUG - UI - treasure house popup with 1 chests"));
    EXPECT_THAT(again.output, HasSubstr("DEBUG - UI - trailer popup of trailer 4 at level 1"));

    // The found chest opened for its (empty) lock: its content came, the chest and its id went.
    const auto playerAfter = script.Save("data_player");
    EXPECT_EQ(playerAfter["Chests"], nlohmann::json::array());
    EXPECT_EQ(playerAfter["StatisticsChestOpenedCounter"], player["StatisticsChestOpenedCounter"].get<int>() + 1);
    for (const auto& entry : playerAfter["InventoryMaterials"]) EXPECT_NE(entry["Id"], 600) << entry.dump();

    // The second door upgraded trailer 4 to level 2 and was bought and placed; the second body
    // was bought, then the first body placed back.
    const auto campAfter = script.Save("data_camp");
    const nlohmann::json* trailer = nullptr;
    for (const auto& t : campAfter["Trailers"])
        if (t["Id"] == 4) trailer = &t;
    ASSERT_NE(trailer, nullptr) << campAfter.dump();
    EXPECT_EQ((*trailer)["Level"], 2);
    EXPECT_EQ((*trailer)["DecorationDoorId"], 50);
    EXPECT_EQ((*trailer)["DecorationBodyId"], 46);
    EXPECT_TRUE(Holds(campAfter["InventoryDecorations"], 50)) << campAfter["InventoryDecorations"];
    EXPECT_TRUE(Holds(campAfter["InventoryDecorations"], 47)) << campAfter["InventoryDecorations"];
}

}  // namespace camp_treasure_binary_test
}  // namespace
