// The packaged puzzle run, played by the strata executable on a fresh app data folder: the
// block pushed onto the trigger floor and the mirror turned so the beam opens the door, as the
// save files hold them afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/InputScriptRun.h"

namespace {

using ::testing::HasSubstr;
using ::Test::Record;

TEST(InputPuzzles, PushesTheBlockOntoTheFloorAndTurnsTheMirrorSoTheBeamOpensTheDoor) {
    const ::Test::InputScriptRun script("puzzles");
    const std::string& output = script.run.output;
    EXPECT_EQ(script.run.exitCode, 0) << output;
    EXPECT_THAT(output, HasSubstr("LEVEL - loaded scene Levels/puzzles_01"));
    EXPECT_THAT(output, HasSubstr("DraggableMove [3, 2] -> [4, 2]"));
    EXPECT_THAT(output, HasSubstr("LaserMirrorRotateCommand [FRONT]"));

    const auto level = script.Save("levels/puzzles_01");
    ASSERT_TRUE(level.is_object()) << output;
    const auto block = Record(level, "ContentDraggables", "puzzles_01-B-3-2");
    EXPECT_EQ(block["TileX"], 4) << level.dump();
    EXPECT_EQ(block["TileY"], 2);
    EXPECT_EQ(block["IsUsedAtLeastOnce"], true);
    EXPECT_EQ(Record(level, "ContentTriggerFloors", "puzzles_01-F-4-2")["IsActivated"], true);
    EXPECT_EQ(Record(level, "ContentLaserMirrors", "puzzles_01-LM-4-6")["Rotation"], 0);
    EXPECT_EQ(Record(level, "ContentDoors", "puzzles_01-D-6-7")["IsOpened"], true);
    EXPECT_EQ(script.Save("data_levels")["CurrentLevelName"], "puzzles_01");
}

}  // namespace
