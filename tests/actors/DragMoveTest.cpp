// The block's and the laser piece's moves at exact 1/30 s frames, the possess actions and the
// push-mode controllers on a small level: a hub that loads no scene, a character and the
// held objects made in code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/actions/ActionDraggableMove.h"
#include "actors/actions/ActionDraggableOnComplete.h"
#include "actors/actions/ActionLaserMove.h"
#include "actors/actions/DragSmallActions.h"
#include "actors/actions/PossessActions.h"
#include "actors/ActorsLevelSide.h"
#include "actors/controls/ControlActorCharacter.h"
#include "actors/controls/ControlActorDraggable.h"
#include "actors/controls/ControlActorLaser.h"
#include "actors/controls/ControlActors.h"
#include "actors/controls/IPushModeControls.h"
#include "actors/actions/ActionCharacterMove.h"
#include "frame/AppContext.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "frame/Constants.h"
#include "frame/services/ServiceTable.h"
#include "tests/actors/TapRulesTestSupport.h"

namespace {

using namespace ActorsTest;
using namespace Game::Level::Actors;
using namespace Game::Level::Actors::Actions;
using Game::Level::Controls::ControlActorDraggable;
using Game::Level::Controls::ControlActorLaser;
using Game::Level::Controls::ControlActors;
using testing::ElementsAre;
using Strings = std::vector<std::string>;

// World units per frame, so one tile takes 13 frames: 12 x 0.08 = 0.96 falls short and the
// thirteenth step arrives. Each tile of a longer path takes its own 13 frames, so three tiles take
// 39, not the 38 that 3 / 0.08 would give.
constexpr float DRAG = 0.08f;

// Names the actor of every moved notice.
class NamedMoves : public MoveNeighbours {
public:
    using MoveNeighbours::MoveNeighbours;
    // Does not call the base, so MovedAt stays empty here. The journal line carries the object's
    // name, which lets a test check whether the block or the character was announced first.
    void OnActorMoved(ActorBase* actor) override {
        Journal.push_back(actor ? "moved " + actor->gameObject()->name() : "moved (none)");
    }
};

// Writes the start and end of a move into the same journal as the commands, so their order can be
// compared, and counts marker requests instead of making markers.
class RecordingLaser : public FakeLaser {
public:
    std::vector<std::string>* Journal = nullptr;
    int RotateMarkers = 0;
    void MovingStart() override {
        FakeLaser::MovingStart();
        if (Journal) Journal->push_back("MovingStart");
    }
    void MovingEnd() override {
        FakeLaser::MovingEnd();
        if (Journal) Journal->push_back("MovingEnd");
    }
    // Neither marker method calls the base, so no marker object appears for this piece. The count
    // goes up with each show and back to 0 on a hide: a value of 1 means shown once since the last
    // hide.
    void ShowRotateMarker() override { ++RotateMarkers; }
    void HideRotateMarker() override { RotateMarkers = 0; }
};

// Looks through the root objects of the scenes, where the tests expect ghosts and locked markers;
// a child object is not found. Returns the first match, or null when there is none.
Engine::GameObject* FindRoot(const std::string& name) {
    for (auto* scene : Engine::Scene::All())
        for (auto* root : scene->GetRootGameObjects())
            if (root->name() == name) return root;
    return nullptr;
}

// Brings the commands, the moved notices and the laser piece's start and end calls into one
// journal. Its services are installed on top of those of the base fixture and taken off in reverse
// order.
class DragFixture : public LevelActorsFixture {
protected:
    NamedMoves named{journal};
    std::optional<ScopedService<Commands::Level::ILevelCommandNeighbours>> installedNamed;
    std::optional<ScopedService<Game::Level::Controls::IPushModeControls>> installedPushMode;
    TestCharacter* player = nullptr;
    Engine::Log::Token listener = 0;

