// The core components on the 5×5 level: tile digits and dig stages, the energy override,
// ladders, teleports, doors, blockers and the player's trail.
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/render/Renderer.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelRoomBehaviour.h"
#include "level/components/LevelLadderBehaviour.h"
#include "level/components/LevelTeleportBehaviour.h"
#include "level/components/LevelTileBlockerBehaviour.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/components/LevelTileBehaviour.h"
#include "level/core/LevelHelper.h"
#include "tests/level/LevelTestSupport.h"

namespace LevelTest {
namespace {

using Game::Level::LevelHelper;
using namespace Game::Level::Components;

// Places real level components, sets their fields, and lets frames pass so that they start,
// register with the hub and act on the grid. The tests then call the components or the hub
// directly and check the objects, the records and the walkable tiles. Fields that matter at the
// start, such as UIDs, prefabs and record flags, must be set between Place and the first Step. The
// energy capacity source outlives a single helper, so a test that sets it also clears it. Thirty
// frames make one second, which the timed tests count on.
class ComponentsTest : public LevelFixture {
protected:
    // The record in Content exists as soon as the tile is placed, so its flags can be set before
    // the first frame. The text prefab is what SetEnergyOverride needs to show digits.
    LevelTileBehaviour* Tile(const std::string& uid, Engine::Vector3 at, bool permanent = false) {
        auto* tile = Place<LevelTileBehaviour>(uid, at);
        tile->UID = uid;
        tile->Content->IsPermanent = permanent;
        tile->TileTextHandlerPrefab = Engine::TemplateRef{"DynamicPrefabs/Tiles/TileEnergyText"};
        return tile;
    }
    // The UID has to be there before the first Step, because the record is registered under it
    // when the component starts.
    LevelPlayerBehaviour* Player(Engine::Vector3 at) {
        auto* player = Place<LevelPlayerBehaviour>("Player", at);
        player->UID = "player";
        return player;
    }
};

TEST_F(ComponentsTest, TileDigitsGrowAsThePlayerComesCloserAndOnlyThePlayerRescalesThem) {
    LevelPlayerBehaviour* player = Player({0, 0, 0});
    class Npc : public Game::Level::Actors::ActorBase {};
    auto* npc = Place<Npc>("Npc", {4, 0, 4});
    LevelTileBehaviour* tile = Tile("tile", {4, 0, 0});
    Step();
    tile->SetEnergyOverride(5);
    TileTextHandler* digits = tile->GetTileTextHandler();
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->CurrentNumber, "5");

