/*
 * Drives character actions through the runtime frame by frame and checks positions, facing,
 * animation names, markers in the scene and the journal of notices. The tests share a pattern:
 * StartLevel sets up the grid, MakeCharacter places an actor, an action goes into its queue,
 * StartActionInQueue begins it, and frames run until the queue is idle. Blocking a grid node
 * before the start changes the path that is found, while blocking it afterwards tests how a walk
 * under way reacts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actors/actions/ActionCharacterMove.h"
#include "actors/actions/CharacterSmallActions.h"
#include "actors/markers/PlayerPathBehaviour.h"
#include "app/GameBoot.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "frame/Constants.h"
#include "tests/actors/ActorsTestSupport.h"

namespace {

using namespace ActorsTest;
using Game::Level::Actors::ActorType;
using Game::Level::Actors::Actions::ActionCharacterMove;
using Game::Level::Actors::Actions::ActionCharacterMoveType;
using Game::Level::Actors::Actions::ActionCharacterOnComplete;
using Game::Level::Actors::Actions::ActionCharacterPlayCustomAnimation;
using Game::Level::Actors::Actions::ActionCharacterTurnToCamera;
using testing::ElementsAre;

constexpr float WALK = Constants::PLAYER_MOVEMENT_WALK_SPEED;
// Well below WALK, so a frame at climb speed can be told from one that still moves at walk speed.
constexpr float CLIMB = 0.035f;

int MarkersInScene() {
    int n = 0;
    for (auto* scene : Engine::Scene::All())
        for (auto* root : scene->GetRootGameObjects())
            if (root->GetComponent<Game::Level::Actors::PlayerPathBehaviour>() && root->activeSelf()) ++n;
    return n;
}

class CharacterWalk : public ActorsFixture {
protected:
    void SetUp() override {
        ActorsFixture::SetUp();
        Game::RegisterComponentTypes();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
    }
    // Queues the walk without starting it, so a test can change the grid or add actions first; the
    // returned pointer lets it read the walk's own state.
    std::shared_ptr<ActionCharacterMove> Walk(TestCharacter* c, int x, int y, ActorType type = ActorType::PLAYER) {
        auto walk = std::make_shared<ActionCharacterMove>(x, y, WALK, CLIMB, c, type);
        c->GetActionQueue().AddToQueue(walk);
        return walk;
    }
};

TEST_F(CharacterWalk, AStraightWalkReportsEveryTileInOrderThenIdles) {
    StartLevel(5, 1);
    auto* c = MakeCharacter(0, 0);
    auto walk = Walk(c, 3, 0);
    c->GetActionQueue().StartActionInQueue();
    EXPECT_EQ(MarkersInScene(), 3);  // two foot markers and the target marker

    std::vector<int> markersAtArrival;
    int frames = 0;
    // The frame cap ends the loop if a walk never completes, so the bounds below fail instead of
    // the test hanging.
    while (c->GetActionQueue().GetCurrentAction() && frames < 100) {
        const std::size_t before = journal.size();
        Engine::Runtime::Step();
        ++frames;
        // Looking at the first entry added in a frame is enough, as an arrival writes its "move"
        // line before "actor moved".
        if (journal.size() > before && journal[before].rfind("move", 0) == 0) {
            markersAtArrival.push_back(walk->FootMarkerCount());
        }
    }

    EXPECT_THAT(journal, ElementsAre("move 1,0", "actor moved", "move 2,0", "actor moved", "move 3,0", "actor moved",
                                     "walkable stale"));
    // 0.2 tiles a frame: five or six frames a tile, never fewer.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 18);
    EXPECT_EQ(c->transform()->position(), (Engine::Vector3{3, 0, 0}));
    EXPECT_EQ(std::static_pointer_cast<ContentPlayer>(c->Content)->TileX, 3);
    ASSERT_FALSE(animations.empty());
    EXPECT_EQ(animations.front(), "Move");
    EXPECT_EQ(animations.back(), "Idle");
    // The first two arrivals each take the first marker; Complete takes the target marker.
    EXPECT_THAT(markersAtArrival, ElementsAre(2, 1, 0));
    Frames(1);  // deferred destroys
    EXPECT_EQ(MarkersInScene(), 0);
}

TEST_F(CharacterWalk, AClimbUpWalksAQuarterRisesAtClimbSpeedThenWalksOn) {
    StartLevel(2, 1, {0.0f, 1.0f});
    Level().RegisterLadder(0, 1);
    auto* c = MakeCharacter(0, 0);
    auto walk = Walk(c, 1, 0);
    c->GetActionQueue().StartActionInQueue();
    EXPECT_EQ(walk->MoveType(), ActionCharacterMoveType::CLIMBING_UP);

    // Phases by what moved in each frame: walk (x), rise (y), walk (x).
    std::vector<char> phases;
    std::vector<float> rises;
    Engine::Vector3 last = c->transform()->position();
    while (c->GetActionQueue().GetCurrentAction() && phases.size() < 200) {
        Engine::Runtime::Step();
        const Engine::Vector3 now = c->transform()->position();
        const char phase = now.y != last.y ? 'y' : 'x';
        // A phase is added only when it differs from the last, so frames x, x, y, y, x shrink to
        // x, y, x. Any change in height makes a frame 'y'.
        if (phases.empty() || phases.back() != phase) phases.push_back(phase);
        if (phase == 'y') rises.push_back(now.y - last.y);
        last = now;
    }
    EXPECT_THAT(phases, ElementsAre('x', 'y', 'x'));
    // The first rise still moves at the speed the tick began with; then climb speed.
    ASSERT_GE(rises.size(), 3u);
    EXPECT_NEAR(rises[0], WALK, 1e-4f);
    // The last rise is left out since it may cover only the remainder: after a first rise of 0.2,
    // the other 0.8 takes 22 steps of 0.035 and leaves 0.03.
    for (std::size_t i = 1; i + 1 < rises.size(); ++i) EXPECT_NEAR(rises[i], CLIMB, 1e-4f);
    EXPECT_THAT(animations, ElementsAre("Move", "Climb", "Move", "Idle"));
    EXPECT_EQ(c->transform()->position(), (Engine::Vector3{1, 1, 0}));
    EXPECT_THAT(journal, ElementsAre("move 1,0", "actor moved", "walkable stale"));
}

TEST_F(CharacterWalk, AWalkOverALadderEndsOnTheTileCentreFacingTheWayWalked) {
    struct Case {
        const char* what;
        float from, to;
        std::vector<std::string> animations;
        float climbYaw;  // facing while rising or sinking
    };
    const Case cases[] = {
        {"climb up 1", 0.0f, 1.0f, {"Move", "Climb", "Move", "Idle"}, 90.0f},
        {"step down 2", 2.0f, 0.0f, {"Move", "ClimbDown", "Move", "Idle"}, 270.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        animations.clear();
        StartLevel(2, 1, {c.from, c.to});
        Level().RegisterLadder(0, 1);
        auto* character = MakeCharacter(0, 0);
        // The start height must match tile 0, which is 2 in the step-down case.
        character->transform()->SetPosition({0, c.from, 0});
        Walk(character, 1, 0);
        character->GetActionQueue().StartActionInQueue();

        std::vector<char> phases;
        // -1 matches neither expected yaw, so a run without a vertical frame fails the check.
        float yawWhileClimbing = -1.0f;
        Engine::Vector3 last = character->transform()->position();
        while (character->GetActionQueue().GetCurrentAction() && phases.size() < 300) {
            Engine::Runtime::Step();
            const Engine::Vector3 now = character->transform()->position();
            const char phase = now.y != last.y ? 'y' : 'x';
            if (phases.empty() || phases.back() != phase) phases.push_back(phase);
            // Overwritten in each vertical frame, so the check sees the facing in the last one,
            // when a turn begun at the ladder has had time to finish.
            if (phase == 'y') yawWhileClimbing = character->transform()->eulerAngles().y;
            last = now;
        }
        EXPECT_THAT(phases, ElementsAre('x', 'y', 'x'));
        EXPECT_THAT(animations, testing::ElementsAreArray(c.animations));
        // Going up faces the way walked, 90 degrees for +X. Going down faces the opposite way,
        // 270, and the walk off the ladder turns the character back to 90.
        EXPECT_NEAR(yawWhileClimbing, c.climbYaw, 1e-2f);
        EXPECT_EQ(character->transform()->position(), (Engine::Vector3{1, c.to, 0}));
        EXPECT_NEAR(character->transform()->eulerAngles().y, 90.0f, 1e-2f);
        EXPECT_EQ(std::static_pointer_cast<ContentPlayer>(character->Content)->TileX, 1);
        Engine::Destroy(character->gameObject());
        Frames(1);
    }
}

// A rise of 0.9 with no ladder registered keeps the walking type: the character still ends at the
// tile's height, but no climb animation plays.
TEST_F(CharacterWalk, ADifferenceOfPointNineIsAPlainWalk) {
    StartLevel(2, 1, {0.0f, 0.9f});
    auto* c = MakeCharacter(0, 0);
    auto walk = Walk(c, 1, 0);
    c->GetActionQueue().StartActionInQueue();
    EXPECT_EQ(walk->MoveType(), ActionCharacterMoveType::WALKING);
    RunUntilIdle(c);
    EXPECT_THAT(animations, ElementsAre("Move", "Idle"));
    EXPECT_NEAR(c->transform()->position().y, 0.9f, 1e-5f);
}

TEST_F(CharacterWalk, EnteringATeleportPutsTheCharacterOnItsPairWhichEndsTheWalk) {
    StartLevel(4, 1);
    Level().RegisterTeleportConnection(1, 3);
    // With tile 2 blocked, the way along this single row to tile 3 has to use the teleport on tile
    // 1.
    Level().GetAStarGrid()->GetNode(2, 0)->IsWalkable = false;
    auto* c = MakeCharacter(0, 0);
    Walk(c, 3, 0);
    c->GetActionQueue().StartActionInQueue();
    RunUntilIdle(c);
    EXPECT_EQ(c->transform()->position(), (Engine::Vector3{3, 0, 0}));
    // Tile 1 isn't reported, only the pair's tile, so the whole walk counts as one move.
    EXPECT_THAT(journal, ElementsAre("move 3,0", "actor moved", "walkable stale"));
}

TEST_F(CharacterWalk, ATapElsewhereLetsTheWalkFinishItsTileThenTheNewWalkStartsThere) {
    StartLevel(5, 3);
    auto* c = MakeCharacter(0, 0);
    Walk(c, 4, 0);
    c->GetActionQueue().StartActionInQueue();
    Frames(2);  // on its way to (1, 0)

    auto& queue = c->GetActionQueue();
    // An unforced clear keeps the running walk, which can't be dropped between tiles; it ends
    // itself on the tile it is heading for.
    queue.ClearQueue(false);
    auto second = std::make_shared<ActionCharacterMove>(1, 2, WALK, CLIMB, c, ActorType::PLAYER);
    queue.AddToQueue(second);
    queue.StartActionInQueue();
    // The kept walk is still at the head and the new one waits behind it, which makes 2.
    EXPECT_EQ(queue.GetActionCount(), 2);
    Frames(1);
    EXPECT_EQ(MarkersInScene(), 0);  // the cancel took the first walk's markers; the second is not started

    RunUntilIdle(c);
    EXPECT_THAT(journal, ElementsAre("move 1,0", "actor moved", "walkable stale", "move 1,1", "actor moved", "move 1,2",
                                     "actor moved", "walkable stale"));
    // Grid x and y become world x and z, with height on y.
    EXPECT_EQ(c->transform()->position(), (Engine::Vector3{1, 0, 2}));
}

TEST_F(CharacterWalk, ABlockedNextTileStopsThePlayerAndDropsTheQueue) {
    StartLevel(4, 1);
    auto* c = MakeCharacter(0, 0);
    Walk(c, 3, 0);
    bool ranAfter = false;
    c->GetActionQueue().AddToQueue(std::make_shared<ActionCharacterOnComplete>([&] { ranAfter = true; }));
    c->GetActionQueue().StartActionInQueue();
    // The walk still reaches tile 1; finding tile 2 blocked then ends it there.
    Level().GetAStarGrid()->GetNode(2, 0)->IsWalkable = false;  // the map changed since the search

    RunUntilIdle(c);
    EXPECT_FALSE(ranAfter);
    EXPECT_EQ(c->transform()->position(), (Engine::Vector3{1, 0, 0}));
    EXPECT_THAT(journal, ElementsAre("move 1,0", "actor moved", "walkable stale"));
    EXPECT_EQ(animations.back(), "Idle");
    Frames(20);  // the last turn plays out: facing the blocked tile (+X)
    EXPECT_NEAR(c->transform()->eulerAngles().y, 90.0f, 0.01f);
}

TEST_F(CharacterWalk, AnNpcWithoutAWayJumpsToTheTargetAfterTheNotice) {
    StartLevel(3, 1, {0.0f, 0.0f, 2.0f});
    auto npc = std::make_shared<ContentNPC>("npc");
    auto* c = MakeCharacter(0, 0, npc);
    // Blocking the target leaves the NPC no path, so the jump happens inside StartActionInQueue,
    // before a frame has run.
    Level().GetAStarGrid()->GetNode(2, 0)->IsWalkable = false;
    Walk(c, 2, 0, ActorType::NPC);
    c->GetActionQueue().StartActionInQueue();
    // The notice comes before the jump: the NPC still stood on its old tile.
    EXPECT_THAT(journal, ElementsAre("walkable stale", "actor moved"));
    EXPECT_THAT(moves.MovedAt, ElementsAre(Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(npc->TileX, 2);
    EXPECT_EQ(c->transform()->position(), (Engine::Vector3{2, 2, 0}));
    EXPECT_EQ(MarkersInScene(), 0);
    RunUntilIdle(c);
}

TEST_F(CharacterWalk, ThePlayerBesideAnUnwalkableTargetCompletesOnTheFirstTickAndTheQueueMovesOn) {
    StartLevel(2, 1);
    auto* c = MakeCharacter(0, 0);
    Level().GetAStarGrid()->GetNode(1, 0)->IsWalkable = false;
    Walk(c, 1, 0);
    bool next = false;
    c->GetActionQueue().AddToQueue(std::make_shared<ActionCharacterOnComplete>([&] { next = true; }));
    c->GetActionQueue().StartActionInQueue();
    // There is nothing to walk, so no markers are placed. The completion waits for the first tick
    // rather than coming in the start, as the flag below shows.
    EXPECT_EQ(MarkersInScene(), 0);
    EXPECT_FALSE(next);
    // RunUntilIdle returns the frames it ran: one is enough for both actions, as the first
    // completion starts the next in the same tick.
    EXPECT_EQ(RunUntilIdle(c), 1);
    EXPECT_TRUE(next);
}

TEST_F(CharacterWalk, TurnToCameraWaitsItsDelayThenTurnsAndCompletesAfterTheTurn) {
    StartLevel(2, 1);
    auto* c = MakeCharacter(0, 0);
    c->transform()->SetEulerAngles({0, 90, 0});
    c->GetActionQueue().AddToQueue(std::make_shared<ActionCharacterTurnToCamera>(c, 1.0f));
    c->GetActionQueue().StartActionInQueue();
    // At 1/30 s a frame, 29 frames fall just short of the 1 s delay, so the facing must be
    // untouched.
    Frames(29);
    EXPECT_NEAR(c->transform()->eulerAngles().y, 90.0f, 0.01f);
    const int more = RunUntilIdle(c);
    EXPECT_NEAR(c->transform()->eulerAngles().y, 180.0f, 0.01f);
    // 1 s of delay, 0.25 s of turn, then the first tick after it.
    EXPECT_GE(more, 8);
    // Counted from frame 29: about one frame of delay, 7.5 frames for the 0.25 s turn and the
    // completing tick, so 8 to 10.
    EXPECT_LE(more, 10);
}

TEST_F(CharacterWalk, ACustomAnimationLastsWhatTheActorAnswers) {
    StartLevel(2, 1);
    auto* player = MakeCharacter(0, 0);
    player->GetActionQueue().AddToQueue(std::make_shared<ActionCharacterPlayCustomAnimation>(player, "Use"));
    player->GetActionQueue().StartActionInQueue();
    // No AnimationLength is set for this character, and the action ends on its first frame, not
    // inside the start.
    EXPECT_EQ(RunUntilIdle(player), 1);

    auto* npc = MakeCharacter(1, 0);
    npc->AnimationLength = 0.5f;
    npc->GetActionQueue().AddToQueue(std::make_shared<ActionCharacterPlayCustomAnimation>(npc, "Wave"));
    npc->GetActionQueue().StartActionInQueue();
    const int frames = RunUntilIdle(npc);  // 0.5 s at 1/30 s a frame, give or take the sum's rounding
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16);
    EXPECT_THAT(animations, ElementsAre("Use", "Wave"));
}

TEST_F(CharacterWalk, ADestroyedCharacterTakesItsWalksMarkersAway) {
    StartLevel(5, 1);
    auto* c = MakeCharacter(0, 0);
    Walk(c, 4, 0);
    c->GetActionQueue().StartActionInQueue();
    Frames(3);
    // The character goes at once, with its walk still queued and markers in the scene; the next
    // frame lets the markers' deferred destroys happen.
    Engine::DestroyImmediate(c->gameObject());
    Frames(1);
    EXPECT_EQ(MarkersInScene(), 0);
}

}  // namespace