    void SetUp() override {
        LevelActorsFixture::SetUp();
        // Takes the place of the neighbours the base SetUp installed, so it must come after it.
        installedNamed.emplace(&named);
        installedPushMode.emplace(&Game::Level::Controls::PushModeControls());
        // The level commands show in the journal in the order they are issued.
        listener = Engine::Log::AddListener([this](const std::string& message, const std::string&, Engine::LogType) {
            // Keeps only the text behind the 10 characters of "COMMAND - "; other log lines are
            // ignored. A message with "COMMAND - DraggableMove [5, 1] -> [6, 1]" is journaled from
            // "DraggableMove" on.
            const auto at = message.find("COMMAND - ");
            if (at != std::string::npos) journal.push_back(message.substr(at + 10));
        });
    }
    void TearDown() override {
        // The listener writes into this fixture's journal, so it goes first, before the teardown
        // below can log anything into it.
        Engine::Log::RemoveListener(listener);
        installedPushMode.reset();
        installedNamed.reset();
        LevelActorsFixture::TearDown();
    }

    // Row 1 of a 10 x 3 level: blocked by a wall at X 0 and X 9, walkable 1..8 (the heights
    // give the rest of the level).
    void Row(std::vector<float> heights = std::vector<float>(30, 0.0f)) {
        // Heights are stored row by row, so tile (x, y) is at x + y * 10: the indexes set are 0
        // and 9, 10 and 19, 20 and 29. All three rows get the walls, and the list passed in needs
        // 30 entries.
        for (int y = 0; y < 3; ++y) {
            heights[static_cast<std::size_t>(y * 10)] = 9.0f;
            heights[static_cast<std::size_t>(9 + y * 10)] = 9.0f;
        }
        StartLevelWithHub(10, 3, heights);
    }
    FakeBlock* Block(int x, int y) { return Place<FakeBlock>("Block", {float(x), 0, float(y)}); }
    RecordingLaser* Laser(int x, int y) {
        auto* piece = Place<RecordingLaser>("Mirror", {float(x), 0, float(y)});
        piece->Journal = &journal;
        piece->Content->IsDraggable = true;
        return piece;
    }
    // A straight path along row 1. value() throws when there is no such path, so a wrong setup
    // ends the test here instead of giving an empty path.
    Pathfinding::ReadOnlyPath Path(int fromX, int toX) { return hub->GetStraightPath(fromX, 1, toX, 1, true, false).value(); }
    // Valid only while the character holds a ContentPlayer, which MakeCharacter gives it by
    // default; the cast is not checked.
    ContentPlayer& PlayerRecord() { return *std::static_pointer_cast<ContentPlayer>(player->Content); }
    template <class TQueue>
    bool Idle(TQueue& queue) {
        // An ended action has left the queue, so no current action means idle. A template, so that
        // it takes the queue of a character, a block or a laser piece alike.
        return queue.GetCurrentAction() == nullptr;
    }
};

// ---- the moves

TEST_F(DragFixture, AOneTilePushArrivesOnTheThirteenthFrameWithOneCommandAndTheObjectMovedFirst) {
    Row();
    auto* block = Block(5, 1);
    // The block's look sits on a child, as in the packaged levels.
    Engine::GameObject* model = Engine::GameObject::Create("Model", block->transform());
    model->AddComponent<Engine::MeshFilter>()->mesh = "Meshes/Block";
    auto look = std::make_shared<Engine::Material>("Standard");
    look->SetColor("_Color", {0.2f, 0.4f, 0.8f, 1.0f});
    model->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(look);
    player = MakeCharacter(4, 1);
    Frames(1);
    journal.clear();
    auto& queue = block->GetActionQueue();
    queue.AddToQueue(std::make_shared<ActionDraggableMove>(6, 1, DRAG, block, player, Path(5, 6)));
    queue.StartActionInQueue();
    EXPECT_THAT(animations, ElementsAre("Push"));
    EXPECT_EQ(player->transform()->eulerAngles().y, 90.0f);  // facing the block
    Engine::GameObject* ghost = FindRoot("GhostDraggableClone");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->transform()->position(), (Engine::Vector3{6, 0, 1}));
    EXPECT_EQ(ghost->transform()->localScale(), (Engine::Vector3{1, 1, 1}));
    // The ghost shows the block's own mesh, in a copy of its material.
    auto* ghostMesh = ghost->GetComponent<Engine::MeshFilter>();
    ASSERT_NE(ghostMesh, nullptr);
    EXPECT_EQ(ghostMesh->mesh, "Meshes/Block");
    auto* ghostRenderer = ghost->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(ghostRenderer, nullptr);
    ASSERT_NE(ghostRenderer->sharedMaterial(), nullptr);
    EXPECT_NE(ghostRenderer->sharedMaterial(), look);
    EXPECT_EQ(ghostRenderer->sharedMaterial()->GetColor("_Color"), (Engine::Color{0.2f, 0.4f, 0.8f, 1.0f}));

