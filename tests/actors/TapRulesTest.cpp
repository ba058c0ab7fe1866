/*
 * Checks what a tap on a level tile makes the player character do. Most cases sit in one table:
 * each row builds a fresh small level, puts a piece on tile (3, 1), taps it through the
 * character's control and compares the kinds of the queued actions, the notification texts, the
 * wrong-click mark, the shake effect and the immediate uses. The other tests cover the hub's
 * register of laser pieces, taps outside the grid, doors that need two materials, and the full way
 * from pointer press and release through a ray cast to the same queue. The queue is read before
 * any further frame runs, so the actions are still waiting in it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "actors/actions/ActionCharacterDig.h"
#include "actors/actions/ActionCharacterMove.h"
#include "actors/actions/ActionCharacterUseTriggerable.h"
#include "actors/actions/CameraFocusActions.h"
#include "actors/actions/CharacterSmallActions.h"
#include "actors/controls/ControlActorCharacter.h"
#include "frame/services/ServiceTable.h"
#include "look/effects/AnimationShakeAutodestroy.h"
#include "actors/controls/ControlActors.h"
#include "actors/controls/IPushModeControls.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "frame/Constants.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelPickupBehaviour.h"
#include "level/components/LevelEntranceBehaviour.h"
#include "level/components/LevelTileBehaviour.h"
#include "level/triggers/LevelTriggerLeverBehaviour.h"
#include "tests/actors/TapRulesTestSupport.h"

namespace {
namespace TapRules {


using namespace ActorsTest;
using namespace Game::Level::Actors::Actions;
using Game::Level::Components::LevelBaseComponentBehaviour;
using Game::Level::Components::LevelDoorBehaviour;
using Game::Level::Components::LevelEntranceBehaviour;
using Game::Level::Components::LevelPickupBehaviour;
using Game::Level::Components::LevelTileBehaviour;
using Game::Level::Controls::ControlActorCharacter;
using testing::ElementsAreArray;

constexpr int WAX = LevelCommandsTest::WAX, COINS = LevelCommandsTest::COINS;

// What the push-mode work would queue, recognisable by kind.
class PossessStandIn : public ActionBaseCharacter {};

// Names an action by its dynamic type; the first match wins, so a kind derived from another one
// listed here would have to be tested before it. Null and unlisted types give "?", which fails the
// comparison with a readable name.
std::string Kind(const ActionBase* a) {
    if (dynamic_cast<const ActionCharacterMove*>(a)) return "Walk";
    if (dynamic_cast<const ActionCharacterDig*>(a)) return "Dig";
    if (dynamic_cast<const ActionCharacterUseTriggerable*>(a)) return "Use";
    if (dynamic_cast<const ActionCharacterTurnToCamera*>(a)) return "Turn";
    if (dynamic_cast<const ActionCharacterCinematicFocus*>(a)) return "Cinematic";
    if (dynamic_cast<const ActionCharacterPlayCustomAnimation*>(a)) return "Animation";
    if (dynamic_cast<const ActionCharacterOnComplete*>(a)) return "OnComplete";
    if (dynamic_cast<const PossessStandIn*>(a)) return "Possess";
    return "?";
}

// Counts marks among the root objects of every scene, so a mark parented to something else would
// be missed. Two marks on the same spot count as 2 and fail a row that expects one.
int ClickMarksAt(Engine::Vector3 at) {
    int n = 0;
    for (auto* scene : Engine::Scene::All())
        for (auto* root : scene->GetRootGameObjects())
            if (root->name() == "LevelClickIncorrect" && Engine::Vector3::Distance(root->transform()->position(), at) < 1e-4f) ++n;
    return n;
}

// Possess actions that only show in the queue; no controllers or laser turns.
class PossessStandIns : public Game::Level::Controls::IPushModeControls {
public:
    std::unique_ptr<Game::Level::Controls::IControlActor> MakeDraggableControl(Game::Level::Actors::ActorDraggable&,
                                                        Game::Level::Actors::ActorCharacter*) override {
        return nullptr;
    }
    std::unique_ptr<Game::Level::Controls::IControlActor> MakeLaserControl(Game::Level::Actors::ActorLaser&,
                                                    Game::Level::Actors::ActorCharacter*) override {
        return nullptr;
    }
    // Possess actions must not be null, because the table expects to find them in the queue after
    // the walk.
    std::shared_ptr<ActionBaseCharacter> MakePossessDraggable(int, int, Game::Level::Actors::ActorCharacter&,
                                                              Game::Level::Actors::ActorDraggable&) override {
        return std::make_shared<PossessStandIn>();
    }
    std::shared_ptr<ActionBaseCharacter> MakePossessLaser(int, int, Game::Level::Actors::ActorCharacter&,
                                                          Game::Level::Actors::ActorLaser&) override {
        return std::make_shared<PossessStandIn>();
    }
    // Null will do, since the tests read the queue straight after the tap; a piece that can only
    // be turned shows there as "Animation" and "OnComplete".
    std::shared_ptr<Game::Level::Actors::Actions::ActionBaseLaser> MakeLaserRotate(
        Game::Level::Actors::ActorLaser&) override {
        return nullptr;
    }
};

class TapRules : public LevelActorsFixture {
public:
    // Work for after the first frame, set by a row's place function. It is public because those
    // functions reach it through a TapRules reference, which protected access would refuse.
    std::function<void()> afterStart;

protected:
    TestCharacter* player = nullptr;
    PossessStandIns possess;
    std::optional<ScopedService<Game::Level::Controls::IPushModeControls>> installedPossess;

    void SetUp() override {
        LevelActorsFixture::SetUp();
        installedPossess.emplace(&possess);
    }
    void TearDown() override {
        // Withdrawn before the base fixture is taken down, in the reverse order of SetUp.
        installedPossess.reset();
        LevelActorsFixture::TearDown();
    }
    // Lists the kinds of the player's waiting actions in queue order; the player must have been
    // made first.
    std::vector<std::string> Queue() const {
        std::vector<std::string> kinds;
        for (const auto& a : player->GetActionQueue().GetActions()) kinds.push_back(Kind(a.get()));
        return kinds;
    }
};

// One line of the tap table. Fields left out keep their defaults, so a short row expects no
// wrong-click mark, a shaken piece and no immediate use.
struct Row {
    const char* what;
    bool reachable;  // false: a wall of height 9 on column 2 keeps the character from the tap
    // Places the tapped component at (3, 1) (or nothing) and returns it.
    std::function<LevelBaseComponentBehaviour*(TapRules&)> place;
    std::vector<std::string> queue;
    std::vector<std::string> texts;
    bool mark = false;
    // Checked only when the row places a component; rows for bare tiles leave it at its default
    // without effect.
    bool shaken = true;
    int uses = 0;  // of the tapped piece, at once (the remote NPC)
};

// Every row starts from nothing: runtime, template cache, inventory, level, player and piece are
// made anew, because the fixture itself is set up only once for the whole table. The trace names
// the row that failed.
TEST_F(TapRules, EveryRowOfTheTapTable) {
    // A removed tile is dug after its start (one loaded removed takes itself away).
    auto tile = [](bool removed, bool permanent) {
        return [=](TapRules& t) {
            auto* c = t.Place<LevelTileBehaviour>("Tile", {3, 0, 1});
            c->Content->IsPermanent = permanent;
            if (removed) t.afterStart = [c] { c->Content->IsRemoved = true; };
            return c;
        };
    };
    auto lever = [](bool locked) {
        return [=](TapRules& t) {
            auto* c = t.Place<FakeLever>("Lever", {3, 0, 1});
            c->Content->IsLocked = locked;
            return c;
        };
    };
    // The game's own lever, beside the stand-in.
    auto gameLever = [](bool locked) {
        return [=](TapRules& t) {
            auto* c = t.Place<Game::Level::Components::LevelTriggerLeverBehaviour>("Lever", {3, 0, 1});
            c->Content = std::make_shared<ContentTriggerLever>(std::nullopt);
            c->Content->IsLocked = locked;
            return c;
        };
    };
    auto laser = [](bool draggable, bool rotatable) {
        return [=](TapRules& t) {
            auto* c = t.Place<FakeLaser>("Mirror", {3, 0, 1});
            c->Content->IsDraggable = draggable;
            c->Content->IsRotateable = rotatable;
            return c;
        };
    };
    // Takes the remote flag of each state and the current index. An index past the list counts as
    // not remote, which is why the row with one state and index 3 expects an ordinary use.
    auto npc = [](std::vector<bool> remote, int index) {
        return [=](TapRules& t) {
            auto* c = t.Place<FakeNpc>("Npc", {3, 0, 1});
            c->StatesRemote = remote;
            c->Content->StatesIndex = index;
            return c;
        };
    };
    // A door with no material list differs from one whose materials are lacking: tapped while
    // closed, the first reports that it is not open yet, the second that the key was not found.
    auto door = [](bool opened, std::optional<std::vector<Definition::MaterialPair>> materials, bool byClick,
                   bool blocked = false) {
        return [=](TapRules& t) {
            auto* c = t.Place<LevelDoorBehaviour>("Door", {3, 0, 1});
            c->Content->IsOpened = opened;
            c->Content->IsOneWay = false;
            c->Content->MaterialIdsToOpen = materials;
            c->Content->CanBeOpenedByClick = byClick;
            // A second component on the door's own tile makes the tile unwalkable although the
            // door is open, and the tap then queues nothing.
            if (blocked) t.Place<Blocker>("Rock", {3, 0, 1});
            return c;
        };
    };
    const std::vector<std::string> USE = {"Walk", "Use", "Turn"};
    const std::string CANT = Constants::LOCA_CANT_GO_THERE;

    // In the rows without a path, "Turn" is the action queued before the tap, not an answer to it;
    // it shows that the tap neither adds to the queue nor clears it. Texts are compared in order:
    // a locked lever out of reach first reports the lock, then that the way is barred.
    const std::vector<Row> rows = {
        {"tile", true, tile(false, false), {"Walk", "Dig", "Turn"}, {}},
        {"permanent tile", true, tile(false, true), {"Walk", "Cinematic", "Dig", "Turn"}, {}},
        {"removed tile", true, tile(true, false), {}, {}, false, false},
        {"removed tile, no path", false, tile(true, false), {"Turn"}, {CANT}, true, false},
        {"lever", true, lever(false), USE, {}},
        {"locked lever", true, lever(true), {}, {Constants::LOCA_LEVER_IS_LOCKED}},
        {"the game's lever", true, gameLever(false), USE, {}},
        {"the game's locked lever", true, gameLever(true), {}, {Constants::LOCA_LEVER_IS_LOCKED}},
        {"locked lever, no path", false, lever(true), {"Turn"}, {Constants::LOCA_LEVER_IS_LOCKED, CANT}, true},
        {"draggable block", true,
         [](TapRules& t) { return t.Place<FakeBlock>("Block", {3, 0, 1}); }, {"Walk", "Possess"}, {}},
        {"block not draggable", true,
         [](TapRules& t) {
             auto* c = t.Place<FakeBlock>("Block", {3, 0, 1});
             c->Content->IsDraggable = false;
             return c;
         },
         {}, {}},
        {"laser piece turnable only", true, laser(false, true), {"Walk", "Animation", "OnComplete"}, {}},
        {"laser piece draggable and turnable is taken", true, laser(true, true), {"Walk", "Possess"}, {}},
        {"laser piece draggable only", true, laser(true, false), {"Walk", "Possess"}, {}},
        {"laser piece neither", true, laser(false, false), {}, {}},
        {"pickup", true, [](TapRules& t) { return t.Place<LevelPickupBehaviour>("Pickup", {3, 0, 1}); }, USE, {}},
        {"remote NPC", true, npc({false, true}, 1), {}, {}, false, true, 1},
        {"NPC", true, npc({true, false}, 1), USE, {}},
        {"NPC with its state index past its states", true, npc({true}, 3), USE, {}},
        {"open door", true, door(true, std::nullopt, false), {"Walk", "Turn"}, {}},
        {"open door on a blocked tile", true, door(true, std::nullopt, false, true), {}, {}},
        {"closed door, materials held", true, door(false, std::vector<Definition::MaterialPair>{{WAX, 1}}, false), USE, {}},
        {"closed door opened by a tap", true, door(false, std::nullopt, true), USE, {}},
        {"closed door", true, door(false, std::nullopt, false), {}, {Constants::LOCA_DOOR_NOT_OPENED_YET}},
        {"closed door, materials lacking", true, door(false, std::vector<Definition::MaterialPair>{{COINS, 5}}, false),
         {}, {Constants::LOCA_DOOR_KEY_NOT_FOUND}},
        {"sign", true, [](TapRules& t) { return t.Place<FakeSign>("Sign", {3, 0, 1}); }, USE, {}},
        {"entrance", true, [](TapRules& t) { return t.Place<LevelEntranceBehaviour>("Entrance", {3, 0, 1}); }, {"Walk"}, {}},
        {"another component", true, [](TapRules& t) { return t.Place<Blocker>("Decoration", {3, 0, 1}); }, {}, {}},
        {"bare walkable tile", true, [](TapRules&) -> LevelBaseComponentBehaviour* { return nullptr; }, {"Walk", "Turn"}, {}},
        {"bare unwalkable tile", true,
         [](TapRules& t) -> LevelBaseComponentBehaviour* {
             t.Place<Blocker>("Unseen", {3, 0, 1});
             return nullptr;
         },
         {}, {CANT}, true},
        {"remote NPC, no path", false, npc({true}, 0), {"Turn"}, {}, false, true, 1},
        {"NPC, no path", false, npc({false}, 0), {"Turn"}, {CANT}, true},
        {"bare tile, no path", false, [](TapRules&) -> LevelBaseComponentBehaviour* { return nullptr; }, {"Turn"}, {CANT}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Clears away the previous row's objects, so that its marks and pieces cannot be counted
        // in this one.
        Engine::Runtime::Reset();
        Engine::Templates::ClearCache();
        // Tile (x, y) is stored at x + y * 5. The wall fills entries 2, 7 and 12, the whole of
        // column 2, and so parts the character at (0, 1) from the tap at (3, 1) with no way round.
        std::vector<float> heights(5 * 3, 0.0f);
        if (!row.reachable)
            for (int y = 0; y < 3; ++y) heights[static_cast<std::size_t>(2 + y * 5)] = 9.0f;
        // The session outlives the row; without this the wax given below would pile up from row to
        // row.
        sessions.PlayerSession->InventoryMaterials.clear();
        StartLevelWithHub(5, 3, heights);
        player = MakeCharacter(0, 1);
        if (!row.reachable) {
            // Something already queued: the rows without a path leave it alone.
            player->GetActionQueue().AddToQueue(std::make_shared<ActionCharacterTurnToCamera>(player, 5.0f));
        }
        // Two units of wax and no coins: enough for the door that asks for one wax, and nothing
        // towards the one that asks for five coins.
        AppContext::Models->PlayerModel->AddMaterialToInventory(WAX, 2.0f, false, true);
        // The last row's function holds a pointer to a component that is gone by now. It has to be
        // cleared before place runs, since place may set a new one.
        afterStart = nullptr;
        LevelBaseComponentBehaviour* component = row.place(*this);
        Frames(1);  // the components start
        if (afterStart) afterStart();
        // The recorder lives as long as the fixture, so texts from earlier rows or from the start
        // of the components would otherwise count as this tap's.
        ui.Texts.clear();

        // Grid y is world z: the piece placed at (3, 0, 1) stands on tile (3, 1).
        ControlActorCharacter(player).ClickOnTile(3, 1, {}, component);

        EXPECT_THAT(Queue(), ElementsAreArray(row.queue));
        EXPECT_THAT(ui.Texts, ElementsAreArray(row.texts));
        EXPECT_EQ(ClickMarksAt({3, row.reachable ? 0.2f : 0.2f, 1}), row.mark ? 1 : 0);
        if (component) {
            EXPECT_EQ(component->gameObject()->GetComponent<Game::Look::AnimationShakeAutodestroy>() != nullptr, row.shaken);
        }
        // The cast gives null for a bare tile as well as for other pieces, so only NPC rows are
        // checked. A remote NPC is used once during the tap itself, even without a path; the
        // others stay at 0 until their queued use runs.
        if (auto* used = dynamic_cast<FakeNpc*>(component)) {
            EXPECT_EQ(used->Uses, row.uses);
        }
    }
}

TEST_F(TapRules, ALaserPieceRegistersWithTheHubWhenItStartsAndLeavesWhenDestroyed) {
    StartLevelWithHub(5, 3);
    auto* piece = Place<FakeLaser>("Mirror", {3, 0, 1});
    // The piece registers while starting, so the hub is asked only after a frame.
    Frames(1);
    EXPECT_EQ(hub->GetActorLaserOnTile(3, 1), piece);
    // Takes effect at once, so no frame is needed before the hub is asked again; the piece pointer
    // must not be used after this.
    Engine::DestroyImmediate(piece->gameObject());
    EXPECT_EQ(hub->GetActorLaserOnTile(3, 1), nullptr);
}

TEST_F(TapRules, OutsideTheGridNothingHappens) {
    StartLevelWithHub(5, 3);
    player = MakeCharacter(0, 1);
    // The grid is 5 wide, so its columns end at 4 and column 7 lies outside.
    auto* lever = Place<FakeLever>("Lever", {7, 0, 1});
    // Inside the grid a locked lever would answer with a text and a shake; having neither shows
    // that the tap ended before the piece was looked at.
    lever->Content->IsLocked = true;
    Frames(1);
    ControlActorCharacter(player).ClickOnTile(7, 1, {}, lever);
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(ui.Texts.empty());
    EXPECT_EQ(lever->gameObject()->GetComponent<Game::Look::AnimationShakeAutodestroy>(), nullptr);
}

TEST_F(TapRules, ADoorNeedingTwoMaterialsMarksTheFirstOneLacking) {
    struct Case {
        std::vector<std::pair<int, float>> owned;
        std::vector<int> markers;
    };
    // The door asks for wax first and coins second. With only the coins held the marker names wax,
    // with only the wax held it names coins, and with both there is no marker and the usual walk
    // and use are queued.
    const Case cases[] = {{{{COINS, 5}}, {WAX}}, {{{WAX, 1}}, {COINS}}, {{{WAX, 1}, {COINS, 5}}, {}}};
    for (const auto& c : cases) {
        Engine::Runtime::Reset();
        // The inventory belongs to the session and survives the runtime reset, so materials from
        // the previous case have to be removed by hand.
        sessions.PlayerSession->InventoryMaterials.clear();
        StartLevelWithHub(5, 3);
        for (auto [id, amount] : c.owned) AppContext::Models->PlayerModel->AddMaterialToInventory(id, amount, false, true);
        player = MakeCharacter(0, 1);
        auto* door = Place<LevelDoorBehaviour>("Door", {3, 0, 1});
        door->Content->MaterialIdsToOpen = std::vector<Definition::MaterialPair>{{WAX, 1}, {COINS, 5}};
        Frames(1);
        // Cleared after the frame that starts the door, so that only what the tap shows is
        // compared.
        ui.Markers.clear();
        ui.Texts.clear();
        ControlActorCharacter(player).ClickOnTile(3, 1, {}, door);
        EXPECT_THAT(ui.Markers, ElementsAreArray(c.markers));
        if (c.markers.empty()) {
            EXPECT_TRUE(ui.Texts.empty());
            EXPECT_THAT(Queue(), ElementsAreArray({"Walk", "Use", "Turn"}));
        } else {
            EXPECT_THAT(ui.Texts, ElementsAreArray({Constants::LOCA_DOOR_KEY_NOT_FOUND}));
        }
    }
}

TEST_F(TapRules, APressAndReleaseOnTheScreenRayCastsToTheTileUnderThePointer) {
    StartLevelWithHub(5, 3);
    player = MakeCharacter(0, 1);
    auto* tile = Place<LevelTileBehaviour>("Tile", {3, 0, 1});
    tile->gameObject()->AddComponent<Engine::BoxCollider>();
    // Something nearer the camera but elsewhere must not be hit.
    Place<Blocker>("Decoration", {1, 0, 1})->gameObject()->AddComponent<Engine::BoxCollider>();
    auto* cameraObject = Engine::GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    cameraObject->transform()->SetPosition({2, 8, -4});
    cameraObject->transform()->LookAt({2, 0, 1});
    Frames(1);

    Game::Level::Controls::ControlActors router;
    router.RegisterPlayer(player);
    // The screen point is worked out from a spot above the tile, so the test does not depend on
    // the screen's size or on the camera's exact view.
    const Engine::Vector3 screen = camera->WorldToScreenPoint({3, 0.5f, 1});
    Engine::Input::FeedPointerPress({screen.x, screen.y});
    // Input frames are advanced by hand instead of stepping the runtime. The router sees press and
    // release in separate updates, while the queued actions do not start to run and are all still
    // there to compare.
    Engine::Input::BeginFrame();
    router.Update();
    // The pointer drifts by 5 px between press and release, which still has to count as a tap.
    Engine::Input::FeedPointerRelease({screen.x + 5, screen.y});
    Engine::Input::BeginFrame();
    router.Update();

    EXPECT_THAT(Queue(), ElementsAreArray({"Walk", "Dig", "Turn"}));
    // Input is static, so the pointer's state would otherwise reach into the next test.
    Engine::Input::Reset();
}

}  // namespace TapRules
}  // namespace
