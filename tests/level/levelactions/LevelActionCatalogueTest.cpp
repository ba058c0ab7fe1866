// The one-shot level actions on the 5x5 level with the game's models: the line every action
// writes first, the missing-reference rules, the state-step arithmetic, tile heights, the
// digger, loot, the camera, the analytics and the progress actions.
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <functional>
#include <memory>

#include "actors/camera/LevelCamera.h"
#include "frame/services/ServiceTable.h"
#include "look/effects/AnimationShakeAutodestroy.h"
#include "look/effects/ExplosionEffect.h"
#include "app/AppFlow.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "frame/services/adapters/AppsFlyerManager.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/models/Models.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelRoomBehaviour.h"
#include "level/components/LevelTileBlockerBehaviour.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/components/LevelTileBehaviour.h"
#include "level/decorations/LevelDecorationBehaviour.h"
#include "level/decorations/LevelDecorationWaterBehaviour.h"
#include "level/decorations/LevelFluidValveBehaviour.h"
#include "level/draggables/LevelDraggableBehaviour.h"
#include "level/levelactions/catalogue/GameActions.h"
#include "level/levelactions/catalogue/LaserActions.h"
#include "level/levelactions/catalogue/PieceActions.h"
#include "level/levelactions/catalogue/StateStep.h"
#include "level/levelactions/catalogue/TileActions.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/puzzles/LevelSocketPuzzleBehaviour.h"
#include "level/triggers/LevelTriggerFloorBehaviour.h"
#include "level/triggers/LevelTriggerLeverBehaviour.h"
#include "tests/gamestate/commands/level/LevelCommandsTestSupport.h"
#include "tests/level/PuzzleTestSupport.h"
#include "ui/Popups/Dialogs/RateBoxPopup.h"
#include "ui/Tutorial/TutorialScreen.h"

namespace LevelTest {
namespace {

using namespace Game::Level::Components;
using namespace Game::Level::LevelActions;
using Strings = std::vector<std::string>;
using testing::ElementsAre;

// ---- the state step, without a level

struct StepCase {
    // Start index, step to add and number of states, in the order in which the step functions take
    // them.
    int current, add, count;
    // Expected index when the last argument is false, then when it is true: the same start and
    // step give both answers in one row.
    int wrapped, stopped;
};

// A step past either end lands on the state at the opposite end, however far it overshoots, or
// stays at the end it crossed when stopping is asked for. It is not modulo arithmetic.
TEST(LevelActionStateStep, DecorationsWrapToTheFarEndAndStopAtTheNearOne) {
    // The rows that overshoot by two keep a modulo out: 2 + 2 with three states would give 4 % 3 =
    // 1, but the expected wrapped index is 0. Likewise 0 - 2 is expected to give 2, where a modulo
    // would give 1.
    const StepCase cases[] = {
        {2, 2, 3, 0, 2},   // past the end by two: the first state, not the second
        {2, 1, 3, 0, 2},
        {0, -1, 3, 2, 0},
        {0, -2, 3, 2, 0},  // before the start by two: the last state
        {1, 1, 3, 2, 2},
        {1, 0, 3, 1, 1},   // no step, no change
        {1, -1, 3, 0, 0},
    };
    for (const auto& c : cases) {
        // Names the failing row as start and step, for example "0 + -1", because the expectations
        // below are shared by all rows.
        SCOPED_TRACE(std::to_string(c.current) + " + " + std::to_string(c.add));
        EXPECT_EQ(DecorationStateStep(c.current, c.add, c.count, false), c.wrapped);
        EXPECT_EQ(DecorationStateStep(c.current, c.add, c.count, true), c.stopped);
    }
}

// The valve function has its own table, but the expected rule agrees with that of decorations: one
// jump to the other end when wrapping, the nearest end when stopping.
TEST(LevelActionStateStep, ValvesClampWhenStoppingAndWrapOnceWhenNot) {
    // Large steps show that the wrap happens once. From 0 a step of -5 goes to state 2, where
    // repeated wrapping over three states would give 1; with stopping it clamps to 0. The step of
    // 0 must leave the index alone in both modes.
    const StepCase cases[] = {
        {0, -1, 3, 2, 0},
        {2, 2, 3, 0, 2},
        {1, 5, 3, 0, 2},
        {0, -5, 3, 2, 0},
        {1, 0, 3, 1, 1},
        {1, 1, 3, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " + " + std::to_string(c.add));
        EXPECT_EQ(FluidValveStateStep(c.current, c.add, c.count, false), c.wrapped);
        EXPECT_EQ(FluidValveStateStep(c.current, c.add, c.count, true), c.stopped);
    }
}

// ---- the actions on the small level

class LevelActionCatalogueTest : public PuzzleFixture {
protected:
    // Builds the player and level models on top of the puzzle level of the base fixture. The order
    // matters: definitions and inventory are ready before the models are constructed from them,
    // and the level is started before its grid is sized and the hub is pointed at it.
    void SetUp() override {
        PuzzleFixture::SetUp();
        AppContext::Definitions = LevelCommandsTest::LoadDefinitions();
        // The 50 energy is the budget for the digger test, which spends 4 + 2 of it and expects 44
        // to be left. It is added before the models are built from the sessions.
        sessions.PlayerSession->InventoryMaterials.emplace_back(LevelCommandsTest::ENERGY, 50.0f);
        AppContext::Models = std::make_shared<Models>(sessions, AppContext::Definitions);
        // A bare pointer to the levels model. The models object in AppContext keeps ownership, so
        // it has to stay in place for as long as the hub uses this pointer.
        auto* gameLevels = AppContext::Models->LevelsModel.get();
        gameLevels->CurrentLevelName = "lv_twenty";
        gameLevels->StartLevel("lv_twenty");
        // The grid must have the size of the fixture's level, so that tile ids taken from
        // positions index the same tiles in the height map.
        gameLevels->CurrentLevel->Init(Size, Size);
        hub->UseLevelsModel(gameLevels);
        // The flag is static and outlives a single test. Without this reset, an earlier final
        // tutorial step in the same process would suppress the attribution line that a later test
        // counts.
        Analytics::LevelActionAnalyticsTutorialStep::TUTORIAL_COMPLETE_SENT = false;
    }

    // The level started in SetUp. The pointer is dereferenced without a check, so this is valid
    // after SetUp has called StartLevel.
    Model::Levels::LevelModel& Played() { return *AppContext::Models->LevelsModel->CurrentLevel; }
    Model::Player::PlayerModel& Player() { return *AppContext::Models->PlayerModel; }
    // Inventory amounts come back as double. The tests compare them exactly, which works because
    // the amounts they expect are whole numbers.
    double Amount(int materialId) { return Player().GetMaterialCountInInventory(materialId); }