    // Twelve steps give 5 + 12 x 0.08 = 5.96, which already rounds to tile 6, yet the block
    // commits nothing until it arrives.
    Frames(12);
    EXPECT_TRUE(journal.empty());
    EXPECT_NEAR(block->transform()->position().x, 5.96f, 1e-4f);
    EXPECT_GE(ghost->transform()->localScale().x, 0.8f);
    EXPECT_LT(ghost->transform()->localScale().x, 1.0f);

    Frames(1);
    // The commit and its notices come on the arrival frame: the command first, then the block's
    // notice, the character's last.
    EXPECT_THAT(journal, ElementsAre("DraggableMove [5, 1] -> [6, 1]", "walkable stale", "moved Block", "moved Character"));
    EXPECT_TRUE(Idle(queue));
    EXPECT_EQ(block->transform()->position(), (Engine::Vector3{6, 0, 1}));
    EXPECT_EQ(block->Content->TileX, 6);
    EXPECT_EQ(PlayerRecord().TileX, 5);  // pushed: on the tile the block left
    EXPECT_EQ(animations.back(), "Idle");
    EXPECT_EQ(FindRoot("GhostDraggableClone"), nullptr);
}

TEST_F(DragFixture, AThreeTilePullCommitsEachTileAndKeepsTheCharacterRecordOnItsOwnTile) {
    Row();
    auto* block = Block(5, 1);
    player = MakeCharacter(4, 1);
    Frames(1);
    journal.clear();
    auto& queue = block->GetActionQueue();
    queue.AddToQueue(std::make_shared<ActionDraggableMove>(2, 1, DRAG, block, player, Path(5, 2)));
    bool called = false;
    queue.AddToQueue(std::make_shared<ActionDraggableOnComplete>([&] { called = true; }));
    queue.StartActionInQueue();
    EXPECT_THAT(animations, ElementsAre("Pull"));

    // A clear without force while it runs only silences it: the move goes on to its end,
    // without what was queued behind it.
    Frames(5);
    queue.ClearQueue(false);
    // 38 frames in all: the third tile has done 12 of its 13 steps, so the move still runs, and
    // the next frame ends it.
    Frames(38 - 5);
    EXPECT_FALSE(Idle(queue));
    Frames(1);
    EXPECT_TRUE(Idle(queue));
    EXPECT_FALSE(called);
    Strings commands;
    for (const auto& line : journal)
        if (line.rfind("DraggableMove", 0) == 0) commands.push_back(line);
    EXPECT_THAT(commands, ElementsAre("DraggableMove [5, 1] -> [4, 1]", "DraggableMove [4, 1] -> [3, 1]",
                                      "DraggableMove [3, 1] -> [2, 1]"));
    EXPECT_EQ(block->transform()->position(), (Engine::Vector3{2, 0, 1}));
    // Pulled: the character stepped back with the block and stands one tile west of it.
    EXPECT_EQ(PlayerRecord().TileX, 1);
    EXPECT_EQ(FindRoot("GhostDraggableClone"), nullptr);
}

TEST_F(DragFixture, TheCallbackStepRunsWhenTheMoveBeforeItHasEnded) {
    Row();
    auto* block = Block(5, 1);
    player = MakeCharacter(4, 1);
    Frames(1);
    auto& queue = block->GetActionQueue();
    int calls = 0;
    queue.AddToQueue(std::make_shared<ActionDraggableMove>(6, 1, DRAG, block, player, Path(5, 6)));
    queue.AddToQueue(std::make_shared<ActionDraggableOnComplete>([&] { ++calls; }));
    queue.StartActionInQueue();
    // After 12 frames the block is one step short of its tile, so the callback must still wait; on
    // the thirteenth the move ends and the callback runs in the same frame.
    Frames(12);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Idle(queue));
}