    // The scale falls in a straight line from 2 on the tile to 0 at a distance of 3: at 0.75 it is
    // 2 - 0.75 / 1.5 = 1.5. Beyond 3 it stays at 0 instead of going negative. The last row comes
    // after two hidden ones to show that the digits return, and its 1.5 is what the check after
    // the loop expects.
    struct Case {
        float distance;
        bool shown;
        float scale;
    } cases[] = {{0.0f, true, 2.0f}, {1.5f, true, 1.0f}, {3.0f, false, 0.0f}, {4.0f, false, 0.0f}, {0.75f, true, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        player->transform()->SetPosition({4.0f - c.distance, 0, 0});
        hub->OnActorMoved(player);
        EXPECT_EQ(digits->gameObject()->activeSelf(), c.shown);
        EXPECT_FLOAT_EQ(digits->TextScale, c.scale);
    }
    // The other actor now stands right on the tile, so if it were taken for the player the scale
    // would jump to 2.
    npc->transform()->SetPosition({4, 0, 0});
    hub->OnActorMoved(npc);
    hub->OnActorMoved(nullptr);
    EXPECT_FLOAT_EQ(digits->TextScale, 1.5f) << "other actors and the null notice change nothing";

    // A cost of zero removes the handler, so the digits pointer taken above must not be used after
    // this line.
    tile->SetEnergyOverride(0);
    EXPECT_EQ(tile->GetTileTextHandler(), nullptr) << "no digits for a tile that costs nothing";
    EXPECT_EQ(tile->GetEnergy(), 0);
}

TEST_F(ComponentsTest, TheEnergyOverrideSpreadsOneAndAHalfCapacitiesOverTheTilesPermanentOnesKeepTheirs) {
    // Capacity times 1.5 is divided by the tiles and rounded down: 150 / 7 gives 21, and 15 / 40
    // gives 0. Without tiles the answer is 0 and nothing is divided.
    struct Case {
        const char* name;
        int capacity;
        int tiles;
        int perTile;
    } cases[] = {{"100 over 7", 100, 7, 21}, {"10 over 40", 10, 40, 0}, {"no tiles", 100, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelHelper::TileEnergyFor(c.capacity, c.tiles), c.perTile);
    }

    int reads = 0;
    // The source captures a local counter by reference, so it has to be cleared before this test
    // returns.
    LevelHelper::SetEnergyCapacitySource([&] {
        ++reads;
        return 100;
    });
    std::vector<LevelTileBehaviour*> tiles;
    // Seven tiles fill row 0 and the first two places of row 1. The last is permanent yet still
    // counts in the division: 150 / 7 is 21, while six tiles would give 25.
    for (int i = 0; i < 7; ++i) tiles.push_back(Tile("t" + std::to_string(i), {float(i % 5), 0, float(i / 5)}, i == 6));
    Engine::GameObject* root = Engine::GameObject::Create("Level");
    // The root stays inactive until the helper has its size, its flag and the Grid child, so that
    // it does not start half set up.
    root->SetActive(false);
    auto* helper = root->AddComponent<LevelHelper>();
    helper->LevelWidth = Size;
    helper->LevelHeight = Size;
    helper->TileEnergyAutomaticCalculated = true;
    Engine::GameObject::Create("Grid", root->transform());
    root->scene()->SetLoaded(true);
    root->SetActive(true);
    Step(2);
    // Cleared before the ASSERT in the loop below, which could leave the test early with the
    // source still pointing at the dead counter.
    LevelHelper::SetEnergyCapacitySource(nullptr);
    EXPECT_TRUE(helper->IsInit());
    EXPECT_EQ(reads, 7) << "read again for every tile";
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(tiles[i]->GetEnergy(), 21);
        ASSERT_NE(tiles[i]->GetTileTextHandler(), nullptr);
        EXPECT_EQ(tiles[i]->GetTileTextHandler()->CurrentNumber, "21");
    }
    EXPECT_EQ(tiles[6]->GetEnergy(), 0) << "a permanent tile keeps the energy table's (none here)";
    EXPECT_TRUE(Level().GetIsSessionFromLoad());
}

TEST_F(ComponentsTest, AFewTilesWithASmallCapacityCostNothingAndShowNoDigits) {
    LevelHelper::SetEnergyCapacitySource([] { return 10; });
    std::vector<LevelTileBehaviour*> tiles;
    for (int i = 0; i < 25; ++i) tiles.push_back(Tile("t" + std::to_string(i), {float(i % 5), 0, float(i / 5)}));
    // The tiles start first and then get a cost of 3, so the zero and the missing digits at the
    // end must be the helper's work and not just the initial state.
    Step();
    for (auto* tile : tiles) tile->SetEnergyOverride(3);
    Engine::GameObject* root = Engine::GameObject::Create("Level");
    root->SetActive(false);
    auto* helper = root->AddComponent<LevelHelper>();
    helper->LevelWidth = Size;
    helper->LevelHeight = Size;
    // The share is 10 * 1.5 / 25 = 0.6, which rounds down to 0. That is still a result to apply,
    // and it overwrites the 3.
    helper->TileEnergyAutomaticCalculated = true;
    Engine::GameObject::Create("Grid", root->transform());
    root->scene()->SetLoaded(true);
    root->SetActive(true);
    Step(2);
    LevelHelper::SetEnergyCapacitySource(nullptr);
    for (auto* tile : tiles) {
        EXPECT_EQ(tile->GetEnergy(), 0);
        EXPECT_EQ(tile->GetTileTextHandler(), nullptr);
    }
}

TEST_F(ComponentsTest, ANormalTileShrinksWhileDugAndGoesAtTheEndAnnouncedOnce) {
    LevelTileBehaviour* tile = Tile("tile", {2, 0, 2});
    tile->ParticleTileDigPrefab = Engine::TemplateRef{"DynamicPrefabs/Others/LevelTileDigDust"};
    Step();
    const std::size_t registered = hub->GetLevelComponents().size();
    int destroyed = 0;
    // The callback counts this tile only, so the count of 1 below means one notice for the whole
    // dig.
    hub->RegisterOnTileDestroyed([&](LevelTileBehaviour* t) { destroyed += t == tile ? 1 : 0; });
    EXPECT_FALSE(tile->IsWalkable());
    // No dig command runs here, so the test marks the record itself; SetDiggingProgress is only
    // given the progress to show.
    tile->Content->IsRemoved = true;  // the dig command's part
    tile->SetDiggingProgress(0.0f, true);
    EXPECT_TRUE(tile->GetIsDestroying());
    EXPECT_FLOAT_EQ(tile->transform()->localScale().x, 1.0f) << "the first call only starts the dig";
    bool dust = false;
    // The dust is looked for among the scene's roots. As a child of the tile it would shrink and
    // vanish along with it.
    for (auto* root : tile->gameObject()->scene()->GetRootGameObjects()) dust = dust || root->name() == "LevelTileDigDust";
    EXPECT_TRUE(dust) << "its dust, at the tile and not under it";
    // The scale is 1 minus the progress, so 0.25 leaves 0.75.
    tile->SetDiggingProgress(0.25f, true);
    EXPECT_FLOAT_EQ(tile->transform()->localScale().y, 0.75f);
    EXPECT_EQ(destroyed, 0);
    // Full progress sends the notice within the call, while leaving the hub's list is checked a
    // frame later. The tile pointer is not to be used after that Step.
    tile->SetDiggingProgress(1.0f, true);
    EXPECT_EQ(destroyed, 1);
    Step();
    EXPECT_EQ(hub->GetLevelComponents().size(), registered - 1) << "unregistered once destroyed";
    EXPECT_TRUE(WalkableAt(2, 2));
}

TEST_F(ComponentsTest, LaddersLinkTheTileBehindThemAndTeleportsLinkOneWay) {
    // The yaw is rounded to a quarter turn, and the linked tile lies opposite to the facing: yaw 0
    // looks along +y of the grid, so (2, 2) links (2, 1). Exact halves go to the lower quarter:
    // 135 / 90 = 1.5 counts as 1, not 2. 350 rounds up to a full turn and wraps to the row for 0.
    struct Case {
        float yaw;
        int x, y;
    } cases[] = {{0, 2, 1}, {45, 2, 1}, {90, 1, 2}, {135, 1, 2}, {180, 2, 3}, {225, 2, 3}, {270, 3, 2}, {315, 3, 2}, {350, 2, 1}};
    for (const auto& c : cases) {
        int x = 0, y = 0;
        LevelLadderBehaviour::LinkedTile(c.yaw, 2, 2, x, y);
        EXPECT_EQ(x, c.x) << c.yaw;
        EXPECT_EQ(y, c.y) << c.yaw;
    }

    Level().ChangeGridPointHeight(3 + 2 * Size, 3.0f, "point");
    auto* ladder = Place<LevelLadderBehaviour>("Ladder", {2, 0, 2});
    ladder->UID = "ladder";
    // Yaw 270 links (2, 2) with (3, 2), the tile raised to 3 above, so a path between them has to
    // use the ladder's link.
    ladder->transform()->SetEulerAngles({0, 270, 0});
    auto* teleport = Place<LevelTeleportBehaviour>("Teleport", {0, 0, 4});
    teleport->UID = "teleport";
    // The target is a bare object with no teleport of its own, which is why only the starting node
    // may be marked.
    teleport->TargetPosition = Engine::GameObject::Create("Target")->transform();
    teleport->TargetPosition->SetPosition({4, 0, 4});
    // A teleport whose target was never set must still start, and must leave its node unmarked.
    auto* idle = Place<LevelTeleportBehaviour>("NoTarget", {0, 0, 0});
    idle->UID = "no-target";
    Step();
    auto& grid = *Level().GetAStarGrid();
    auto up = hub->FindPath(*grid.GetNode(2, 2), *grid.GetNode(3, 2), 1.0f);
    ASSERT_TRUE(up.has_value()) << "the ladder climbs 3";
    auto down = hub->FindPath(*grid.GetNode(3, 2), *grid.GetNode(2, 2), 1.0f);
    EXPECT_TRUE(down.has_value()) << "and back";
    EXPECT_TRUE(grid.GetNode(0, 4)->GetIsTeleport());
    EXPECT_FALSE(grid.GetNode(4, 4)->GetIsTeleport()) << "no way back without a second teleport";
    EXPECT_FALSE(grid.GetNode(0, 0)->GetIsTeleport());
    ASSERT_NE(Level().CachedContents.count("teleport"), 0u) << "registered and saved like any record";
}

TEST_F(ComponentsTest, ADoorsEntryPointsRespectOneWayUseAndItsOpenActionsRunOnEveryOpening) {
    class Counting : public Game::Level::LevelActions::LevelActionBase {
    public:
        int runs = 0;
        void Execute() override { ++runs; }
    };
    // In each row `changes` says whether the entry flips IsOpened. One-way doors that were used
    // refuse the three Interaction calls, but InteractUse gets through. Enable and disable also do
    // nothing when the door is already in the wanted state.
    struct Case {
        const char* name;
        bool oneWay, used, opened;
        void (LevelDoorBehaviour::*entry)();
        bool changes;
    } cases[] = {
        {"toggle", false, false, false, &LevelDoorBehaviour::InteractionToggle, true},
        {"enable a closed door", false, true, false, &LevelDoorBehaviour::InteractionEnable, true},
        {"enable an open door", false, false, true, &LevelDoorBehaviour::InteractionEnable, false},
        {"disable a closed door", false, false, false, &LevelDoorBehaviour::InteractionDisable, false},
        {"disable an open door", false, true, true, &LevelDoorBehaviour::InteractionDisable, true},
        {"toggle a used one-way door", true, true, false, &LevelDoorBehaviour::InteractionToggle, false},
        {"enable a used one-way door", true, true, false, &LevelDoorBehaviour::InteractionEnable, false},
        {"disable a used one-way door", true, true, true, &LevelDoorBehaviour::InteractionDisable, false},
        {"the character uses a used one-way door", true, true, false, &LevelDoorBehaviour::InteractUse, true},
        {"an unused one-way door", true, false, false, &LevelDoorBehaviour::InteractionToggle, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new level: a record still registered as "door" would be adopted at the
        // start and hide the flags set below.
        Reset();
        SetUp();
        auto* door = Place<LevelDoorBehaviour>("Door", {1, 0, 1});
        door->UID = "door";
        door->Content->IsOneWay = c.oneWay;
        door->Content->IsUsedAtLeastOnce = c.used;
        door->Content->IsOpened = c.opened;
        auto* action = Engine::GameObject::Create("Action")->AddComponent<Counting>();
        // The empty handle comes first on purpose: opening has to skip it and still run the action
        // behind it.
        door->OnOpenActions = {Engine::Handle<Game::Level::LevelActions::LevelActionBase>(), action};
        Step();
        (door->*c.entry)();
        EXPECT_EQ(door->Content->IsOpened, c.changes ? !c.opened : c.opened);
        EXPECT_EQ(door->IsWalkable(), door->Content->IsOpened);
        // Only a row that changes a closed door is an opening. The used open door that gets
        // disabled changes too, but must run nothing.
        EXPECT_EQ(action->runs, c.changes && !c.opened ? 1 : 0) << "opening runs the actions, closing none";
        // The delay is set only by a real change, so a refused or needless call leaves it at 0.
        EXPECT_EQ(door->AnimationDelay, c.changes ? 1.0f : 0.0f);
        if (c.changes) {
            EXPECT_TRUE(door->Content->IsUsedAtLeastOnce);
        }
    }
}

TEST_F(ComponentsTest, ADoorWithOnlyOneClipPlaysItBackwardsForTheOtherWay) {
    // The clip's name is the movement it was made for. Opening with only "Close" plays it at -1,
    // as does closing with only "Open"; the last row is the matching pair and runs forwards.
    struct Case {
        const char* clip;
        bool opened;
        float speed;
    } cases[] = {{"Close", false, -1.0f}, {"Open", true, -1.0f}, {"Open", false, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + (c.opened ? ", closing" : ", opening"));
        Reset();
        SetUp();
        auto* door = Place<LevelDoorBehaviour>("Door", {1, 0, 1});
        door->UID = "door";
        door->Content->IsOpened = c.opened;
        auto* animation = door->gameObject()->AddComponent<Engine::Animation>();
        animation->clips.push_back({c.clip, 1.0f, false, {}});
        Step();
        door->InteractUse();
        // A change sets AnimationDelay to 1, which is 30 frames; one more frame gets past it, so
        // the clip is checked as it plays.
        Step(31);
        ASSERT_TRUE(animation->IsPlaying(c.clip));
        EXPECT_EQ(animation->State(c.clip)->speed, c.speed);
    }
}

TEST_F(ComponentsTest, AHiddenRoomHidesAfterItsFirstFrameAndItsComponentsStillCount) {
    auto* room = Place<LevelRoomBehaviour>("Cellar", {0, 0, 0});
    room->UID = "cellar";
    room->Content->IsVisible = false;
    // The crate is a child of the room, so hiding the room switches it off as well. It must have
    // started before that, or it would not be registered and (2, 1) would count as walkable.
    Engine::GameObject* crate = Engine::GameObject::Create("Crate", room->transform());
    crate->transform()->SetPosition({2, 0, 1});
    auto* blocking = crate->AddComponent<ProbeComponent>();
    blocking->UID = "crate";
    blocking->Walkable = false;
    Step();
    EXPECT_TRUE(room->gameObject()->activeSelf()) << "visible while the components under it start";
    Step();
    EXPECT_FALSE(room->gameObject()->activeSelf());
    EXPECT_FALSE(WalkableAt(2, 1)) << "still registered, still blocking";
    // Changing the record alone does not show the room; RefreshVisibility applies the flag to the
    // object.
    room->Content->IsVisible = true;
    room->RefreshVisibility();
    EXPECT_TRUE(room->gameObject()->activeSelf());
}

TEST_F(ComponentsTest, AHeightChangeShowsFourDustsDuringTheMoveAndOneAtTheEndOrNoneWhenInactive) {
    // Dust objects are counted by name among the roots of the active scene, and a missing scene
    // counts as none.
    auto count = [&](const std::string& name) {
        int n = 0;
        for (auto* root : Engine::SceneManager::GetActiveScene() ? Engine::Scene::Active()->GetRootGameObjects()
                                                                  : std::vector<Engine::GameObject*>{})
            n += root->name() == name ? 1 : 0;
        return n;
    };
    ProbeComponent* moving = Probe("Moving", {2, 0, 2}, true);
    ProbeComponent* resting = Probe("Resting", {1, 0, 1}, true);
    Step();
    // The object is switched off only after its first frame, so it is a started component that
    // happens to be inactive.
    resting->gameObject()->SetActive(false);
    resting->AnimateToNewHeight(2.0f);
    EXPECT_FLOAT_EQ(resting->transform()->position().y, 2.0f) << "inactive: at once";
    // A frame passes before counting, so dust that was asked for by mistake would have had time to
    // appear.
    Step();
    EXPECT_EQ(count("LevelMovingDust"), 0);
    moving->AnimateToNewHeight(3.0f);
    Step();
    EXPECT_EQ(count("LevelMovingDust"), 4);
    // Two seconds are enough for the move to end and its four dusts to go. The single finishing
    // dust counted below also shows that the inactive object made none.
    Step(60);
    EXPECT_FLOAT_EQ(moving->transform()->position().y, 3.0f);
    EXPECT_EQ(count("LevelMovingDust"), 0);
    EXPECT_EQ(count("LevelMovingDustFinish"), 1);
}

TEST_F(ComponentsTest, ABlockerBlocksItsTileWhileActiveAndIsNeverSeen) {
    auto* blocker = Place<LevelTileBlockerBehaviour>("Blocker", {3, 0, 3});
    blocker->UID = "blocker";
    // The renderer is added before the first frame, because the blocker turns it off when it
    // starts.
    auto* renderer = blocker->gameObject()->AddComponent<Engine::MeshRenderer>();
    Step();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(WalkableAt(3, 3));
    blocker->ChangeBlocker(false);
    // The flag is read before WalkableAt, so the query itself cannot have influenced it.
    EXPECT_TRUE(Game::Level::LevelManager::IsWalkableDirty());
    EXPECT_TRUE(WalkableAt(3, 3));
}

TEST_F(ComponentsTest, ThePlayersTrailShowsHalfASecondFromEachPlainDigAndItsSmokeFromTheFirstAnimation) {
    LevelPlayerBehaviour* player = Player({1, 0, 1});
    Engine::GameObject* trail = Engine::GameObject::Create("Trail", player->transform());
    Engine::GameObject* smoke = Engine::GameObject::Create("Smoke", player->transform());
    player->Trail = trail;
    player->Smoke = smoke;
    Step();
    EXPECT_FALSE(smoke->activeSelf()) << "hidden at start";
    Step();
    EXPECT_FALSE(trail->activeSelf()) << "an active trail goes on the second tick";

    // The hammer goes first to show that the two effects are separate: it brings the smoke but
    // leaves the trail off.
    player->PlayAnimation("DigHammer");
    EXPECT_TRUE(smoke->activeSelf());
    EXPECT_FALSE(trail->activeSelf()) << "no trail for the hammer";
    player->PlayAnimation("Dig");
    EXPECT_TRUE(trail->activeSelf());
    // Ten frames use up a third of a second, leaving about 0.17 of the 0.5 when the next dig
    // starts the count again.
    Step(10);
    player->PlayAnimation("Dig");
    EXPECT_FLOAT_EQ(player->TimeRemainingToTrail(), 0.5f) << "restarted";
    // Without the restart the trail would have gone after 5 of these 15 frames. Half a second is
    // exactly 15, so it may still show here, and the next two frames must end it.
    Step(15);
    EXPECT_TRUE(trail->activeSelf());
    Step(2);
    EXPECT_FALSE(trail->activeSelf());
}

}  // namespace
}  // namespace LevelTest