    // Creates a new game object holding one action of type T and returns the component, which the
    // engine object owns. The default name "Act" is part of the text an action logs, so the table
    // test relies on it.
    template <class T>
    T* Act(const std::string& name = "Act") {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }
    // Places a door that can be opened and closed again: with IsOneWay set, a door that has been
    // opened would ignore a later toggle. Grid y becomes world z, and world y stays 0 as the
    // height.
    LevelDoorBehaviour* Door(const std::string& name, int x, int y) {
        auto* door = Place<LevelDoorBehaviour>(name, {float(x), 0, float(y)});
        door->UID = name;
        door->Content->IsOneWay = false;
        return door;
    }
    // Gives the decoration fresh content and the requested number of default states. Passing 0
    // makes one with no valid index at all, which the refusal test uses.
    LevelDecorationBehaviour* Decoration(const std::string& name, int states) {
        auto* decoration = Place<LevelDecorationBehaviour>(name, {1, 0, 1});
        decoration->UID = name;
        decoration->Content = std::make_shared<ContentDecoration>(name);
        decoration->DecorationStates.resize(static_cast<std::size_t>(states));
        return decoration;
    }
    // Places a valve with three default fluid settings, so its valid indices are 0 to 2 and its
    // maximum volume is index 2.
    LevelFluidValveBehaviour* Valve(const std::string& name) {
        auto* valve = Place<LevelFluidValveBehaviour>(name, {2, 0, 2});
        valve->UID = name;
        valve->Content = std::make_shared<ContentFluidValve>(name);
        valve->Content->IsOneWay = false;
        valve->Content->FluidStates = std::vector<ContentFluidValveSetting>(3);
        return valve;
    }
    // Places a tile on grid cell x, y. Energy, loot area and dust prefab are left to the test,
    // which sets them before the first Step.
    LevelTileBehaviour* Tile(const std::string& name, int x, int y) {
        auto* tile = Place<LevelTileBehaviour>(name, {float(x), 0, float(y)});
        tile->UID = name;
        return tile;
    }
    // Points share one name, and two may stand on the same cell; the height test needs exactly
    // that to name one tile twice.
    LevelGridPointBehaviour* Point(int x, int y) {
        return Place<LevelGridPointBehaviour>("Point", {float(x), 0, float(y)});
    }
    // The lines written since the last call, plain.
    Strings Lines() {
        // Reading also empties the recorder, so two calls in a row give separate stretches of the
        // log and a test can compare a whole list with ElementsAre.
        Strings lines = recorder.Texts();
        recorder.Clear();
        return lines;
    }
    // Counts the dust effects by object name among the root objects of the active scene. Dust
    // parented under another object would not be counted.
    int Dusts() {
        int n = 0;
        for (auto* root : Engine::Scene::Active()->GetRootGameObjects()) n += root->name() == "LevelTileDigDust" ? 1 : 0;
        return n;
    }
    // The exact line an action is expected to write first. It uses the action's own ToString, so
    // object name and type are both part of the comparison.
    static std::string BaseLine(const LevelActionBase& action) {
        return "DEBUG - LEVEL ACTION - " + action.ToString() + " executed.";
    }