TEST_F(DragFixture, AnEmptyPathCompletesOnTheFirstFrameWithoutACommand) {
    Row();
    auto* block = Block(5, 1);
    player = MakeCharacter(4, 1);
    Frames(1);
    journal.clear();
    auto& queue = block->GetActionQueue();
    // The target tile (6, 1) is named but the path holds no points, so the block has nowhere to
    // step and stays at X 5.
    queue.AddToQueue(std::make_shared<ActionDraggableMove>(6, 1, DRAG, block, player, Pathfinding::ReadOnlyPath{}));
    queue.StartActionInQueue();
    Frames(1);
    EXPECT_TRUE(Idle(queue));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(block->transform()->position(), (Engine::Vector3{5, 0, 1}));
}

TEST_F(DragFixture, ALaserMoveCommitsEveryFrameFromEnteringTheTileAndTwiceOnArrival) {
    Row();
    auto* piece = Laser(5, 1);
    player = MakeCharacter(4, 1);
    Frames(1);
    journal.clear();
    auto& queue = piece->GetActionQueue();
    queue.AddToQueue(std::make_shared<ActionLaserMove>(6, 1, DRAG, piece, player, Path(5, 6)));
    queue.StartActionInQueue();
    EXPECT_THAT(journal, ElementsAre("MovingStart"));
    journal.clear();

    // Unlike the block, the laser piece commits on each frame on which its rounded position is the
    // new tile; the command keeps [5, 1] as its start each time.
    const Strings perFrame{"LaserMoveCommand [5, 1] -> [6, 1]", "walkable stale", "moved Mirror"};
    // 5 + 7 x 0.08 = 5.56 is the first position that rounds to 6.
    Frames(6);
    EXPECT_TRUE(journal.empty());
    // Frame 6 stood at 5.48, still tile 5; frames 7 to 12 run from 5.56 to 5.96.
    for (int frame = 7; frame <= 12; ++frame) {
        Frames(1);
        EXPECT_EQ(journal, perFrame) << "frame " << frame;
        journal.clear();
    }
    Frames(1);
    // The arrival frame makes its usual commit, then ends the move and commits once more; the
    // character is announced last.
    EXPECT_THAT(journal, ElementsAre("LaserMoveCommand [5, 1] -> [6, 1]", "walkable stale", "moved Mirror", "MovingEnd",
                                     "LaserMoveCommand [5, 1] -> [6, 1]", "walkable stale", "moved Mirror",
                                     "moved Character"));
    EXPECT_TRUE(Idle(queue));
    EXPECT_EQ(piece->Content->TileX, 6);
    EXPECT_EQ(PlayerRecord().TileX, 5);
    EXPECT_EQ(FindRoot("GhostLaserClone"), nullptr);
}

TEST_F(DragFixture, TheNextSideFollowsLeftWithFront) {
    using S = ::RotationSide;
    EXPECT_EQ(ActionLaserRotate::GetRotationSideAddedOne(S::FRONT), S::RIGHT);
    EXPECT_EQ(ActionLaserRotate::GetRotationSideAddedOne(S::RIGHT), S::BACK);
    EXPECT_EQ(ActionLaserRotate::GetRotationSideAddedOne(S::BACK), S::LEFT);
    EXPECT_EQ(ActionLaserRotate::GetRotationSideAddedOne(S::LEFT), S::FRONT);
}

// ---- possess, controllers, hand-back

class PushMode : public DragFixture {
protected:
    Engine::Camera* camera = nullptr;

