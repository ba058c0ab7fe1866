// The level hub on a 5×5 level built in code: the walkable map, the dirty flag, the signals,
// entrances and height changes.
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "engine/Time.h"
#include "level/components/LevelEntranceBehaviour.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "tests/level/LevelTestSupport.h"

namespace LevelTest {
namespace {

using Game::Level::LevelManager;
using Game::Level::Components::LevelEntranceBehaviour;
using Game::Level::Components::LevelGridPointBehaviour;
using Game::Level::Components::LevelPlayerBehaviour;

using LevelManagerTest = LevelFixture;

// Each probe counts how often it is asked whether it can be walked on. A first probe that blocks
// settles the tile, so the second one's count stays at 0.
TEST_F(LevelManagerTest, ATileIsBlockedWhenAnyComponentOnItBlocksAndLaterOnesAreNotAsked) {
    struct Case {
        const char* name;
        bool first, second;
        bool walkable;
        int secondAsked;
    } cases[] = {
        {"both walkable", true, true, true, 1},
        {"blocking first", false, true, false, 0},
        {"blocking second", true, false, false, 1},
        {"both blocking", false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is rebuilt for each row so that the probes of earlier rows no longer stand on
        // tile (2,3).
        Reset();
        SetUp();
        ProbeComponent* first = Probe("First", {2, 0, 3}, c.first);
        ProbeComponent* second = Probe("Second", {2, 0, 3}, c.second);
        Step();
        EXPECT_EQ(WalkableAt(2, 3), c.walkable);
        // The world z is the tile's y, so the probes at (2, 0, 3) stand on tile (2,3). Tile (3,2)
        // is the one that would be blocked if the two axes were swapped.
        EXPECT_TRUE(WalkableAt(3, 2)) << "only the components' own tile";
        EXPECT_EQ(first->Asked, 1);
        EXPECT_EQ(second->Asked, c.secondAsked);
    }
}

TEST_F(LevelManagerTest, TheRecordsTileWinsOverThePositionAndTriggerAreasNeverCount) {
    auto tile = std::make_shared<ContentTile>(std::nullopt);
    ProbeComponent* withRecord = Probe("Tile", {3, 0, 4}, false, tile);
    // Both areas answer that they block, so a free tile (1,1) shows that the kind of record
    // decides and not the answer.
    Probe("Area", {1, 0, 1}, false, std::make_shared<ContentTriggerArea>(std::nullopt));
    Probe("AreaOffGrid", {9, 0, 9}, false, std::make_shared<ContentTriggerArea>(std::nullopt));
    Step();
    // The first frame has filled the record from the position. The checks below depend on this,
    // because they move the object and expect the record to stay at (3,4).
    ASSERT_EQ(tile->TileX, 3);
    ASSERT_EQ(tile->TileY, 4);
    withRecord->transform()->SetPosition({0, 0, 0});
    // Moving the transform does not mark the map by itself here, so it is marked stale to make the
    // next query rebuild it with the object at its new position.
    hub->SetWalkableDirty(false);
    EXPECT_FALSE(WalkableAt(3, 4)) << "counted on its record's tile";
    EXPECT_TRUE(WalkableAt(0, 0));
    EXPECT_TRUE(WalkableAt(1, 1)) << "a trigger area does not block";
    for (const auto& line : recorder.Texts()) EXPECT_EQ(line.find("outside of grid"), std::string::npos) << "not even off the grid";
}

TEST_F(LevelManagerTest, AComponentOffTheGridIsLoggedOnEveryRebuildAndChangesNothing) {
    struct Case {
        const char* name;
        Engine::Vector3 position;
    } cases[] = {{"beyond the last column", {5, 0, 1}}, {"before the first row", {1, 0, -1}}, {"beyond the last row", {0, 0, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        SetUp();
        Probe("Stray", c.position, false);
        Step();
        // The frame above may already have logged the stray component, so only the lines added
        // from here on are counted.
        const int before = recorder.Count("You have level component outside of grid !!! Stray", true);
        hub->UpdateWalkableData();
        // Marking the map stale between the two updates makes the second one a rebuild too, which
        // gives two new lines: the message is repeated per rebuild and not kept to once per
        // component.
        hub->SetWalkableDirty(false);
        hub->UpdateWalkableData();
        EXPECT_EQ(recorder.Count("You have level component outside of grid !!! Stray", true) - before, 2);
        // The whole grid is checked because a stray position could land on a valid tile once
        // flattened: with x + y * 5, position (5,1) gives 10, which is tile (0,2).
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) EXPECT_TRUE(WalkableAt(x, y)) << x << "," << y;
    }
}

TEST_F(LevelManagerTest, ManyStaleMarksCostOneRebuildAndOnlyAForcedOneTellsTheListeners) {
    Probe("Block", {1, 0, 0}, false);
    Step();
    std::vector<Game::Level::Actors::ActorBase*> notices;
    hub->RegisterOnActorMoved([&](Game::Level::Actors::ActorBase* actor) { notices.push_back(actor); });
    // Brings the map up to date first, so that the count taken next is not raised by work left
    // over from the setup.
    hub->UpdateWalkableData();
    const int before = hub->WalkableRebuildCount();
    for (int i = 0; i < 5; ++i) hub->SetWalkableDirty(false);
    EXPECT_TRUE(notices.empty());
    auto& grid = *Level().GetAStarGrid();
    // This query does the one rebuild and clears the flag, so the straight path after it finds the
    // map current. With (1,0) blocked, the route from (0,0) to (2,0) has to go round through
    // another row.
    EXPECT_TRUE(hub->FindPath(*grid.GetNode(0, 0), *grid.GetNode(2, 0), 1.0f).has_value());
    EXPECT_TRUE(hub->GetStraightPath(0, 1, 3, 1, true, false).has_value());
    EXPECT_EQ(hub->WalkableRebuildCount(), before + 1);
    EXPECT_FALSE(LevelManager::IsWalkableDirty());

    // The forced mark calls the listeners at once with a null actor, as no single actor moved, but
    // leaves the map stale: the rebuild still waits for the next use.
    hub->SetWalkableDirty(true);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], nullptr);
    EXPECT_TRUE(LevelManager::IsWalkableDirty());
}

TEST_F(LevelManagerTest, SignalListenersRunInOrderAndATokenRemovesOnlyItsOwn) {
    std::vector<int> calls;
    auto first = hub->RegisterOnActorMoved([&](Game::Level::Actors::ActorBase*) { calls.push_back(1); });
    hub->RegisterOnActorMoved([&](Game::Level::Actors::ActorBase*) { calls.push_back(2); });
    // This listener does the same as the first one, so only its token can tell them apart.
    auto again = hub->RegisterOnActorMoved([&](Game::Level::Actors::ActorBase*) { calls.push_back(1); });
    hub->OnActorMoved(nullptr);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    calls.clear();
    hub->UnregisterOnActorMoved(again);
    // The token is already spent, and using it again must not remove another listener.
    hub->UnregisterOnActorMoved(again);
    hub->OnActorMoved(nullptr);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    hub->UnregisterOnActorMoved(first);
    calls.clear();
    hub->OnActorMoved(nullptr);
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

// The player and an entrance to "other" with id "A", registered in either order.
class EntranceTest : public LevelFixture {
protected:
    LevelEntranceBehaviour* MakeEntrance(const std::string& toLevel, const std::string& id, Engine::Vector3 at,
                                         std::optional<Engine::Vector3> landing = std::nullopt) {
        auto* entrance = Place<LevelEntranceBehaviour>("Entrance" + id, at);
        // Two entrances may share an id, so the UID comes from a counter; otherwise both would be
        // tied to one saved record.
        entrance->UID = "entrance-" + std::to_string(++_entrances);
        entrance->Content->EntranceToLevel = toLevel;
        entrance->Content->EntranceId = id;
        // Without a landing point the entrance only places the player and no walk is queued.
        if (landing) entrance->TargetLandingPosition = Place<LevelGridPointBehaviour>("Landing", *landing);
        return entrance;
    }
    // The player starts on (1,1), away from the entrances used in these tests, so staying there
    // means that no entrance claimed it.
    LevelPlayerBehaviour* MakePlayer() {
        auto* player = Place<LevelPlayerBehaviour>("Player", {1, 0, 1});
        player->UID = "player";
        return player;
    }

private:
    int _entrances = 0;
};

TEST_F(EntranceTest, ThePlayerArrivesOnTheEntranceWhoseLevelAndIdBothMatchInEitherOrder) {
    struct Case {
        const char* name;
        const char* lastLevel;
        const char* lastEntrance;
        bool placed;
    } cases[] = {
        {"both match", "other", "A", true},
        {"other id", "other", "B", false},
        {"other level", "third", "A", false},
        {"first visit", "", "", false},
    };
    // Both orders are run because whichever of the two registers last has to complete the
    // placement; with four cases this makes eight fresh levels.
    for (bool playerFirst : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (playerFirst ? ", player first" : ", entrance first"));
            Reset();
            SetUp();
            // The previous level and entrance are set before anything is placed, so they are known
            // in either order.
            levels->LastLevelId = c.lastLevel;
            levels->LastLevelEntranceId = c.lastEntrance;
            LevelPlayerBehaviour* player = nullptr;
            if (playerFirst) player = MakePlayer();
            MakeEntrance("other", "A", {4, 0, 2});
            if (!playerFirst) player = MakePlayer();
            Step();
            const Engine::Vector3 p = player->transform()->position();
            EXPECT_EQ(p.x, c.placed ? 4.0f : 1.0f);
            EXPECT_EQ(p.z, c.placed ? 2.0f : 1.0f);
            if (!playerFirst) {
                EXPECT_EQ(player->Content->TileX, c.placed ? 4 : 1) << "the record ends where it stands";
            }
            EXPECT_EQ(actors.Focus.size(), c.placed ? 2u : 1u) << "its own focus, then the entrance's";
            EXPECT_TRUE(actors.Walks.empty()) << "no landing point";
        }
    }
}

TEST_F(EntranceTest, ALandingPointOnAnotherTileQueuesOneWalkPerPlacementAndNeverSwitchesLevel) {
    levels->LastLevelId = "other";
    levels->LastLevelEntranceId = "A";
    MakePlayer();
    // Both entrances match, but only this one has its landing point on another tile, (3,2) against
    // its own (4,2), so every walk in this test comes from it.
    MakeEntrance("other", "A", {4, 0, 2}, Engine::Vector3{3, 0, 2});
    MakeEntrance("other", "A", {0, 0, 4}, Engine::Vector3{0, 0, 4});
    Step();
    // The first entrance places and walks; the second matching one places again (its landing
    // point is its own tile, so no walk) and the first is visited again.
    ASSERT_EQ(actors.Walks.size(), 2u);
    EXPECT_EQ(actors.Walks[0].x, 3);
    EXPECT_EQ(actors.Walks[0].y, 2);
    EXPECT_EQ(actors.Walks[0].turnDelay, 1.0f);
    // The player is put on an entrance tile that leads to "other", and this arrival must not count
    // as using the entrance.
    EXPECT_EQ(levels->CurrentLevelName, "fixture");
    // An entrance is found by its own tile; its landing tile (3,2) yields nothing.
    EXPECT_EQ(hub->GetEntrance(4, 2)->EntranceId, "A");
    EXPECT_EQ(hub->GetEntrance(3, 2), nullptr);
}

TEST_F(LevelManagerTest, AHeightChangeMovesTheComponentsOnTheTileOnceWithTheFirstHeightListed) {
    class Actor : public Game::Level::Actors::ActorBase {};
    auto* actor = Place<Actor>("Actor", {2, 0, 2});
    ProbeComponent* other = Probe("Other", {1, 0, 2}, true);
    Step();
    int announced = 0;
    // Announcements for other actors, or with null, add nothing to the count.
    hub->RegisterOnActorMoved([&](Game::Level::Actors::ActorBase* a) { announced += a == actor ? 1 : 0; });
    // Tile ids are x + y * Size, so the actor's tile (2,2) is 2 + 2 * 5 = 12. The other probe
    // stands on (1,2), id 11, which is not listed.
    const int id = 2 + 2 * Size;
    // Tile 12 is listed twice, with heights 3 and 5. The first one applies and the repeat neither
    // moves nor announces the actor again; tile 7 has nothing on it.
    hub->OnTileHeightChanged({id, 7, id}, {3.0f, 9.0f, 5.0f});
    EXPECT_EQ(announced, 1);
    // Thirty frames are 1 s of the 2 s move, so a linear rise to 3 is near 1.5. The 35 frames
    // after that pass the end at 60 frames with some to spare.
    Step(30);
    const float halfway = actor->transform()->position().y;
    EXPECT_GT(halfway, 1.0f);
    EXPECT_LT(halfway, 2.0f) << "linear over 2 s";
    Step(35);
    EXPECT_FLOAT_EQ(actor->transform()->position().y, 3.0f);
    EXPECT_FLOAT_EQ(other->transform()->position().y, 0.0f) << "not on a listed tile";
    const auto errors = recorder.Errors();
    // The message is only evaluated when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace LevelTest
