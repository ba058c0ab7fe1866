// The playthrough's visit to the camp, played by the strata executable on a clock that follows
// game time (as a paced run's would): the keeper met on story_01 has moved into his trailer,
// the sign's charge built up on the way is collected by a tap without zooming, the emptied
// sign then zooms in, and all of it is saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/InputScriptRun.h"

namespace {

TEST(CampJourney, TheSignsChargeIsCollectedAndTheKeepersTrailerIsSaved) {
    const ::Test::InputScriptRun script("playthrough", "--game-clock");
    const std::string& output = script.run.output;
    ASSERT_EQ(script.run.exitCode, 0) << output;

    const std::size_t keeper = output.find("CampTrailerAddNpcToTrailerInventoryCommand,.. npcId:2");
    const std::size_t built = output.find("CampChargeSignCommand,.. newChargeCount: 1", keeper);
    const std::size_t collected = output.find("CampChargeSignCommand,.. newChargeCount: 0", built);
    ASSERT_NE(keeper, std::string::npos) << "the keeper's talk sends him to the camp";
    ASSERT_NE(built, std::string::npos) << "the sign's charge builds on game time";
    ASSERT_NE(collected, std::string::npos) << "the first tap on the sign collects it";
    EXPECT_EQ(output.find("Click on Sign.", built), output.find("Click on Sign.", collected))
        << "the collecting tap does not also log";
    EXPECT_NE(output.find("Click on Sign.", collected), std::string::npos) << "the second tap finds it empty";
    EXPECT_LT(collected, output.find("Unloading: CampScene", collected));

    const auto camp = script.Save("data_camp");
    ASSERT_TRUE(camp.is_object());
    EXPECT_EQ(camp["Sign"]["ChargeCount"], 0);
    const auto& trailer = camp["Trailers"][0];
    EXPECT_EQ(trailer["Id"], 1);
    EXPECT_GE(trailer["Level"].get<int>(), 1);  // the treasure block upgrades it further
    EXPECT_EQ(trailer["NPCs"], nlohmann::json::array({2}));
    EXPECT_EQ(trailer["InventoryNPCs"], nlohmann::json::array());
}

}  // namespace