    // The level and the character exist after SetUp, but a test places its block or piece first
    // and then calls Start, which builds the floors, the camera and the controllers.
    void SetUp() override {
        DragFixture::SetUp();
        Row();
        player = MakeCharacter(4, 1);
    }
    void Start() {
        // Floor colliders under every tile of row 1, so taps on tiles hit.
        for (int x = 0; x < 10; ++x) {
            auto* floor = Engine::GameObject::Create("Floor" + std::to_string(x));
            floor->transform()->SetPosition({float(x), -0.5f, 1});
            floor->AddComponent<Engine::BoxCollider>();
        }
        auto* cameraObject = Engine::GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        cameraObject->transform()->SetPosition({4.5f, 10, -6});
        cameraObject->transform()->LookAt({4.5f, 0, 1});
        // The frame comes before the controls are made, so that the objects placed so far have
        // started.
        Frames(1);
        hub->SetControlActors(GameLevelActors().CreateControls());
        Router().RegisterPlayer(player);
        journal.clear();
    }
    ControlActors& Router() { return *RouterOf(hub->GetControlActors()); }
    Engine::Vector3 ScreenOf(Engine::Vector3 world) { return camera->WorldToScreenPoint(world); }
    // Projects the world point to the screen and hands it to the active controller as a release.
    // This goes past the router, so its distance, UI and lock checks play no part.
    void TapOn(Engine::Vector3 world) {
        const Engine::Vector3 screen = ScreenOf(world);
        Router().ActiveControl()->OnMouseUp(screen);
    }
    // Runs the possess action at once, with no frame stepped. The tile passed is the block's own;
    // in these tests the character already stands beside it.
    void Possess(ActorDraggable* block) {
        auto& queue = player->GetActionQueue();
        queue.AddToQueue(std::make_shared<ActionPossessDraggable>(block->GetTileX(), block->GetTileY(), player, block));
        queue.StartActionInQueue();
    }
    void PossessLaser(RecordingLaser* piece) {
        auto& queue = player->GetActionQueue();
        queue.AddToQueue(std::make_shared<ActionPossessLaser>(piece->GetTileX(), piece->GetTileY(), player, piece));
        queue.StartActionInQueue();
    }
    // Ticks the router and the frame; the hub's tick comes before the level objects' in a
    // level, so the held object's steps come after the router's.
    void FramesWithRouter(int n, bool routerFirst = false) {
        for (int i = 0; i < n; ++i) {
            // The two orders differ in what the character follows: with the router first it sees
            // the block's place of the frame before, with the step first it sees the new one.
            if (routerFirst) Router().Update();
            Engine::Runtime::Step();
            if (!routerFirst) Router().Update();
        }
    }
    // Off the held object's row: no candidate; the character gets control back and walks there,
    // and the hand-back's lines carry the held kind's name.
    void ExpectATapElsewhereHandsBack(const std::string& logName) {
        // Tile (3, 2) needs a floor of its own, since Start lays floors only along row 1.
        auto* floor = Engine::GameObject::Create("Far");
        floor->transform()->SetPosition({3, -0.5f, 2});
        floor->AddComponent<Engine::BoxCollider>();
        Frames(1);
        // Made after the hold was taken, so the counts cover just the lines of the hand-back.
        auto recorder = std::make_unique<::Test::LogRecorder>();
        TapOn({3, 0, 2});
        EXPECT_NE(dynamic_cast<Game::Level::Controls::ControlActorCharacter*>(Router().ActiveControl()), nullptr);
        ASSERT_NE(player->GetActionQueue().GetCurrentAction(), nullptr);
        // The tap that ended the hold is passed on to the character's controller, which turns it
        // into a walk without a second tap.
        EXPECT_NE(dynamic_cast<ActionCharacterMove*>(player->GetActionQueue().GetCurrentAction()), nullptr);
        EXPECT_EQ(animations.back(), "Idle");
        EXPECT_EQ(recorder->Count("DEBUG - ACTION - " + logName + " - Start", false), 1);
        EXPECT_EQ(recorder->Count("DEBUG - ACTION - " + logName + " - Complete", false), 1);
    }
};

TEST_F(PushMode, TakingABlockOnItsAxisHandsControlToItAndMarksItUsed) {
    auto* block = Block(5, 1);
    block->DragDirection = DragDirection::HORIZONTAL;
    Start();
    ASSERT_NE(hub->GetControlActors(), nullptr);
    Possess(block);
    EXPECT_TRUE(block->Content->IsUsedAtLeastOnce);
    auto* control = dynamic_cast<ControlActorDraggable*>(Router().ActiveControl());
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsHorizontal());
    // The character at X 4 minus the block at X 5: the offset is -1, and the character keeps it
    // while the block moves.
    EXPECT_EQ(control->CharacterOffset(), (Engine::Vector3{-1, 0, 0}));
    EXPECT_TRUE(block->IsPathShowing());
    ASSERT_NE(block->PathShowingObjects(), nullptr);
    EXPECT_EQ(block->PathShowingObjects()->size(), 6u);  // 4, 3, 2 and 6, 7, 8
    EXPECT_EQ(animations.back(), "IdleHold");
    EXPECT_TRUE(Idle(player->GetActionQueue()));
}