    // SetUp fills this and builds the models from it; as a fixture member it lives through the
    // whole test.
    Sessions sessions;
};

// Every kind with its references left empty (lists holding one empty entry): the base line
// first, then the kind's missing-reference line on its channel, and nothing of its work.
TEST_F(LevelActionCatalogueTest, EveryKindWritesItsLineFirstAlsoWhenItStopsForAMissingReference) {
    struct Case {
        // A factory and not a finished action, so each action is created inside the loop just
        // before it runs and the table itself adds nothing to the scene.
        std::function<LevelActionBase*()> make;
        std::string type;    // after "Game.Level.LevelActions."
        std::string missing; // "" when the kind has no missing-reference line
        // The channel of the missing-reference line. Most kinds report it as an error; the
        // decoration and decoration water kinds write it as a plain line and set this to false.
        bool isError = true;
    };
    // Makes a factory for kinds that hold a list. The pointer to member says which list gets one
    // value-initialised, and so empty, entry. An empty list would not do, since there would be no
    // entry to report. The pointer is captured by value because the factory is called after this
    // lambda has returned.
    auto listed = [this]<class T>(auto member) {
        return [this, member] {
            auto* a = Act<T>();
            (a->*member).emplace_back();
            return static_cast<LevelActionBase*>(a);
        };
    };
    // Makes a factory for kinds with single references: the action is left as constructed, so
    // those references are empty. The type cannot be deduced from an argument, which is why the
    // table calls operator() with it spelled out.
    auto bare = [this]<class T>() { return [this] { return static_cast<LevelActionBase*>(Act<T>()); }; };
    using namespace Analytics;
    using namespace Camera;
    using namespace Decorations;
    using namespace Doors;
    using namespace Draggables;
    using namespace FluidValves;
    using namespace LaserFilters;
    using namespace LaserMirrors;
    using namespace LaserSenzors;
    using namespace LaserSources;
    using namespace LevelData;
    // There is one row per kind, 44 in all. The missing text ends in "in " because the action's
    // own name and type are appended to it when the lines are compared.
    const std::vector<Case> cases = {
        {bare.operator()<LevelActionAnalyticsCustomEvent>(), "Analytics.LevelActionAnalyticsCustomEvent",
         "You have empty CustomEventName in "},
        {bare.operator()<LevelActionAnalyticsTutorialStep>(), "Analytics.LevelActionAnalyticsTutorialStep",
         "You have empty TutorialActionName in "},
        {listed.operator()<Blocker::LevelActionBlockerActivator>(&Blocker::LevelActionBlockerActivator::Blockers),
         "Blocker.LevelActionBlockerActivator", "You have empty Blocker in "},
        {bare.operator()<LevelActionCameraFocus>(), "Camera.LevelActionCameraFocus", "You have empty FocusOnTransform in "},
        {listed.operator()<DecorationWaters::LevelActionDecorationWaterSetActive>(
             &DecorationWaters::LevelActionDecorationWaterSetActive::decorationWaters),
         "DecorationWaters.LevelActionDecorationWaterSetActive", "You have empty Decoration in ", false},
        {listed.operator()<LevelActionDecorationAddState>(&LevelActionDecorationAddState::Decorations),
         "Decorations.LevelActionDecorationAddState", "You have empty Decoration in ", false},
        {listed.operator()<LevelActionDecorationSetActive>(&LevelActionDecorationSetActive::Decorations),
         "Decorations.LevelActionDecorationSetActive", "You have empty Decoration in ", false},
        {listed.operator()<LevelActionDecorationSetState>(&LevelActionDecorationSetState::Decorations),
         "Decorations.LevelActionDecorationSetState", "You have empty Decoration in ", false},
        {listed.operator()<LevelActionDoorDisable>(&LevelActionDoorDisable::Doors), "Doors.LevelActionDoorDisable",
         "You have empty Door in "},
        {listed.operator()<LevelActionDoorEnable>(&LevelActionDoorEnable::Doors), "Doors.LevelActionDoorEnable",
         "You have empty Door in "},
        {listed.operator()<LevelActionDoorToggle>(&LevelActionDoorToggle::Doors), "Doors.LevelActionDoorToggle",
         "You have empty Door in "},
        {bare.operator()<LevelActionDraggableMove>(), "Draggables.LevelActionDraggableMove",
         "You have empty Draggable or invalid TargetPosition in "},
        {listed.operator()<LevelActionDraggableSetIsDraggable>(&LevelActionDraggableSetIsDraggable::Draggables),
         "Draggables.LevelActionDraggableSetIsDraggable", "You have empty Draggable in "},
        {bare.operator()<LevelActionDraggbaleSwap>(), "Draggables.LevelActionDraggbaleSwap",
         "You have empty DraggbaleA or DraggbaleB in "},
        {bare.operator()<Effects::LevelActionSpawnEffect>(), "Effects.LevelActionSpawnEffect",
         "You have empty EffectPrefab or TargetPosition in "},
        {bare.operator()<LevelActionFluidValveAddVolume>(), "FluidValves.LevelActionFluidValveAddVolume", "You have empty Valve in "},
        {bare.operator()<LevelActionFluidValveMaxVolume>(), "FluidValves.LevelActionFluidValveMaxVolume", "You have empty Valve in "},
        {bare.operator()<LevelActionFluidValveMinVolume>(), "FluidValves.LevelActionFluidValveMinVolume", "You have empty Valve in "},
        {bare.operator()<LevelActionFluidValveSetVolume>(), "FluidValves.LevelActionFluidValveSetVolume", "You have empty Valve in "},
        {listed.operator()<LevelActionLaserFilterSetDraggable>(&LevelActionLaserFilterSetDraggable::LaserFilters),
         "LaserFilters.LevelActionLaserFilterSetDraggable", "You have empty LaserFilter in "},
        {listed.operator()<LevelActionLaserFilterSetRotationable>(&LevelActionLaserFilterSetRotationable::LaserFilters),
         "LaserFilters.LevelActionLaserFilterSetRotationable", "You have empty LaserFilter in "},
        {listed.operator()<LevelActionLaserMirrorSetDraggable>(&LevelActionLaserMirrorSetDraggable::LaserMirrors),
         "LaserMirrors.LevelActionLaserMirrorSetDraggable", "You have empty LaserMirror in "},
        {listed.operator()<LevelActionLaserMirrorSetRotationable>(&LevelActionLaserMirrorSetRotationable::LaserMirrors),
         "LaserMirrors.LevelActionLaserMirrorSetRotationable", "You have empty LaserMirror in "},
        {listed.operator()<LevelActionLaserSenzorSetActive>(&LevelActionLaserSenzorSetActive::LaserSenzors),
         "LaserSenzors.LevelActionLaserSenzorSetActive", "You have empty LaserSenzor in "},
        {listed.operator()<LevelActionLaserSenzorSetDraggable>(&LevelActionLaserSenzorSetDraggable::LaserSenzors),
         "LaserSenzors.LevelActionLaserSenzorSetDraggable", "You have empty LaserSenzor in "},
        {listed.operator()<LevelActionLaserSenzorSetRotationable>(&LevelActionLaserSenzorSetRotationable::LaserSenzors),
         "LaserSenzors.LevelActionLaserSenzorSetRotationable", "You have empty LaserSenzor in "},
        {bare.operator()<LevelActionLaserSourceSetBeamActivation>(), "LaserSources.LevelActionLaserSourceSetBeamActivation",
         "You have empty LaserSource in "},
        {listed.operator()<LevelActionLaserSourceSetDraggable>(&LevelActionLaserSourceSetDraggable::LaserSources),
         "LaserSources.LevelActionLaserSourceSetDraggable", "You have empty LaserSource in "},
        {listed.operator()<LevelActionLaserSourceSetRotationable>(&LevelActionLaserSourceSetRotationable::LaserSources),
         "LaserSources.LevelActionLaserSourceSetRotationable", "You have empty LaserSource in "},
        {listed.operator()<LevelActionLevelDataTileHeightAdd>(&LevelActionLevelDataTileHeightAdd::GridPoints),
         "LevelData.LevelActionLevelDataTileHeightAdd", "You have empty GridPoint in "},
        {listed.operator()<LevelActionLevelDataTileHeightSet>(&LevelActionLevelDataTileHeightSet::GridPoints),
         "LevelData.LevelActionLevelDataTileHeightSet", "You have empty GridPoint in "},
        {bare.operator()<Loot::LevelActionSpawnLoot>(), "Loot.LevelActionSpawnLoot", ""},
        {bare.operator()<Npc::LevelActionNPCSetState>(), "Npc.LevelActionNPCSetState", "You have empty NPC in "},
        {bare.operator()<Npc::LevelActionNpcAddState>(), "Npc.LevelActionNpcAddState", "You have empty NPC in "},
        {bare.operator()<Npc::LevelActionSpawnNpcToCamp>(), "Npc.LevelActionSpawnNpcToCamp", ""},
        {bare.operator()<RateBox::LevelActionOpenRateBox>(), "RateBox.LevelActionOpenRateBox", ""},
        {listed.operator()<Rooms::LevelActionRoomSetVisibility>(&Rooms::LevelActionRoomSetVisibility::Rooms),
         "Rooms.LevelActionRoomSetVisibility", "You have empty Room in "},
        {bare.operator()<SocketPuzzles::LevelActionSocketPuzzleStart>(), "SocketPuzzles.LevelActionSocketPuzzleStart",
         "You have empty SocketPuzzle in "},
        {bare.operator()<SpecialOffer::LevelActionUnlockSpecialOfferPopup>(), "SpecialOffer.LevelActionUnlockSpecialOfferPopup", ""},
        {listed.operator()<Tiles::LevelActionTileDigger>(&Tiles::LevelActionTileDigger::Tiles), "Tiles.LevelActionTileDigger",
         "You have empty Tile in "},
        {listed.operator()<TriggerFloors::LevelActionTriggerFloorLock>(&TriggerFloors::LevelActionTriggerFloorLock::TriggerFloors),
         "TriggerFloors.LevelActionTriggerFloorLock", "You have empty TriggerFloor in "},
        {listed.operator()<TriggerLevers::LevelActionTriggerLeverLock>(&TriggerLevers::LevelActionTriggerLeverLock::Levers),
         "TriggerLevers.LevelActionTriggerLeverLock", "You have empty Lever in "},
        {listed.operator()<TriggerLevers::LevelActionTriggerLeverOpen>(&TriggerLevers::LevelActionTriggerLeverOpen::Levers),
         "TriggerLevers.LevelActionTriggerLeverOpen", "You have empty Lever in "},
        {bare.operator()<Tutorial::LevelActionStartTutorial>(), "Tutorial.LevelActionStartTutorial", ""},
    };
    // Lets the fixture's level run one step before the first action executes.
    Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        LevelActionBase* action = c.make();
        recorder.Clear();
        action->Execute();
        // The text an action gives for itself: the object name in quotes, then the dotted type in
        // brackets. For the door kinds this gives, for example, 'Act'
        // [Game.Level.LevelActions.Doors.LevelActionDoorEnable].
        const std::string text = "'Act' [Game.Level.LevelActions." + c.type + "]";
        ASSERT_FALSE(recorder.Lines.empty());
        EXPECT_EQ(::Test::LogRecorder::Uncoloured(recorder.Lines[0].text), "DEBUG - LEVEL ACTION - " + text + " executed.");
        EXPECT_FALSE(recorder.Lines[0].isError);
        // Kinds without a missing-reference line are held to the base line alone; what they log
        // after it is not checked here.
        if (c.missing.empty()) continue;
        ASSERT_GE(recorder.Lines.size(), 2u);
        EXPECT_EQ(::Test::LogRecorder::Uncoloured(recorder.Lines[1].text), c.missing + text);
        EXPECT_EQ(recorder.Lines[1].isError, c.isError);
    }
    // With the switch to the camp, all 46 kinds; that one is shown below with its scene flow.
    EXPECT_EQ(cases.size() + 2, 46u);
}

// Runs the shake twice without a step in between. The rig must still carry a single shake
// component, so the second run replaces or restarts the first instead of stacking another on it.
TEST_F(LevelActionCatalogueTest, TheCameraShakeWritesNoLineAndRestartsTheRigsShake) {
    auto* rig = Engine::GameObject::Create("LevelCamera")->AddComponent<Game::Level::LevelCamera>();
    // Gives the rig one step to start before an action looks for it.
    Step();
    auto* shake = Act<Camera::LevelActionCameraShake>();
    recorder.Clear();
    shake->Execute();
    shake->Execute();
    // This is the one kind that writes no base line, which is why the table above leaves it out
    // and the scene test expects 45 lines from 46 kinds.
    EXPECT_TRUE(recorder.Lines.empty());
    EXPECT_EQ(rig->gameObject()->GetComponents<Game::Look::AnimationShakeAutodestroy>().size(), 1u);
}

TEST_F(LevelActionCatalogueTest, AListWithAMissingEntryInTheMiddleHandlesTheOthersAndLogsItOnce) {
    auto* a = Door("Door A", 1, 1);
    auto* b = Door("Door B", 3, 3);
    auto* gone = Door("Door Gone", 2, 2);
    Step();
    auto* enable = Act<Doors::LevelActionDoorEnable>();
    // The list is filled while all three doors exist. Destroying the middle one afterwards leaves
    // its entry in place but missing, which is a different case from an entry that was empty from
    // the start.
    enable->Doors = {a, gone, b};
    Engine::DestroyImmediate(gone->gameObject());
    recorder.Clear();

    enable->Execute();

    EXPECT_TRUE(a->Content->IsOpened);
    EXPECT_TRUE(b->Content->IsOpened);
    // The missing entry is reported once on the error channel, and the total of one error shows
    // that the doors on both sides of it were handled without complaint.
    EXPECT_EQ(recorder.Count("You have empty Door in " + enable->ToString(), true), 1);
    EXPECT_EQ(recorder.Errors().size(), 1u);

    // Enabling an open door, or toggling a used one-way door, changes nothing.
    b->Content->IsOneWay = true;
    // Both doors are already open, so this run must leave them open; had enabling worked as a
    // switch, the toggle below would give the opposite results.
    enable->Execute();
    auto* toggle = Act<Doors::LevelActionDoorToggle>();
    toggle->Doors = {a, b};
    // Door A is open and works both ways, so it closes. Door B is open and has just been made
    // one-way, so it stays open.
    toggle->Execute();
    EXPECT_FALSE(a->Content->IsOpened);
    EXPECT_TRUE(b->Content->IsOpened);
}

// Takes the step rule through the real action and checks what is stored in the content. Each step
// starts from the index the previous one left, so the order of the blocks matters: 2, 0, 0, then
// 2.
TEST_F(LevelActionCatalogueTest, DecorationStepsWrapOrStopAndAnIndexOutsideTheStatesIsRefused) {
    auto* deco = Decoration("Deco", 3);
    Step();
    auto* add = Act<Decorations::LevelActionDecorationAddState>();
    add->Decorations = {deco};

    // Starts on the last of three states. Adding 2 with stopping keeps 2; the same step without
    // stopping goes to 0.
    deco->Content->StateIndex = 2;
    add->AddToState = 2;
    add->StopOnLastIndex = true;
    add->Execute();
    EXPECT_EQ(deco->Content->StateIndex, 2);
    add->StopOnLastIndex = false;
    add->Execute();
    EXPECT_EQ(deco->Content->StateIndex, 0);
    // From index 0 a step of -1 stays at 0 with stopping and goes to 2 without it.
    add->AddToState = -1;
    add->StopOnLastIndex = true;
    add->Execute();
    EXPECT_EQ(deco->Content->StateIndex, 0);
    add->StopOnLastIndex = false;
    add->Execute();
    EXPECT_EQ(deco->Content->StateIndex, 2);
    // A step that overshoots is brought back into range before it is applied, so it must not
    // produce the error that an index out of range gives.
    EXPECT_TRUE(recorder.Errors().empty());

    auto* set = Act<Decorations::LevelActionDecorationSetState>();
    set->Decorations = {deco};
    // Setting does not wrap or clamp as adding does. With three states the highest index is 2, so
    // 3 is refused with an error and the decoration keeps its index.
    set->StateIndex = 3;
    recorder.Clear();
    set->Execute();
    EXPECT_EQ(deco->Content->StateIndex, 2);
    EXPECT_TRUE(recorder.ErrorMentions("has no state 3 (it has 3)"));
    set->StateIndex = 1;
    set->Execute();
    EXPECT_EQ(deco->Content->StateIndex, 1);

    // A decoration without states has no state to step to.
    auto* bare = Decoration("Bare", 0);
    Step();
    add->Decorations = {bare};
    // StopOnLastIndex is still false from above. With a count of 0 the step from 0 to 1 is past
    // the end and becomes 0, and that index is then refused as well, which is why the message
    // names state 0 and not 1.
    add->AddToState = 1;
    recorder.Clear();
    add->Execute();
    EXPECT_EQ(bare->Content->StateIndex, 0);
    EXPECT_TRUE(recorder.ErrorMentions("has no state 0 (it has 0)"));
}

// The NPC action moves on by one state and, unlike decorations and valves, neither wraps nor stops
// quietly at the end: the step beyond the last state is refused with an error.
TEST_F(LevelActionCatalogueTest, NpcStatesStayInsideTheirList) {
    auto* npc = Place<LevelNPCBehaviour>("Npc", {2, 0, 2});
    npc->UID = "Npc";
    npc->Content = std::make_shared<ContentNPC>("Npc");
    // Two states, so the first run goes from 0 to 1 and the second asks for index 2, which does
    // not exist.
    npc->States.resize(2);
    Step();
    auto* next = Act<Npc::LevelActionNpcAddState>();
    next->NPC = npc;
    next->Execute();
    EXPECT_EQ(npc->Content->StatesIndex, 1);
    recorder.Clear();
    next->Execute();
    EXPECT_EQ(npc->Content->StatesIndex, 1) << "the last state has no next one";
    EXPECT_TRUE(recorder.ErrorMentions("has no state 2 (it has 2)"));

    auto* set = Act<Npc::LevelActionNPCSetState>();
    set->NPC = npc;
    // Negative indices are refused too, so the range check covers both ends; the NPC stays on 1
    // until the valid index 0 is set.
    set->StateIndex = -1;
    set->Execute();
    EXPECT_EQ(npc->Content->StatesIndex, 1);
    set->StateIndex = 0;
    set->Execute();
    EXPECT_EQ(npc->Content->StatesIndex, 0);
}

// Follows one valve through all four volume actions. Its index carries over from one to the next,
// so each expectation also depends on the steps before it.
TEST_F(LevelActionCatalogueTest, ValveStepsWrapOrStopAndTheEndsAreItsFirstAndLastStates) {
    auto* valve = Valve("Valve");
    Step();
    auto* add = Act<FluidValves::LevelActionFluidValveAddVolume>();
    add->Valve = valve;
    // From 0 a step of -1 stays at 0 with stopping and wraps to 2 without it. The step of 0 that
    // follows runs in wrapping mode and must still leave the valve on 2, although that is its last
    // state.
    add->AddToValveState = -1;
    add->StopOnLastIndex = true;
    add->Execute();
    EXPECT_EQ(valve->Content->CurrentStateIndex, 0);
    add->StopOnLastIndex = false;
    add->Execute();
    EXPECT_EQ(valve->Content->CurrentStateIndex, 2);
    add->AddToValveState = 0;
    add->Execute();
    EXPECT_EQ(valve->Content->CurrentStateIndex, 2);

    auto* min = Act<FluidValves::LevelActionFluidValveMinVolume>();
    min->Valve = valve;
    min->Execute();
    EXPECT_EQ(valve->Content->CurrentStateIndex, 0);
    // The maximum is the last index, 3 - 1 = 2, and not the number of states.
    auto* max = Act<FluidValves::LevelActionFluidValveMaxVolume>();
    max->Valve = valve;
    max->Execute();
    EXPECT_EQ(valve->Content->CurrentStateIndex, 2);
    auto* set = Act<FluidValves::LevelActionFluidValveSetVolume>();
    set->Valve = valve;
    set->FluidStateSetTo = 1;
    set->Execute();
    EXPECT_EQ(valve->Content->CurrentStateIndex, 1);
    recorder.Clear();
    // Setting an absolute state does not clamp: 7 is refused with an error and the valve stays on
    // 1, where a clamp would have moved it to 2.
    set->FluidStateSetTo = 7;
    set->Execute();
    EXPECT_EQ(valve->Content->CurrentStateIndex, 1);
    EXPECT_TRUE(recorder.ErrorMentions("has no fluid state 7"));
}

// One sequence of three adds and two sets, with start heights chosen close to the limits of 0 and
// 20 so that small steps reach them.
TEST_F(LevelActionCatalogueTest, HeightsAreReadBeforeTheyChangeAddClampsSetDoesNotAndTheSoundAlwaysPlays) {
    auto* sounds = Engine::GameObject::Create("SoundManager")->AddComponent<Sounds::SoundManager>();
    // The clip has to be assigned before the first action runs, because the sounds are later
    // counted by comparing clips with this one.
    sounds->Sound_RaisePlatform = Engine::AudioClip::Create("Sound_RaisePlatform", 1.0f);
    const int high = Utils::TilePos::GetTileId(1, 1), low = Utils::TilePos::GetTileId(3, 3);
    // Heights are written straight into the map by tile id, so no command or sound precedes the
    // actions under test.
    Played().HeightMap[static_cast<std::size_t>(high)] = 19.5f;
    Played().HeightMap[static_cast<std::size_t>(low)] = 0.5f;
    auto* a = Point(1, 1);
    auto* sameTile = Point(1, 1);
    auto* b = Point(3, 3);
    Step();
    // Counts the pool entries that hold the platform clip. Empty entries are skipped by the null
    // test before their clip is read.
    auto raises = [&] {
        int n = 0;
        for (const auto& s : sounds->Pool())
            if (s && s->clip == sounds->Sound_RaisePlatform) ++n;
        return n;
    };

    auto* add = Act<LevelData::LevelActionLevelDataTileHeightAdd>();
    // Both points stand on tile 1, 1. Each new height is worked out from the height read
    // beforehand, 19.5 + 0.25 = 19.75; adding one after the other would give 20.0.
    add->GridPoints = {a, sameTile};
    add->AddToHeight = 0.25f;
    add->Execute();
    EXPECT_FLOAT_EQ(Played().GetHeightByTileId(high), 19.75f) << "one tile named twice rises once";
    add->GridPoints = {a, b};
    // The high tile would reach 19.75 + 1 = 20.75 and is held at 20, while the low one goes from
    // 0.5 to 1.5 untouched by any limit.
    add->AddToHeight = 1.0f;
    add->Execute();
    EXPECT_FLOAT_EQ(Played().GetHeightByTileId(high), 20.0f);
    EXPECT_FLOAT_EQ(Played().GetHeightByTileId(low), 1.5f);
    // 1.5 - 2 = -0.5, which is held at the lower limit of 0.
    add->AddToHeight = -2.0f;
    add->Execute();
    EXPECT_FLOAT_EQ(Played().GetHeightByTileId(low), 0.0f);

    auto* set = Act<LevelData::LevelActionLevelDataTileHeightSet>();
    set->GridPoints = {b};
    // 25 is above the limit that holds for adding; setting takes the value as it is.
    set->NewHeight = 25.0f;
    set->Execute();
    EXPECT_FLOAT_EQ(Played().GetHeightByTileId(low), 25.0f);

    // An empty list changes nothing and tells no one, and still sounds.
    set->GridPoints.clear();
    recorder.Clear();
    set->Execute();
    // The exact list shows that the command still runs with no points, and that neither an error
    // nor any further line follows it.
    EXPECT_THAT(Lines(), ElementsAre(BaseLine(*set), "DEBUG - COMMAND - LevelDataChangeTileHeightCommand"));
    // Three adds and two sets have run, and the set with the empty list is one of the five.
    EXPECT_EQ(raises(), 5);
}

// Digs three tiles in one run, the middle one already removed, then a fourth with animation and
// without loot. Both tiles dug in the first run have a dust prefab, so the absence of dust there
// is due to IsInstant and not to a missing prefab.
TEST_F(LevelActionCatalogueTest, TheDiggerDigsFinishesAndPaysEachTileSkippingRemovedOnesSilently) {
    auto* first = Tile("First", 1, 1);
    first->ParticleTileDigPrefab = Engine::TemplateRef{"DynamicPrefabs/Others/LevelTileDigDust"};
    first->Content->LootAreaId = LevelCommandsTest::WAX_AREA;
    // Fixed energy prices of 4 and, further down, 2 make the sums below independent of the tile
    // definitions.
    first->SetEnergyOverride(4);
    auto* removed = Tile("Removed", 2, 1);
    removed->Content->IsPermanent = true;  // a removed normal tile would leave the scene at its start
    removed->Content->IsRemoved = true;
    auto* second = Tile("Second", 3, 1);
    second->ParticleTileDigPrefab = Engine::TemplateRef{"DynamicPrefabs/Others/LevelTileDigDust"};
    second->SetEnergyOverride(2);
    Step();
    auto* digger = Act<Tiles::LevelActionTileDigger>();
    digger->Tiles = {first, removed, second};
    digger->IsInstant = true;
    digger->IsWithLoot = true;
    recorder.Clear();

    digger->Execute();

    EXPECT_TRUE(first->Content->IsRemoved);
    EXPECT_TRUE(second->Content->IsRemoved);
    EXPECT_EQ(Played().TilesDigCount, 2) << "the removed tile is not dug again";
    EXPECT_EQ(Amount(LevelCommandsTest::WAX), 2.0) << "the first tile's loot area";
    // 50 - 4 - 2 = 44. The experience gained, 6, equals the energy spent, and the removed tile
    // adds to neither.
    EXPECT_EQ(Amount(LevelCommandsTest::ENERGY), 44.0);
    EXPECT_EQ(Amount(LevelCommandsTest::XP), 6.0);
    // An already removed tile is skipped without a line, in contrast to an empty entry in the
    // list, which is reported as an error.
    EXPECT_TRUE(recorder.Errors().empty());
    EXPECT_EQ(Dusts(), 0) << "no dust when instant";

    auto* third = Tile("Third", 4, 4);
    third->ParticleTileDigPrefab = Engine::TemplateRef{"DynamicPrefabs/Others/LevelTileDigDust"};
    Step();
    digger->Tiles = {third};
    digger->IsInstant = false;
    // With loot switched off the tile is still removed, but the energy stays at the 44 left by the
    // first run. Leaving IsInstant off lets the one dust effect appear.
    digger->IsWithLoot = false;
    digger->Execute();
    EXPECT_TRUE(third->Content->IsRemoved);
    EXPECT_EQ(Amount(LevelCommandsTest::ENERGY), 44.0) << "without loot the energy stays";
    EXPECT_EQ(Dusts(), 1);
}

// Runs the same action three times: with nothing to give, with areas and materials but no target,
// and with a target. The markers are the flying loot whose start position is being checked.
TEST_F(LevelActionCatalogueTest, SpawnedLootTakesOnlyTheFirstAreaAndFliesFromTheTargetOrElseFromTheAction) {
    std::vector<std::string> commandJournal;
    LevelCommandsTest::FakeNeighbours markers{commandJournal};
    // Declared after the fake it installs, so at the end of the test it is destroyed first and the
    // installed service does not outlive its object.
    ScopedService<Commands::Level::ILevelCommandNeighbours> installed(&markers);
    auto* loot = Act<Loot::LevelActionSpawnLoot>("Loot");
    loot->transform()->SetPosition({4, 1, 0});
    auto* target = Engine::GameObject::Create("Chest");
    target->transform()->SetPosition({2, 0, 3});

    loot->Execute();  // no area, no target
    EXPECT_EQ(Amount(LevelCommandsTest::WAX), 0.0);

    // Both areas are listed, but the player gets wax from the first and no coffer from the second.
    // The materials are paid on top of the area's loot.
    loot->LootAreaIds = {LevelCommandsTest::WAX_AREA, LevelCommandsTest::CHEST_AREA};
    loot->LootMaterials = {{LevelCommandsTest::COINS, 5}};
    loot->Execute();
    EXPECT_EQ(Amount(LevelCommandsTest::WAX), 2.0);
    EXPECT_EQ(Amount(LevelCommandsTest::COFFER), 0.0) << "only the first area";
    EXPECT_EQ(Amount(LevelCommandsTest::COINS), 5.0);
    ASSERT_FALSE(markers.Markers.empty());
    for (const auto& m : markers.Markers) {
        // Checked separately from the position so that a NaN or infinite coordinate is reported as
        // such.
        EXPECT_TRUE(std::isfinite(m.WorldPosition.x) && std::isfinite(m.WorldPosition.y) && std::isfinite(m.WorldPosition.z));
        EXPECT_EQ(m.WorldPosition, Engine::Vector3(4, 1, 0));
    }
    // Removes the markers of the previous run, so that front() below belongs to the run with a
    // target. The action itself still stands at 4, 1, 0, which shows that the target wins over it.
    markers.Markers.clear();
    loot->TargetPosition = target->transform();
    loot->Execute();
    ASSERT_FALSE(markers.Markers.empty());
    EXPECT_EQ(markers.Markers.front().WorldPosition, Engine::Vector3(2, 0, 3));
}

// No step runs between an action and its checks, so both the tile in the content and the transform
// have to be changed by Execute itself.
TEST_F(LevelActionCatalogueTest, DraggablesMoveAndSwapAtOnceRecordsAndPlaces) {
    auto* a = Place<LevelDraggableBehaviour>("Block A", {1, 0, 1});
    a->UID = "Block A";
    a->Content = std::make_shared<ContentDraggable>("Block A");
    auto* b = Place<LevelDraggableBehaviour>("Block B", {3, 0, 1});
    b->UID = "Block B";
    b->Content = std::make_shared<ContentDraggable>("Block B");
    auto* point = Point(1, 4);
    Step();

    auto* move = Act<Draggables::LevelActionDraggableMove>();
    move->Draggable = a;
    move->TargetPosition = point;
    // Grid point 1, 4 gives TileX 1 and TileY 4 in the content, and world position 1, 0, 4.
    move->Execute();
    EXPECT_EQ(a->Content->TileX, 1);
    EXPECT_EQ(a->Content->TileY, 4);
    EXPECT_EQ(a->transform()->position(), Engine::Vector3(1, 0, 4));

    auto* swap = Act<Draggables::LevelActionDraggbaleSwap>();
    swap->DraggbaleA = a;
    swap->DraggbaleB = b;
    // The swap works from where the blocks are now: A has moved to 1, 4 and B is still at 3, 1, so
    // they trade those cells and not A's starting cell.
    swap->Execute();
    EXPECT_EQ(a->Content->TileX, 3);
    EXPECT_EQ(a->Content->TileY, 1);
    EXPECT_EQ(b->Content->TileX, 1);
    EXPECT_EQ(b->Content->TileY, 4);
    EXPECT_EQ(a->transform()->position(), Engine::Vector3(3, 0, 1));
    EXPECT_EQ(b->transform()->position(), Engine::Vector3(1, 0, 4));
}

// The source begins with its right beam off and its front beam on, and the sensor stands to its
// right in the same row. The sensor's journal shows how often the beams are rebuilt.
TEST_F(LevelActionCatalogueTest, BeamActivationSwitchesTheSidesThenRebuildsTheSourceOnceEvenWithoutEntries) {
    auto* source = Source("Source", 0, 1, Side::FRONT, {Beam(Side::RIGHT, Colour::RED, false), Beam(Side::FRONT, Colour::RED)});
    Senzor("Senzor", 4, 1, {Colour::RED});
    Ready();
    // The front beam misses the sensor, so nothing may be recorded yet; this also leaves the
    // journal empty for the next check.
    EXPECT_TRUE(TakeJournal().empty());
    auto* activation = Act<LaserSources::LevelActionLaserSourceSetBeamActivation>();
    activation->LaserSource = source;
    // Entries address beams by side. One is turned on and one off in the same run, and the single
    // sensor event below shows that the beams are rebuilt after both switches, not after each.
    activation->Data = {{Side::RIGHT, true}, {Side::FRONT, false}};
    activation->Execute();
    EXPECT_TRUE(source->Content->IsUsedAtLeastOnce);
    EXPECT_TRUE((*source->Content->LaserSourceData)[0].IsActive);
    EXPECT_FALSE((*source->Content->LaserSourceData)[1].IsActive);
    EXPECT_EQ(source->BeamCount(), 1u);
    EXPECT_EQ(TakeJournal(), (Strings{"Senzor on RED"}));

    activation->Data.clear();
    activation->Execute();
    // With no entries the beams keep their settings, but the rebuild still takes the old beam away
    // and casts it again, which the sensor sees as one off and one on.
    EXPECT_EQ(TakeJournal(), (Strings{"Senzor off RED", "Senzor on RED"}));
}

TEST_F(LevelActionCatalogueTest, TheSensorRotationActionSetsTheFlagOnTheFiltersItNames) {
    auto* filter = Filter("Filter", 2, 2, Side::FRONT, {});
    Step();
    auto* action = Act<LaserSenzors::LevelActionLaserSenzorSetRotationable>();
    action->LaserSenzors = {filter};
    action->IsRotationable = true;
    action->Execute();
    EXPECT_TRUE(filter->Content->IsRotateable);
}

// The rig starts at the origin, so the focus at 3, 0, 4 is 5 units away, the square root of 9 +
// 16.
TEST_F(LevelActionCatalogueTest, TheCameraTravelsToTheFocusAtItsOwnSpeed) {
    auto* rig = Engine::GameObject::Create("LevelCamera")->AddComponent<Game::Level::LevelCamera>();
    auto* focus = Engine::GameObject::Create("Focus");
    focus->transform()->SetPosition({3, 0, 4});
    Step();
    auto* action = Act<Camera::LevelActionCameraFocus>();
    action->FocusOnTransform = focus->transform();
    action->Execute();
    // At 30 steps a second, 14 steps cover about 4.67 units, just short of the focus. The 15th
    // completes the half second, and the rig must then stand exactly on the target without
    // overshooting.
    Step(14);  // 5 units at 10 a second: half a second
    EXPECT_NE(rig->transform()->position(), Engine::Vector3(3, 0, 4));
    Step();
    EXPECT_EQ(rig->transform()->position(), Engine::Vector3(3, 0, 4));
}

// The two actions differ in name and are both marked final. The attribution is guarded by a static
// flag, while the player's step counter is not.
TEST_F(LevelActionCatalogueTest, TwoFinalTutorialStepsTellTheAttributionOnceAndTheAnalyticsTwice) {
    auto* first = Act<Analytics::LevelActionAnalyticsTutorialStep>("First");
    first->TutorialActionName = "dig_done";
    first->IsFinalTutorialStep = true;
    auto* second = Act<Analytics::LevelActionAnalyticsTutorialStep>("Second");
    second->TutorialActionName = "dig_done_again";
    second->IsFinalTutorialStep = true;

    first->Execute();
    second->Execute();

    EXPECT_TRUE(Analytics::LevelActionAnalyticsTutorialStep::TUTORIAL_COMPLETE_SENT);
    // No attribution service is installed in the test, so the attempt shows up as this log line. A
    // count of one means that the second action did not try again.
    EXPECT_EQ(recorder.Count("DEBUG - APPSFLYER - no attribution service: af_tutorial_completion not sent", false), 1);
    EXPECT_EQ(Player().TutorialStep, 2) << "each step is counted";
}

// The unlock is stored as an event that has happened. Running it a second time finds it already
// stored and must not notify the listeners again.
TEST_F(LevelActionCatalogueTest, TheSpecialOfferUnlocksOnceWithOneEvent) {
    int raised = 0;
    Player().Events.OnHappenedEventsChanged.Add([&] { ++raised; });
    auto* unlock = Act<SpecialOffer::LevelActionUnlockSpecialOfferPopup>();
    unlock->Execute();
    unlock->Execute();
    EXPECT_TRUE(Player().IsHappenedEvent(HappenedEventId::SPECIAL_OFFER_POPUP_UNLOCKED));
    EXPECT_EQ(raised, 1);
}

// Covers both sides of the check: a finished tutorial leaves the screen idle, and one that is not
// finished starts from the same action.
TEST_F(LevelActionCatalogueTest, AFinishedTutorialIsNotStartedAgain) {
    auto* layer = Engine::GameObject::Create("Tutorial")->AddComponent<UI::Tutorial::TutorialScreen>();
    layer->TutorialSettings = {{TutorialId::TUTORIAL_CHEST_FOUND, {{}, {}}}};
    auto* start = Act<Tutorial::LevelActionStartTutorial>();
    start->TutorialId = TutorialId::TUTORIAL_DIG_INTRO;
    // Marked as finished before the action runs. The layer has no settings for this tutorial
    // either, yet no complaint is logged, as the exact line list below shows.
    Player().FinishedTutorialId(TutorialId::TUTORIAL_DIG_INTRO);
    recorder.Clear();
    start->Execute();
    EXPECT_THAT(Lines(), ElementsAre(BaseLine(*start)));
    EXPECT_EQ(UI::Tutorial::TutorialScreen::CurrentTutorialId(), TutorialId::NONE);

    start->TutorialId = TutorialId::TUTORIAL_CHEST_FOUND;
    start->Execute();
    EXPECT_EQ(UI::Tutorial::TutorialScreen::CurrentTutorialId(), TutorialId::TUTORIAL_CHEST_FOUND);
    // The current tutorial is read through a static call, so the started one is ended here to keep
    // it from showing up in a later test.
    layer->DeinitTutorial();
}

// Takes the place of the application flow and records the calls to StartCamp with their save flag;
// its other methods do nothing. The camp switch can so be executed while the test scene stays
// loaded.
class RecordingFlow : public IAppFlow {
public:
    std::vector<bool> CampStarts;
    void StartUp() override {}
    void TickServices() override {}
    void StartGameLevel(const std::string&, bool, int) override {}
    void StartGameLocation(int, int, bool) override {}
    void StartGameDailyPuzzleChallange(int, bool) override {}
    void StartMap(bool) override {}
    void StartCamp(bool savegame) override { CampStarts.push_back(savegame); }
    void ClearScenesAndScreensAndSounds() override {}
    std::string LevelToResume() override { return {}; }
    std::shared_ptr<Sessions> ExportDebugSessionData() override { return nullptr; }
    void Reset() override {}
};

TEST_F(LevelActionCatalogueTest, TheSwitchToTheCampSavesAndLeaves) {
    RecordingFlow flow;
    ScopedService<IAppFlow> installed(&flow);
    auto* toCamp = Act<Quests::LevelActionSwitchToCamp>();
    recorder.Clear();
    toCamp->Execute();
    // One call, with the save flag true. A second call or an unsaved switch would both fail the
    // list comparison.
    EXPECT_THAT(flow.CampStarts, ElementsAre(true));
    EXPECT_THAT(Lines(), ElementsAre(BaseLine(*toCamp)));
}


// The test scene holds one action of every kind, pointed at pieces of the same scene, as a
// designer would place them; each runs with every reference found.
TEST_F(LevelActionCatalogueTest, TheTestSceneRunsOneActionOfEveryKindWithEveryReferenceFound) {
    // The resource root points at the fixtures just for loading the scene. It is set back straight
    // after, so that effects and popups spawned by the actions come from the game's own data, and
    // before the null check, so that a failed load does not leave it changed.
    Engine::Resources::SetRoot(std::filesystem::path(STRATA_FIXTURES_DIR) / "levelactions");
    Engine::Scene* scene = Engine::SceneManager::LoadScene("LevelActions/catalogue");
    Engine::Resources::SetRoot(STRATA_DATA_DIR);
    ASSERT_NE(scene, nullptr);
    Engine::SceneManager::SetActiveScene(scene);
    // Lets the loaded pieces start before the actions reach into their content.
    Step();
    // The scene contains the camp switch as well, so the recording flow has to be installed before
    // the loop.
    RecordingFlow flow;
    ScopedService<IAppFlow> installed(&flow);

    std::set<std::string> kinds;
    int baseLines = 0;
    // Cleared once ahead of the loop and not inside it, because the checks for missing references
    // and errors below cover the lines of all actions together.
    recorder.Clear();
    for (auto* action : Engine::SceneManager::FindObjectsOfType<LevelActionBase>(true)) {
        // Collecting type names in a set counts kinds, not actions, so two actions of one kind
        // could not hide a kind that is absent.
        kinds.insert(LevelActionBase::DottedTypeName(action->TypeName()));
        action->Execute();
        // The count searches everything recorded so far. It adds one per action because each base
        // line contains the action's own name and type; the shake adds zero.
        baseLines += recorder.Count(BaseLine(*action), false);
    }

    EXPECT_EQ(kinds.size(), 46u);
    for (const auto& kind : kinds) EXPECT_TRUE(kind.starts_with("Game.Level.LevelActions.")) << kind;
    EXPECT_EQ(baseLines, 45) << "all but the shake";
    // Needed next to the error check, since the decoration kinds write their missing-reference
    // line outside the error channel.
    for (const auto& line : recorder.Texts()) EXPECT_EQ(line.find("You have empty"), std::string::npos) << line;
    // The streamed front() is evaluated on failure alone, that is when there is at least one
    // error, so an empty list is not read.
    EXPECT_TRUE(recorder.Errors().empty()) << recorder.Errors().front();
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<UI::Popups::RateBoxPopup::RateBoxPopup>(true).size(), 1u);

