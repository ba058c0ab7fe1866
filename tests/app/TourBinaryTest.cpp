// The packaged input tour, run by the strata executable on a fresh app data folder: what the
// save files hold afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/InputScriptRun.h"

namespace {

using ::testing::HasSubstr;

double Count(const nlohmann::json& player, int materialId) {
    for (const auto& m : player["InventoryMaterials"])
        if (m["Id"] == materialId) return m["Count"].get<double>();
    return 0.0;
}

TEST(InputTour, DigsATileOpensTheDoorAndGoesThroughTheEntranceToTheSecondLevel) {
    const ::Test::InputScriptRun script("tour");
    const std::string& output = script.run.output;
    EXPECT_EQ(script.run.exitCode, 0) << output;

    EXPECT_THAT(output, HasSubstr("ActionDig - Complete [4, 2]"));
    EXPECT_THAT(output, HasSubstr("DoorInteractCommand [Door]"));
    EXPECT_THAT(output, HasSubstr("LEVEL - loaded scene Levels/demo_02"));

    const auto level = script.Save("levels/demo_01");
    bool dug = false;
    for (const auto& tile : level["ContentTiles"])
        if (tile["UID"] == "demo_01-U-4-2") dug = tile["IsRemoved"].get<bool>();
    EXPECT_TRUE(dug) << level.dump();
    bool opened = false;
    for (const auto& door : level["ContentDoors"])
        if (door["UID"] == "demo_01-D-3-3") opened = door["IsOpened"].get<bool>();
    EXPECT_TRUE(opened);

    // The start energy is 60; the tile cost 2, paid back twice as experience.
    const auto player = script.Save("data_player");
    EXPECT_DOUBLE_EQ(Count(player, 3), 58.0) << player.dump();
    EXPECT_DOUBLE_EQ(Count(player, 1), 4.0);
    EXPECT_EQ(script.Save("data_levels")["CurrentLevelName"], "demo_02");
}

}  // namespace