TEST_F(PushMode, AHoldOffTheAxisIsRefusedWithALockedMarkerOnTheAllowedAxis) {
    // The yaw is that of the allowed axis, not of the character's side: 0 for VERTICAL, along Z,
    // and 90 for HORIZONTAL, along X.
    struct Case {
        DragDirection direction;
        int characterX, characterY;
        float yaw;
    };
    // VERTICAL with the character to the left; HORIZONTAL with the character below.
    const Case cases[] = {{DragDirection::VERTICAL, 4, 1, 0.0f}, {DragDirection::HORIZONTAL, 5, 0, 90.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        // Each case rebuilds everything: the reset drops the objects made by SetUp or the case
        // before, and the template cache is cleared with them.
        Engine::Runtime::Reset();
        Engine::Templates::ClearCache();
        // The application object took the game data with it.
        AppContext::Definitions = LevelCommandsTest::LoadDefinitions();
        Row();
        player = MakeCharacter(float(c.characterX), float(c.characterY));
        // Woken, never started: only its designer-set fields are wanted.
        auto* app = Engine::GameObject::Create("App")->AddComponent<AppContext>();
        app->SetEnabled(false);
        app->DraggableLockedPrefab = Engine::TemplateRef{"DynamicPrefabs/Others/LevelDraggableLocked"};
        auto* block = Block(5, 1);
        block->DragDirection = c.direction;
        Start();
        auto recorder = std::make_unique<::Test::LogRecorder>();
        Possess(block);
        // A refused hold leaves the record unmarked and control with the character, yet it logs
        // both its start and its completion.
        EXPECT_FALSE(block->Content->IsUsedAtLeastOnce);
        EXPECT_NE(dynamic_cast<Game::Level::Controls::ControlActorCharacter*>(Router().ActiveControl()), nullptr);
        EXPECT_FALSE(block->IsPathShowing());
        EXPECT_EQ(recorder->Count("DEBUG - ACTION - ActionPossessDraggable - Start [5, 1]", false), 1);
        EXPECT_EQ(recorder->Count("DEBUG - ACTION - ActionPossessDraggable - Complete [5, 1]", false), 1);
        Engine::GameObject* marker = FindRoot("LevelDraggableLocked");
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->transform()->position(), (Engine::Vector3{5, 0, 1}));
        EXPECT_NEAR(marker->transform()->eulerAngles().y, c.yaw, 1e-3f);
        // The marker removes itself.
        Frames(60);
        EXPECT_EQ(FindRoot("LevelDraggableLocked"), nullptr);
    }
}

TEST_F(PushMode, ARefusedLaserHoldWritesOnlyItsCompleteLine) {
    auto* piece = Laser(5, 1);
    piece->DragDirection = DragDirection::VERTICAL;
    Start();
    auto recorder = std::make_unique<::Test::LogRecorder>();
    auto& queue = player->GetActionQueue();
    // The character is at X 4 in row 1, so the drag would run along X while the piece allows only
    // VERTICAL.
    queue.AddToQueue(std::make_shared<ActionPossessLaser>(5, 1, player, piece));
    queue.StartActionInQueue();
    // A block's refused hold writes a start line as well; the laser piece's does not.
    EXPECT_EQ(recorder->Count("DEBUG - ACTION - ActionPossessLaser - Start [5, 1]", false), 0);
    EXPECT_EQ(recorder->Count("DEBUG - ACTION - ActionPossessLaser - Complete [5, 1]", false), 1);
    EXPECT_NE(dynamic_cast<Game::Level::Controls::ControlActorCharacter*>(Router().ActiveControl()), nullptr);
}