    // Finds a level piece by object name through the common base class; the callers cast it to its
    // real type and read the content directly. A name absent from the scene would give a null
    // pointer there.
    auto named = [](const std::string& name) {
        for (auto* c : Engine::SceneManager::FindObjectsOfType<LevelBaseComponentBehaviour>(true))
            if (c->name() == name) return c;
        // The cast gives this return the same type as the one in the loop, which the deduced
        // return type of the lambda requires.
        return static_cast<LevelBaseComponentBehaviour*>(nullptr);
    };
    EXPECT_FALSE(dynamic_cast<LevelTileBlockerBehaviour*>(named("Blocker"))->Content->IsBlockerActive);
    EXPECT_TRUE(dynamic_cast<LevelRoomBehaviour*>(named("Room"))->Content->IsVisible);
    EXPECT_EQ(Played().TilesDigCount, 1) << "the dug tile";
    // These are end values after the whole loop. Where two kinds act on the same piece, the index
    // depends on the order in which the actions were found and run.
    EXPECT_EQ(dynamic_cast<LevelNPCBehaviour*>(named("Npc"))->Content->StatesIndex, 2);
    EXPECT_EQ(dynamic_cast<LevelDecorationBehaviour*>(named("Decoration"))->Content->StateIndex, 1);
    EXPECT_EQ(dynamic_cast<LevelFluidValveBehaviour*>(named("Valve"))->Content->CurrentStateIndex, 0);
    EXPECT_TRUE(dynamic_cast<LevelTriggerLeverBehaviour*>(named("Lever"))->Content->IsLocked);
    EXPECT_THAT(flow.CampStarts, ElementsAre(true));
    EXPECT_EQ(UI::Tutorial::TutorialScreen::CurrentTutorialId(), TutorialId::TUTORIAL_CHEST_FOUND);
    // Ends the tutorial that the scene's action started, for the same reason as in the tutorial
    // test.
    UI::Tutorial::TutorialScreen::Instance()->DeinitTutorial();
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<Game::Look::ExplosionEffect>().size(), 1u) << "the spawned effect";
    // 31 steps are just over one second, enough for the effect to live out its time and remove
    // itself.
    Step(31);
    EXPECT_TRUE(Engine::SceneManager::FindObjectsOfType<Game::Look::ExplosionEffect>().empty()) << "gone after its second";
}

}  // namespace
}  // namespace LevelTest
