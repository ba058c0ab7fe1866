/*
 * Checks the model of one level: its height map and path grid, its registry of content records,
 * the counters and loot, and its export. A model is built from a LevelSession, which already
 * restores records and recounts digs, but it has no size or grid until Init supplies the scene's
 * width and height. Scene objects then register by UID and go on with the record they get back,
 * which may be a stored one. Path queries ask the hub for current walkable flags before they
 * search. Tiles are numbered row by row: id = y * width + x.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gamestate/models/levels/LevelModel.h"
#include "tests/gamestate/models/levels/LevelsTestSupport.h"

using Model::Levels::LevelModel;
using LevelsTest::FakeLevelDefinitions;
using LevelsTest::LogRecorder;

namespace {

// A tile record whose removed flag is set before any model sees it, as it would be in a save.
std::shared_ptr<ContentTile> Tile(const std::string& uid, bool removed) {
    auto tile = std::make_shared<ContentTile>(uid);
    tile->IsRemoved = removed;
    return tile;
}

class LevelModelTest : public testing::Test {
protected:
    FakeLevelDefinitions defs;
    LogRecorder log;

    // A session with only a name. Its empty height map is what makes a visit count as the first
    // one.
    LevelSession FreshSession(const std::string& name = "cave_1") {
        LevelSession s;
        s.LevelName = name;
        return s;
    }
};

// ---------------------------------------------------------------------------------------
// First visit and restored visit

TEST_F(LevelModelTest, FirstVisitStartsFlatWithRealHeightsStillToCome) {
    LevelModel level(FreshSession(), defs);
    EXPECT_EQ(level.GetLevelName(), "cave_1");
    EXPECT_EQ(level.GetAStarGrid(), nullptr);
    EXPECT_EQ(level.GetLevelWidth(), 0);
    // Before the scene sized the model there is nothing to walk, which is not a refusal.
    auto before = level.FindPath(0, 0, 1, 1, 1.0f, false);
    // An empty path and no value mean different things: empty says there is nothing to walk, no
    // value says the way was refused.
    ASSERT_TRUE(before.has_value());
    EXPECT_TRUE(before->empty());

    level.Init(4, 3);
    EXPECT_FALSE(level.GetIsSessionFromLoad());
    EXPECT_EQ(level.HeightMap, std::vector<float>(12, 0.0f));
    ASSERT_NE(level.GetAStarGrid(), nullptr);
    EXPECT_EQ(level.GetAStarGrid()->SizeX, 4);
    EXPECT_EQ(level.GetAStarGrid()->SizeY, 3);
    // On a grid 4 wide, (3, 2) has id 2 * 4 + 3 = 11, the last of 12 tiles.
    EXPECT_EQ(level.GetNode(3, 2)->GetId(), 11);
    EXPECT_TRUE(level.GetNode(3, 2)->GetIsWalkable());
    // x runs from 0 to 3. Without the range check, (4, 0) would compute to id 4 and silently give
    // tile (0, 1).
    EXPECT_EQ(level.GetNode(4, 0), nullptr);

    // The scene's grid points write the heights; once the hub marks the session loaded, a
    // second entry keeps them.
    level.ChangeGridPointHeight(5, 2.5f, "GridPoint");
    // Without this flag the second Init would take the visit for a first one and flatten the
    // heights again.
    level.SetIsSessionFromLoad(true);
    level.Init(4, 3);
    EXPECT_FLOAT_EQ(level.GetHeightByTileId(5), 2.5f);
    // Tile 5 on a grid 4 wide is (1, 1). The height has to reach the new node as well as the map,
    // because the grid was rebuilt.
    EXPECT_FLOAT_EQ(level.GetNode(1, 1)->GetZ(), 2.5f);
}

TEST_F(LevelModelTest, RestoredVisitKeepsStoredHeightsOnItsNodes) {
    LevelSession stored = FreshSession();
    // Six heights for a scene of 3 by 2. A stored map that is not empty marks the session as
    // loaded right in the constructor.
    stored.HeightMap = {0, 1, 2, 3, 4, 5};
    LevelModel level(stored, defs);
    EXPECT_TRUE(level.GetIsSessionFromLoad());
    level.Init(3, 2);
    EXPECT_EQ(level.HeightMap, (std::vector<float>{0, 1, 2, 3, 4, 5}));
    // (2, 1) is tile 1 * 3 + 2 = 5 and (0, 1) is tile 3. The heights equal the tile ids, so
    // swapped axes would show.
    EXPECT_FLOAT_EQ(level.GetNode(2, 1)->GetZ(), 5.0f);
    EXPECT_FLOAT_EQ(level.GetNode(0, 1)->GetZ(), 3.0f);
}

TEST_F(LevelModelTest, StoredHeightsThatDoNotFitTheSceneAreReplacedByTheScenes) {
    LevelSession stored = FreshSession();
    // Three heights cannot cover 3 * 2 = 6 tiles, so Init drops them, logs one error and treats
    // the visit as a first one.
    stored.HeightMap = {1, 1, 1};
    LevelModel level(stored, defs);
    level.Init(3, 2);
    EXPECT_FALSE(level.GetIsSessionFromLoad());
    EXPECT_EQ(level.HeightMap, std::vector<float>(6, 0.0f));
    EXPECT_EQ(log.Lines.size(), 1u);
    EXPECT_TRUE(log.Lines[0].isError);
}

TEST_F(LevelModelTest, InitReplacesTheGridAndItsLinks) {
    LevelModel level(FreshSession(), defs);
    level.Init(3, 1);
    level.ChangeGridPointHeight(1, 3.0f, "GridPoint");
    level.RegisterLadder(0, 1);
    level.RegisterTeleportConnection(0, 2);
    // Points into the grid of this Init. It is not used after the next Init, where the test asks
    // the model again.
    auto* grid = level.GetAStarGrid();
    using Link = Pathfinding::AStarGrid::Link;
    // A ladder is stored in both directions, a teleport only from its start to its target.
    EXPECT_EQ(grid->GetLadderConnections(), (std::vector<Link>{{0, 1}, {1, 0}}));
    EXPECT_EQ(grid->GetTeleportConnections(), (std::vector<Link>{{0, 2}}));
    EXPECT_TRUE(level.GetNode(0, 0)->GetIsTeleport());

    level.Init(3, 1);
    EXPECT_TRUE(level.GetAStarGrid()->GetLadderConnections().empty());
    EXPECT_FALSE(level.GetNode(0, 0)->GetIsTeleport());
}

// ---------------------------------------------------------------------------------------
// The record registry

TEST_F(LevelModelTest, FirstRegistrationListsAndCachesTheRecord) {
    LevelModel level(FreshSession(), defs);
    auto door = std::make_shared<ContentDoor>("door_a");
    // The caller must go on with the returned record and not its own; here both are the same
    // because the UID is new.
    auto [record, isNew] = level.RegisterContent(door);
    EXPECT_EQ(record, door);
    EXPECT_TRUE(isNew);
    ASSERT_EQ(level.ContentDoors.size(), 1u);
    EXPECT_EQ(level.ContentDoors[0], door);
    EXPECT_EQ(level.CachedContents.at("door_a"), door);
    EXPECT_TRUE(level.ContentTiles.empty());
}

TEST_F(LevelModelTest, SecondObjectWithTheSameUidSharesTheFirstRecord) {
    LevelModel level(FreshSession(), defs);
    auto first = std::make_shared<ContentTriggerLever>("lever");
    auto second = std::make_shared<ContentTriggerLever>("lever");
    level.RegisterContent(first);
    // The second lever's own record is discarded, so both scene objects read and change one shared
    // state.
    auto [record, isNew] = level.RegisterContent(second);
    EXPECT_EQ(record, first);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(level.ContentTriggerLevers.size(), 1u);
}

TEST_F(LevelModelTest, BlankUidRunsUnregistered) {
    LevelModel level(FreshSession(), defs);
    // A UID of only white space counts as blank too. The object gets its own record back as new
    // and can run, but nothing lists it, so its state is not exported.
    for (const char* uid : {"", "  \t"}) {
        auto sign = std::make_shared<ContentSign>(uid);
        auto [record, isNew] = level.RegisterContent(sign);
        EXPECT_EQ(record, sign);
        EXPECT_TRUE(isNew);
        EXPECT_EQ(log.Count(std::string("DEBUG - Wrong UID on LevelComponent !!! UID: ") + uid, false), 1);
    }
    EXPECT_TRUE(level.ContentSigns.empty());
    EXPECT_TRUE(level.CachedContents.empty());
    EXPECT_TRUE(level.Export()->ContentSigns.empty());
}

TEST_F(LevelModelTest, EveryRecordKindGoesToItsOwnList) {
    LevelModel level(FreshSession(), defs);
    int n = 0;
// The macro runs once per entry of the list macro, and `n` gives each record a UID of its own.
#define REGISTER_ONE(list, type) level.RegisterContent(std::make_shared<type>("uid_" + std::to_string(n++)));
    STRATA_LEVEL_CONTENT_LISTS(REGISTER_ONE)
#undef REGISTER_ONE
    EXPECT_EQ(level.CachedContents.size(), 25u);
    auto exported = level.Export();
    int index = 0;
// Walks the list macro in the same order as the registration, so `index` meets each UID again. The
// export has to hold the very same record object, not a copy. A kind added to the list macro also
// changes the expected total of 25 above.
#define CHECK_ONE(list, type)                                                         \
    ASSERT_EQ(level.list.size(), 1u) << #list;                                        \
    EXPECT_EQ(*level.list[0]->UID, "uid_" + std::to_string(index++)) << #list;        \
    ASSERT_EQ(exported->list.size(), 1u) << #list;                                    \
    EXPECT_EQ(exported->list[0], level.list[0]) << #list;
    STRATA_LEVEL_CONTENT_LISTS(CHECK_ONE)
#undef CHECK_ONE
}

TEST_F(LevelModelTest, StoredRecordReplacesTheScenesDefault) {
    LevelSession stored = FreshSession();
    auto saved = std::make_shared<ContentDoor>("door_a");
    saved->IsOpened = true;
    stored.ContentDoors.push_back(saved);
    LevelModel level(stored, defs);

    auto fromScene = std::make_shared<ContentDoor>("door_a");
    auto [record, isNew] = level.RegisterContent(fromScene);
    // The saved door wins, so the door stays open although the scene's own record says closed.
    EXPECT_EQ(record, saved);
    EXPECT_FALSE(isNew);
    EXPECT_TRUE(std::static_pointer_cast<ContentDoor>(record)->IsOpened);
}

TEST_F(LevelModelTest, ReenteringGivesEveryObjectTheStateItHadWhenLeft) {
    LevelModel level(FreshSession(), defs);
    level.Init(2, 2);
    auto npc = std::make_shared<ContentNPC>("npc");
    level.RegisterContent(npc);
    // Changed through the pointer that was registered. The model shares this object, so it needs
    // no notice.
    npc->StatesIndex = 3;

    // Init rebuilds grid and heights but keeps the registry; otherwise the NPC below would count
    // as new and start from its defaults.
    level.Init(2, 2);  // the scene loads again with its defaults
    auto [record, isNew] = level.RegisterContent(std::make_shared<ContentNPC>("npc"));
    EXPECT_FALSE(isNew);
    EXPECT_EQ(std::static_pointer_cast<ContentNPC>(record)->StatesIndex, 3);
}

TEST_F(LevelModelTest, MalformedStoredRecordsKeepTheFirstOfAUid) {
    LevelSession stored = FreshSession();
    auto first = Tile("t", true);
    // A good record, a repeated UID, a null and a blank UID. The last three are left out of list
    // and cache, and the repeated tile must not add a second dig.
    stored.ContentTiles = {first, Tile("t", true), nullptr, Tile("", true)};
    LevelModel level(stored, defs);
    EXPECT_EQ(level.ContentTiles, (std::vector<std::shared_ptr<ContentTile>>{first}));
    EXPECT_EQ(level.CachedContents.size(), 1u);
    EXPECT_EQ(level.GetTilesDigCount(), 1);
    EXPECT_EQ(log.Lines.size(), 2u);
}

// ---------------------------------------------------------------------------------------
// Counters and loot

struct CountCase {
    const char* name;
    bool removed;
    bool permanent;
    // A dug tile can count as a chest for three separate reasons: its own chest id, a loot area
    // listed in ChestLootAreas, or a loot material listed in ChestMaterials. The reasons add up.
    int lootAreaId;
    std::vector<Definition::MaterialPair> lootMaterials;
    // Tells loot materials left unset from a list that is set; the test assigns the field only
    // when this is true.
    bool hasLootMaterials;
    int chestId;
    int dug;
    int permanentDug;
    int chests;
};

// GoogleTest finds this by the argument's type and prints the case name in failure messages in
// place of raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class LevelCounterTest : public testing::TestWithParam<CountCase> {};

TEST_P(LevelCounterTest, StoredTilesAreRecountedAtLoad) {
    const CountCase& c = GetParam();
    FakeLevelDefinitions defs;
    defs.ChestLootAreas = {7};
    defs.ChestMaterials = {600};
    LevelSession stored;
    stored.LevelName = "cave";
    auto tile = Tile("tile", c.removed);
    tile->IsPermanent = c.permanent;
    tile->LootAreaId = c.lootAreaId;
    tile->ChestId = c.chestId;
    if (c.hasLootMaterials) tile->LootMaterials = c.lootMaterials;
    // The second tile is not dug, so a count that took in all tiles would be off by one.
    stored.ContentTiles = {tile, Tile("other", false)};
    LevelModel level(stored, defs);
    EXPECT_EQ(level.GetTilesDigCount(), c.dug);
    EXPECT_EQ(level.GetTilesPermanentDigCount(), c.permanentDug);
    EXPECT_EQ(level.GetChestsDigCount(), c.chests);
}

// NotDug has each chest source and still gives 0, because only removed tiles count. Chest id 5
// plus area 7 gives 2, and material 600 on top gives 3. Area 8 and material 3 are in neither chest
// list and add nothing.
INSTANTIATE_TEST_SUITE_P(
    Tiles, LevelCounterTest,
    testing::Values(CountCase{"NotDug", false, true, 7, {{600, 1}}, true, 5, 0, 0, 0},
                    CountCase{"DugPlain", true, false, 0, {}, false, 0, 1, 0, 0},
                    CountCase{"PermanentChestIdAndChestArea", true, true, 7, {}, false, 5, 1, 1, 2},
                    CountCase{"AllThreeChestSources", true, false, 7, {{3, 2}, {600, 1}}, true, 1, 1, 0, 3},
                    CountCase{"AreaWithoutChest", true, false, 8, {{3, 2}}, true, 0, 1, 0, 0}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(LevelModelTest, LootAddsUpPerMaterial) {
    LevelModel level(FreshSession(), defs);
    EXPECT_EQ(level.GetLootMaterialAmount(100), 0.0);
    level.AddToLootedMaterials(100, 3);
    level.AddToLootedMaterials(3, 10);
    // Added to the existing entry for 100 and not appended, which keeps two entries in the order
    // of first loot.
    level.AddToLootedMaterials(100, 4);
    EXPECT_EQ(level.GetLootMaterialAmount(100), 7.0);
    ASSERT_EQ(level.LootedMaterials.size(), 2u);
    EXPECT_EQ(level.LootedMaterials[0].Id, 100);
    EXPECT_EQ(level.LootedMaterials[1].Id, 3);
}

// ---------------------------------------------------------------------------------------
// Heights

TEST_F(LevelModelTest, HeightOutsideTheMapIsRefusedWithALogLine) {
    LevelModel level(FreshSession(), defs);
    level.Init(2, 2);
    // A map of 2 by 2 has ids 0 to 3, so these are the nearest ids outside it on both sides.
    for (int id : {-1, 4}) {
        level.ChangeGridPointHeight(id, 9.0f, "Called from command");
        EXPECT_EQ(log.Count("Your LevelComponent 'Called from command' has invalid TileId: " + std::to_string(id) +
                                "! Is out of playable area?!",
                            false),
                  1);
    }
    EXPECT_EQ(level.HeightMap, std::vector<float>(4, 0.0f));
    // Tile 3 is (1, 1) here. A valid change writes the height to both the map and the node, which
    // have to agree for path queries.
    level.ChangeGridPointHeight(3, 1.5f, "Called from command");
    EXPECT_FLOAT_EQ(level.GetHeightByTileId(3), 1.5f);
    EXPECT_FLOAT_EQ(level.GetNode(1, 1)->GetZ(), 1.5f);
    // Reading outside the map gives 0 and does not fail, so a caller cannot tell it from flat
    // ground.
    EXPECT_EQ(level.GetHeightByTileId(-1), 0.0f);
    EXPECT_EQ(level.GetHeightByTileId(4), 0.0f);
}

// ---------------------------------------------------------------------------------------
// Path queries

class FakeHub : public Model::Levels::ILevelPathHub {
public:
    explicit FakeHub(LevelModel& level) : _level(level) {}
    // Copies Walkable into the grid only while Stale is set, but counts each request. A test can
    // thus tell whether the model asked from whether anything was rebuilt.
    void UpdateWalkableData() override {
        ++Calls;
        if (!Stale) return;
        _level.GetAStarGrid()->UpdateWalkableData(Walkable);
        Stale = false;
    }
    // One flag per tile in id order, so index 7 on a grid 4 wide is (3, 1).
    std::vector<bool> Walkable;
    // Starts true so that the first path query fills the grid. A test that changes Walkable later
    // must set it again for the change to arrive.
    bool Stale = true;
    int Calls = 0;

private:
    LevelModel& _level;
};

class LevelPathTest : public LevelModelTest {
protected:
    // Declared before the hub, which keeps a reference to it: members are built in this order and
    // destroyed in reverse.
    LevelModel level{FreshSession(), defs};
    FakeHub hub{level};

    void SetUp() override {
        // The hub writes into the grid, which does not exist before Init.
        level.Init(4, 3);
        level.SetLevelHub(&hub);
        // Row y=1 blocked except (3,1).
        hub.Walkable = {true, true, true, true, false, false, false, true, true, true, true, true};
    }
};

TEST_F(LevelPathTest, RefreshesTheWalkableFlagsBeforeSearching) {
    auto path = level.FindPath(0, 0, 0, 2, 1.0f, false);
    EXPECT_EQ(hub.Calls, 1);
    ASSERT_TRUE(path.has_value());
    // Three steps right to (3, 0), two up through the gap at (3, 1) and three left make 8. The
    // start tile is not part of the path, the target is.
    EXPECT_EQ(path->size(), 8u);
    EXPECT_EQ(path->back(), level.GetNode(0, 2));
    // The grid picture, top row first: the route drawn over walkable and blocked tiles.
    EXPECT_EQ(log.Count("▒▒▒▒\n███▒\n░▒▒▒\n", false), 1);
    // Fresh flags are not rebuilt, but asked for every time.
    hub.Walkable[7] = false;
    // The gap was closed only in the hub's list. Stale is already false, so the grid still has the
    // gap open and the path is found.
    EXPECT_TRUE(level.FindPath(0, 0, 0, 2, 1.0f, false).has_value());
    EXPECT_EQ(hub.Calls, 2);
}

TEST_F(LevelPathTest, UnwalkableTargetIsRefusedUnlessNearByIsAllowed) {
    hub.Walkable[9] = false;  // (1,2)
    EXPECT_FALSE(level.FindPath(2, 2, 1, 2, 1.0f, false).has_value());
    // Tile (1, 2) cannot be entered, so the path stops at its neighbour (2, 2).
    auto near = level.FindPath(3, 2, 1, 2, 1.0f, true);
    ASSERT_TRUE(near.has_value());
    EXPECT_EQ(near->back(), level.GetNode(2, 2));
    // The walker already stands beside the target, so the result is an empty path and not a
    // refusal.
    auto beside = level.FindPath(2, 2, 1, 2, 1.0f, true);
    ASSERT_TRUE(beside.has_value());
    EXPECT_TRUE(beside->empty());
}

TEST_F(LevelPathTest, InvalidTargetAndBarriersAreRefusedWithALogLine) {
    // Allowing a nearby tile does not help here: (4, 0) lies outside a grid 4 wide, so there is no
    // target to be near.
    EXPECT_FALSE(level.FindPath(0, 0, 4, 0, 1.0f, true).has_value());
    EXPECT_EQ(log.Count("DEBUG - Cant go there (invalid target)", false), 1);
    // This still reaches the grid because the refused call above returned before asking the hub,
    // which left Stale set. If the target were checked after the refresh, the gap would stay open
    // in the next query.
    hub.Walkable[7] = false;  // close the gap
    EXPECT_FALSE(level.FindPath(0, 0, 0, 2, 1.0f, false).has_value());
    EXPECT_EQ(log.Count("DEBUG - Cant go there (barrier in way)", false), 1);
    EXPECT_FALSE(level.FindPath(-1, 0, 0, 0, 1.0f, false).has_value());
    EXPECT_EQ(log.Count("DEBUG - Cant go there (invalid start)", false), 1);
}

TEST_F(LevelPathTest, HeightLimitComesFromTheCaller) {
    hub.Walkable.assign(12, true);
    level.ChangeGridPointHeight(1, 0.5f, "GridPoint");
    // One step onto the neighbour. Its rise of 0.5 is within the limit of 1.0, while the limit of
    // 0.15 below rules it out.
    EXPECT_EQ(level.FindPath(0, 0, 1, 0, 1.0f, false)->size(), 1u);
    // Every way onto the raised tile is a step of 0.5.
    EXPECT_FALSE(level.FindPath(0, 0, 1, 0, 0.15f, false).has_value());
}

// ---------------------------------------------------------------------------------------
// Export and re-import

TEST_F(LevelModelTest, ExportSharesRecordsAndCopiesTheRest) {
    LevelModel level(FreshSession(), defs);
    level.Init(2, 1);
    level.ChangeGridPointHeight(1, 2.0f, "GridPoint");
    level.AddToLootedMaterials(100, 5);
    auto tile = Tile("tile_a", false);
    level.RegisterContent(tile);

    auto exported = level.Export();
    EXPECT_EQ(exported->LevelName, "cave_1");
    EXPECT_EQ(exported->LevelWidth, 2);
    EXPECT_EQ(exported->LevelHeight, 1);
    EXPECT_EQ(exported->HeightMap, (std::vector<float>{0.0f, 2.0f}));
    ASSERT_EQ(exported->ContentTiles.size(), 1u);
    EXPECT_EQ(exported->ContentTiles[0], tile);

    // A later change of a record is what the export holds; the lists and heights are its own.
    tile->IsRemoved = true;
    EXPECT_TRUE(exported->ContentTiles[0]->IsRemoved);
    // Changes to the model after the export, which would show in the exported heights and tile
    // list if these were shared.
    level.ChangeGridPointHeight(0, 7.0f, "GridPoint");
    level.RegisterContent(Tile("tile_b", false));
    EXPECT_EQ(exported->HeightMap[0], 0.0f);
    EXPECT_EQ(exported->ContentTiles.size(), 1u);

    // Re-import: same records, recounted counters, the stored heights.
    LevelModel again(*exported, defs);
    EXPECT_EQ(again.GetLevelName(), "cave_1");
    // The tile was marked as removed after the export, and the shared record carries that into the
    // new model, which counts it while loading.
    EXPECT_EQ(again.GetTilesDigCount(), 1);
    EXPECT_EQ(again.GetLootMaterialAmount(100), 5.0);
    EXPECT_TRUE(again.GetIsSessionFromLoad());
    // The export holds a width of 2, but the size counts only once the scene gives it through
    // Init.
    EXPECT_EQ(again.GetLevelWidth(), 0);
    EXPECT_EQ(again.RegisterContent(Tile("tile_a", false)).first, tile);
    // 2 * 1 tiles match the two stored heights, so they are kept. Any other size would replace
    // them with zeros.
    again.Init(2, 1);
    EXPECT_FLOAT_EQ(again.GetNode(1, 0)->GetZ(), 2.0f);
}

}  // namespace