TEST_F(PushMode, TapsOnCandidatesPullAndPushTheBlockWithTheCharacterGlued) {
    struct Case {
        int tapX;
        int blockX;      // where the block ends
        int characterX;  // where the character ends
        int frames;
        bool routerFirst;
    };
    // X 2 and X 8 are three tiles from the block, so 3 x 13 = 39 frames; X 6 is one tile, 13
    // frames. The character stays on the block's left, so it ends at the block's X minus 1 whether
    // it pulls or pushes.
    const Case cases[] = {{2, 2, 1, 39, false}, {8, 8, 7, 39, false}, {2, 2, 1, 39, true}, {6, 6, 5, 13, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tapX << (c.routerFirst ? ", router first" : ""));
        Engine::Runtime::Reset();
        Engine::Templates::ClearCache();
        Row();
        player = MakeCharacter(4, 1);
        auto* block = Block(5, 1);
        Start();
        Possess(block);
        TapOn({float(c.tapX), 0, 1});
        auto* control = Router().ActiveControl();
        ASSERT_NE(dynamic_cast<ControlActorDraggable*>(control), nullptr);
        for (int i = 1; i <= c.frames; ++i) {
            FramesWithRouter(1, c.routerFirst);
            // Router first, the character follows a frame behind until the last.
            if (!c.routerFirst || i == c.frames) {
                const Engine::Vector3 glued = block->transform()->position() + Engine::Vector3{-1, 0, 0};
                EXPECT_EQ(player->transform()->position(), glued) << "frame " << i;
            }
        }
        EXPECT_TRUE(Idle(block->GetActionQueue()));
        EXPECT_EQ(block->transform()->position(), (Engine::Vector3{float(c.blockX), 0, 1}));
        EXPECT_EQ(player->transform()->position(), (Engine::Vector3{float(c.characterX), 0, 1}));
        EXPECT_EQ(player->GetTileX(), c.characterX);
        EXPECT_EQ(PlayerRecord().TileX, c.characterX);
        EXPECT_EQ(block->Content->TileX, c.blockX);
        // Control is back with the character, the markers gone.
        EXPECT_NE(dynamic_cast<Game::Level::Controls::ControlActorCharacter*>(Router().ActiveControl()), nullptr);
        EXPECT_FALSE(block->IsPathShowing());
        EXPECT_EQ(animations.back(), "Idle");
    }
}

TEST_F(PushMode, ALaserPiecesDragEndsWithTheCharacterOnItsTileToo) {
    auto* piece = Laser(5, 1);
    Start();
    PossessLaser(piece);
    ASSERT_NE(dynamic_cast<ControlActorLaser*>(Router().ActiveControl()), nullptr);
    TapOn({6, 0, 1});
    // One tile is 13 frames. With the router first the character follows a frame behind, so this
    // checks that it has caught up when the drag ends.
    FramesWithRouter(13, true);
    EXPECT_TRUE(Idle(piece->GetActionQueue()));
    EXPECT_EQ(piece->transform()->position(), (Engine::Vector3{6, 0, 1}));
    EXPECT_EQ(player->transform()->position(), (Engine::Vector3{5, 0, 1}));
    EXPECT_NE(dynamic_cast<Game::Level::Controls::ControlActorCharacter*>(Router().ActiveControl()), nullptr);
}

TEST_F(PushMode, ATapElsewhereHandsControlBackAndReplaysTheTapForTheCharacter) {
    auto* block = Block(5, 1);
    Start();
    Possess(block);
    ASSERT_NE(dynamic_cast<ControlActorDraggable*>(Router().ActiveControl()), nullptr);
    ExpectATapElsewhereHandsBack("ActionPossessCharacter");
    EXPECT_FALSE(block->IsPathShowing());
}

TEST_F(PushMode, ATapElsewhereHandsALaserPieceBackTheSameWay) {
    auto* piece = Laser(5, 1);
    Start();
    PossessLaser(piece);
    ASSERT_NE(dynamic_cast<ControlActorLaser*>(Router().ActiveControl()), nullptr);
    ExpectATapElsewhereHandsBack("ActionPossesCharacterFromLaser");
    EXPECT_FALSE(piece->IsPathShowing());
}

TEST_F(PushMode, ATapThatHitsNothingKeepsTheHold) {
    auto* block = Block(5, 1);
    Start();
    Possess(block);
    Router().ActiveControl()->OnMouseUp({1, 1079, 0});  // the top corner of the screen: nothing there
    // A tap with no hit differs from a tap on another tile: the latter ends the hold, while here
    // control and the shown path stay.
    EXPECT_NE(dynamic_cast<ControlActorDraggable*>(Router().ActiveControl()), nullptr);
    EXPECT_TRUE(block->IsPathShowing());
}

