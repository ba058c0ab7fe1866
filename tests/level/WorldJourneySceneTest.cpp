// The packaged world is one journey: from the first level every level is entered through an
// entrance, and each entrance taken leads onto the entrance that leads back.
#include <string>

#include "gamestate/commands/level/PlayerMoveCommand.h"
#include "gamestate/models/Models.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "tests/level/LevelFlowFixture.h"

namespace GameFlow {
namespace {

TEST_F(LevelFlowTest, EveryEntranceOfTheJourneyLeadsOntoTheEntranceBack) {
    struct Hop {
        const char* from;
        int x, y;  // the entrance stepped on
        const char* to;
        int arrivalX, arrivalY;  // the entrance back, where the character is put
    };
    const Hop journey[] = {
        {"demo_01", 7, 0, "puzzles_01", 0, 0}, {"puzzles_01", 7, 3, "demo_02", 0, 6},
        {"demo_02", 7, 6, "demo_03", 8, 1},    {"demo_03", 3, 7, "demo_04", 1, 7},
        {"demo_04", 9, 7, "demo_05", 4, 1},    {"demo_05", 4, 1, "demo_04", 9, 7},
        {"demo_04", 1, 7, "demo_03", 3, 7},    {"demo_03", 8, 1, "demo_02", 7, 6},
        {"demo_02", 6, 7, "story_01", 0, 2},   {"story_01", 0, 2, "demo_02", 6, 7},
        {"demo_02", 0, 6, "puzzles_01", 7, 3}, {"puzzles_01", 0, 0, "demo_01", 7, 0},
        {"demo_01", 7, 5, "demo_02", 0, 7},
    };
    EnterLevel("demo_01");
    for (const Hop& hop : journey) {
        SCOPED_TRACE(std::string(hop.from) + " -> " + hop.to);
        ASSERT_TRUE(Ready(hop.from));
        auto& player = *Hub()->GetPlayer()->Content;
        Commands::Level::PlayerMoveCommand(player.TileX, player.TileY, hop.x, hop.y, player);
        ASSERT_TRUE(StepUntil([&] { return Ready(hop.to); }));
        EXPECT_EQ(AppContext::Models->LevelsModel->LastLevelId, hop.from);
        const auto& arrived = *Hub()->GetPlayer()->Content;
        EXPECT_EQ(arrived.TileX, hop.arrivalX);
        EXPECT_EQ(arrived.TileY, hop.arrivalY);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace GameFlow
