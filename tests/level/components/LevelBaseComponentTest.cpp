// The component contract: the record registered by UID, placement on the tile, and the
// faults of the level data (blank UIDs, one UID for two kinds of record).
#include <string>

#include "gamestate/records/ContentRecords.h"
#include "tests/level/LevelTestSupport.h"

namespace LevelTest {
namespace {

using ComponentContractTest = LevelFixture;

// Starts probe components on a small level and checks what their first frame does with the record
// they carry. A component looks its UID up in the model: a new UID registers its own record, a
// known one of the same kind replaces it, and a blank or clashing one leaves it with its own,
// unsaved. The tile then comes from the record or, for a new one, from the rounded scene position,
// and the height from the grid. Records and grid heights must therefore be set before Step.
TEST_F(ComponentContractTest, ARecordIsRegisteredByUidAndTheObjectPlacedOnItsTileAtItsHeight) {
    Level().ChangeGridPointHeight(2 + 3 * Size, 1.5f, "point");
    Level().ChangeGridPointHeight(4 + 1 * Size, 2.0f, "point");
    // A saved record at (4, 1) and one at (0, 0) (which counts as new for placement).
    auto saved = std::make_shared<ContentTile>(std::string("saved"));
    saved->TileX = 4;
    saved->TileY = 1;
    Level().RegisterContent(saved);
    auto atOrigin = std::make_shared<ContentTile>(std::string("origin"));
    Level().RegisterContent(atOrigin);

    // Tile ids are x + y * Size, so with Size 5 the raised points are 17, tile (2, 3), and 9, tile
    // (4, 1). "fresh" at (2.4, 2.6) rounds to (2, 3) and lands at 1.5; "saved" ignores its scene
    // position (1, 1) and goes to (4, 1) at 2.0.
    struct Case {
        const char* uid;
        Engine::Vector3 placed;
        Engine::Vector3 expected;
        bool adoptsSaved;
    } cases[] = {
        {"fresh", {2.4f, 7, 2.6f}, {2, 1.5f, 3}, false},
        {"saved", {1, 0, 1}, {4, 2.0f, 1}, true},
        {"origin", {2.2f, 0, 3.4f}, {2, 1.5f, 3}, true},
    };
    std::vector<ProbeComponent*> probes;
    for (const auto& c : cases) probes.push_back(Probe(c.uid, c.placed, true, std::make_shared<ContentTile>(std::nullopt)));
    Step();
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.uid);
        const Engine::Vector3 p = probes[i]->transform()->position();
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, c.expected.z);
        // The probes' own records were made without a UID, so this one was either filled in at the
        // start or came with the adopted record.
        EXPECT_EQ(probes[i]->Record->UID, c.uid);
        EXPECT_EQ(probes[i]->Record == Level().CachedContents.at(c.uid), true) << "the model's record is shared";
        if (c.adoptsSaved) {
            EXPECT_EQ(probes[i]->Record, Level().CachedContents.at(c.uid));
        }
    }
    EXPECT_EQ(atOrigin->TileX, 2) << "a record at (0, 0) takes the scene position";
    EXPECT_EQ(atOrigin->TileY, 3);
}

TEST_F(ComponentContractTest, ABlankUidIsLoggedAndItsRecordNeverSaved) {
    for (const char* uid : {"", "  "}) {
        SCOPED_TRACE(std::string("'") + uid + "'");
        const std::size_t before = Level().ContentTiles.size();
        ProbeComponent* probe = Probe("Blank", {1, 0, 2}, true, std::make_shared<ContentTile>(std::nullopt));
        // The UID is replaced before the first frame, which is when the component reads it.
        probe->UID = uid;
        Step();
        EXPECT_EQ(recorder.Count(std::string("DEBUG - Wrong UID on LevelComponent !!! UID: ") + uid, false), 1);
        EXPECT_EQ(Level().ContentTiles.size(), before);
        ASSERT_NE(probe->Record, nullptr);
        EXPECT_EQ(probe->Record->TileX, 1) << "still placed for this visit";
        EXPECT_EQ(probe->Record->TileY, 2);
    }
}

TEST_F(ComponentContractTest, AUidTakenByAnotherKindOfRecordIsRefusedAndTheComponentKeepsItsOwn) {
    auto door = std::make_shared<ContentDoor>(std::string("shared"));
    // The door stands on (3, 3) and the probe on (1, 1), so a TileX of 1 below can only come from
    // the probe's own placement.
    door->TileX = 3;
    door->TileY = 3;
    Level().RegisterContent(door);
    auto own = std::make_shared<ContentTile>(std::nullopt);
    ProbeComponent* probe = Probe("shared", {1, 0, 1}, true, own);
    Step();
    EXPECT_EQ(probe->Record, own);
    EXPECT_EQ(own->TileX, 1);
    EXPECT_EQ(Level().CachedContents.at("shared"), door) << "the first record stays the saved one";
    EXPECT_EQ(Level().ContentTiles.size(), 0u);
    const auto errors = recorder.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The first quoted word is the UID, the second the object's name as ToString prints it; Probe
    // sets both from one string.
    EXPECT_NE(errors[0].find("UID 'shared' of 'shared' ["), std::string::npos) << errors[0];
}

TEST_F(ComponentContractTest, AComponentWithoutRecordOnlySnapsItsHeightAndNamesItselfWithItsType) {
    // The position (2.6, 0.2) rounds to tile (3, 0), whose height of 4 is taken while x and z keep
    // their fractions.
    Level().ChangeGridPointHeight(3 + 0 * Size, 4.0f, "point");
    ProbeComponent* probe = Probe("Plain", {2.6f, 9, 0.2f}, true);
    Step();
    const Engine::Vector3 p = probe->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 2.6f);
    EXPECT_FLOAT_EQ(p.y, 4.0f);
    EXPECT_FLOAT_EQ(p.z, 0.2f);
    EXPECT_EQ(probe->ToString(), "'Plain' [LevelTest.ProbeComponent]");
    // The qualified call runs the base class's SetContent itself, past any override in the probe;
    // a null record must throw there.
    EXPECT_THROW(probe->Game::Level::Components::LevelBaseComponentBehaviour::SetContent(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace LevelTest