TEST_F(PushMode, ATapOnAHeldTurnablePieceTurnsItAndKeepsTheHold) {
    auto* piece = Laser(5, 1);
    piece->Content->IsRotateable = true;
    // The piece gets a collider of its own so that a tap can hit it; it is added before Start,
    // whose frame brings it into play.
    piece->gameObject()->AddComponent<Engine::BoxCollider>();
    Start();
    PossessLaser(piece);
    ASSERT_NE(dynamic_cast<ControlActorLaser*>(Router().ActiveControl()), nullptr);
    EXPECT_EQ(piece->RotateMarkers, 1);  // shown while held
    // Aimed a little above the floor, at the body of the piece and not at the tile under it.
    TapOn({5, 0.3f, 1});
    EXPECT_NE(dynamic_cast<ControlActorLaser*>(Router().ActiveControl()), nullptr);
    EXPECT_TRUE(piece->IsPathShowing());
}

}  // namespace

namespace {

using namespace ActorsTest;
using namespace Game::Level::Actors;
using namespace Game::Level::Actors::Actions;

// Makes a plain object for each rotate marker asked for.
class MarkerUi : public RecordingUi {
public:
    // Counts creations over the whole test and is not lowered when a marker goes, so 1 means that
    // one marker was made and not replaced.
    int Made = 0;
    Engine::GameObject* CreateLaserRotateMarker(Engine::Transform*) override {
        ++Made;
        return Engine::GameObject::Create("RotateMarker");
    }
};

// Counts marker objects that still exist as scene roots. Together with Made this tells a kept
// marker from one destroyed and made again.
int LiveRotateMarkers() {
    int n = 0;
    for (auto* scene : Engine::Scene::All())
        for (auto* root : scene->GetRootGameObjects())
            if (root->name() == "RotateMarker") ++n;
    return n;
}

// Swaps in a UI that makes real marker objects, so a marker's life can be followed in the scene.
class RotateMarker : public PushMode {
protected:
    MarkerUi markers;
    std::optional<ScopedService<IActorsUi>> installedMarkers;
    void SetUp() override {
        PushMode::SetUp();
        installedMarkers.emplace(&markers);
    }
    void TearDown() override {
        installedMarkers.reset();
        PushMode::TearDown();
    }
};

TEST_F(RotateMarker, ATurnablePieceShowsItsMarkerWhileHeldAndHidesItWhenDragged) {
    // FakeLaser is used here because RecordingLaser replaces the marker methods with a counter and
    // would make no object.
    auto* piece = Place<FakeLaser>("Mirror", {5, 0, 1});
    piece->Content->IsDraggable = true;
    piece->Content->IsRotateable = true;
    Start();
    // A turnable piece without ShowRotationMarker has no marker until it is held.
    EXPECT_EQ(LiveRotateMarkers(), 0);
    auto& queue = player->GetActionQueue();
    queue.AddToQueue(std::make_shared<ActionPossessLaser>(5, 1, player, piece));
    queue.StartActionInQueue();
    EXPECT_EQ(LiveRotateMarkers(), 1);
    ASSERT_NE(piece->RotateMarker(), nullptr);

    TapOn({7, 0, 1});  // a candidate: the drag hides the marker first
    // One frame lets the hidden marker's object leave the scene before it is counted.
    Frames(1);
    EXPECT_EQ(piece->RotateMarker(), nullptr);
    EXPECT_EQ(LiveRotateMarkers(), 0);
    EXPECT_EQ(markers.Made, 1);
}

TEST_F(RotateMarker, APieceWithAPermanentMarkerShowsItFromTheStartAndKeepsItWhenHeld) {
    auto* piece = Place<FakeLaser>("Mirror", {5, 0, 1});
    piece->Content->IsRotateable = true;
    piece->ShowRotationMarker = true;
    Start();
    EXPECT_EQ(LiveRotateMarkers(), 1);
    auto& queue = player->GetActionQueue();
    queue.AddToQueue(std::make_shared<ActionPossessLaser>(5, 1, player, piece));
    queue.StartActionInQueue();
    // The hold finds the marker made at the start and makes no second one.
    EXPECT_EQ(markers.Made, 1);
    // Destroyed with the piece.
    Engine::Destroy(piece->gameObject());
    Frames(1);
    // The marker is a root object and not a child of the piece, so it does not go with the piece's
    // hierarchy; the piece has to remove it.
    EXPECT_EQ(LiveRotateMarkers(), 0);
}

}  // namespace
