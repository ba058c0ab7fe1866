// The actions that laser sensors, trigger floors, the tile-destroyed signal and the level
// scene's creation run by their own routes, on the 5x5 level: which lists run, in what order,
// what is logged for empty entries and for a call without Init, and the loot area set-up.
#include <functional>

#include "actors/ActorBase.h"
#include "engine/GameObject.h"
#include "level/components/LevelTileBehaviour.h"
#include "level/levelactions/LevelActionLaserSenzorByCombination.h"
#include "level/levelactions/LevelActionLaserSenzorByLaserType.h"
#include "level/levelactions/LevelActionSetupLootArea.h"
#include "level/levelactions/LevelActionTileDestroyed.h"
#include "level/levelactions/LevelActionTriggerFloorPlatform.h"
#include "level/triggers/LevelTriggerFloorBehaviour.h"
#include "tests/level/PuzzleTestSupport.h"

namespace LevelTest {
namespace {

using namespace Game::Level::Components;
using namespace Game::Level::LevelActions;
using Strings = std::vector<std::string>;

// Adds nothing to ActorBase; it gives the floor tests an actor they can place and move.
class Block : public Game::Level::Actors::ActorBase {};

// Builds the pieces by hand so that each test decides what a sensor or floor holds. The labelled
// actions write their label to the journal when they run, and TakeJournal hands over what has
// gathered and empties it, so each check covers just the steps since the previous one.
class SpecialLevelActionsTest : public PuzzleFixture {
protected:
    // A sensor on (x, y) without special actions; beams are handed to it by the test.
    LevelLaserBeamSenzorBehaviour* BareSenzor(const std::string& name, int x, int y) {
        auto* senzor = Piece<LevelLaserBeamSenzorBehaviour>(name, x, y);
        senzor->Content = std::make_shared<ContentLaserSenzor>(name);
        return senzor;
    }
    // Each call makes a new beam object, so two beams of one colour are still different beams to
    // the sensors.
    LaserBeamBehaviour* BeamOf(Colour colour) {
        auto* beam = Engine::GameObject::Create("Beam " + ColourName(colour))->AddComponent<LaserBeamBehaviour>();
        beam->LaserBeamType = colour;
        return beam;
    }
    // Makes a separate action for each label, in the given order. It cannot produce an empty
    // entry; tests that need one insert it themselves.
    LevelActionList List(const Strings& labels) {
        LevelActionList list;
        for (const auto& label : labels) list.emplace_back(Action(label));
        return list;
    }
    // The object's name matters: the logged messages quote it, as in "in 'ByColour'".
    template <class T>
    T* Special(const std::string& name) {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }
    // Keeps the log's order and its repeats, so a test can check how often and in what order a
    // message came.
    std::vector<std::string> ErrorsWith(const std::string& text) {
        std::vector<std::string> found;
        for (const auto& e : recorder.Errors())
            if (e.find(text) != std::string::npos) found.push_back(e);
        return found;
    }
};

// Two red entries with a blue one between them show that the search does not stop at the first
// match and that the blue lists stay out of it. A red arrival runs the enter lists of entries 0
// and 2, the departure their exit lists.
TEST_F(SpecialLevelActionsTest, ByColourRunsEveryEntryOfTheBeamsColourInListOrder) {
    auto* senzor = BareSenzor("Senzor", 2, 2);
    auto* byColour = Special<LevelActionLaserSenzorByLaserType>("ByColour");
    byColour->LevelActionLaserSenzorData = {
        {Colour::RED, List({"red 1 on"}), List({"red 1 off"})},
        {Colour::BLUE, List({"blue on"}), List({"blue off"})},
        {Colour::RED, List({"red 2 on", "red 2 on again"}), List({"red 2 off"})},
    };
    // Puts an empty entry between the two actions of the last red list. "red 2 on again" must
    // still run, which shows that an empty entry is logged and stepped over and does not end the
    // list.
    byColour->LevelActionLaserSenzorData[2].ActionsOnEnter.insert(byColour->LevelActionLaserSenzorData[2].ActionsOnEnter.begin() + 1,
                                                                  nullptr);
    senzor->LevelActionsSpecials.emplace_back(byColour);

    LaserBeamBehaviour* red = BeamOf(Colour::RED);
    senzor->ActivateLaser(red);
    EXPECT_EQ(TakeJournal(), (Strings{"red 1 on", "red 2 on", "red 2 on again"}));
    EXPECT_EQ(ErrorsWith("You have empty"),
              (Strings{"You have empty ActionsOnEnter in 'ByColour' [Game.Level.LevelActions.LevelActionLaserSenzorByLaserType]"}));
    senzor->DeactivateLaser(red);
    EXPECT_EQ(TakeJournal(), (Strings{"red 1 off", "red 2 off"}));

    // A colour without an entry is no error; neither the arrival nor the departure runs anything.
    LaserBeamBehaviour* green = BeamOf(Colour::GREEN);
    senzor->ActivateLaser(green);
    senzor->DeactivateLaser(green);
    EXPECT_TRUE(TakeJournal().empty()) << "no entry of that colour";
}

// One sensor takes one beam at a time; each step hands it a beam, takes it away again, or
// (for "call") runs the action straight after an Init with no beam on the sensor.
struct CombinationCase {
    const char* name;
    // Each entry holds a flag for "any colour" and a beam colour. The combination is met when the
    // sensor's beam satisfies every entry.
    std::vector<LevelActionLaserSenzorByCombinationData> entries;
    std::vector<std::pair<const char*, LaserBeamType>> steps;  // "arrive", "leave", "call"
    // The labels of the whole run of steps together, so a step that must stay silent shows up as a
    // missing label.
    Strings journal;
};

// Each row checks when the combination switches between met and not met. The enter and exit lists
// run on the change alone, so repeating a state adds nothing to the journal.
TEST_F(SpecialLevelActionsTest, CombinationTable) {
    using C = LaserBeamType;
    // For the entry that takes any colour the second value does not count: a yellow beam meets it
    // although it carries WHITE.
    const LevelActionLaserSenzorByCombinationData red{false, C::RED}, blue{false, C::BLUE}, any{true, C::WHITE};
    // A red beam meets both {red, any}, but a green one fails the red entry, so nothing runs.
    // {red, blue} would need one beam of two colours. With no entries there is nothing to fail, so
    // the combination is met even without a beam: it enters once and no departure ends it.
    const std::vector<CombinationCase> cases = {
        {"one red entry, red beam", {red}, {{"arrive", C::RED}, {"leave", C::RED}, {"arrive", C::RED}},
         {"enter", "exit", "enter"}},
        {"one red entry, blue beam", {red}, {{"arrive", C::BLUE}, {"leave", C::BLUE}}, {}},
        {"red and any colour, red beam", {red, any}, {{"arrive", C::RED}, {"leave", C::RED}}, {"enter", "exit"}},
        {"red and any colour, green beam", {red, any}, {{"arrive", C::GREEN}, {"leave", C::GREEN}}, {}},
        {"any colour, yellow beam", {any}, {{"arrive", C::YELLOW}, {"leave", C::YELLOW}}, {"enter", "exit"}},
        {"red and blue, never through one sensor", {red, blue},
         {{"arrive", C::RED}, {"leave", C::RED}, {"arrive", C::BLUE}, {"leave", C::BLUE}}, {}},
        {"no entries, arrival first", {}, {{"arrive", C::RED}, {"leave", C::RED}, {"arrive", C::BLUE}, {"leave", C::BLUE}},
         {"enter"}},
        {"no entries, a leave call first", {}, {{"call", C::RED}, {"arrive", C::RED}, {"leave", C::RED}}, {"enter"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has a sensor and a combination of its own, so the met flag starts unset each
        // time.
        auto* senzor = BareSenzor(std::string("Senzor ") + c.name, 2, 2);
        auto* combination = Special<LevelActionLaserSenzorByCombination>("Combination");
        combination->LevelActionLaserSenzorData = c.entries;
        combination->ActionsOnEnter = List({"enter"});
        combination->ActionsOnExit = List({"exit"});
        senzor->LevelActionsSpecials.emplace_back(combination);
        // Kept between steps so that "leave" takes away the same beam object that last arrived.
        LaserBeamBehaviour* beam = nullptr;
        for (const auto& [step, colour] : c.steps) {
            const std::string s = step;
            if (s == "arrive") {
                beam = BeamOf(colour);
                senzor->ActivateLaser(beam);
            } else if (s == "leave") {
                senzor->DeactivateLaser(beam);
            } else {
                // Init names the sensor first, as Execute without one would just log an error. The
                // false passed to Execute does not decide the result; the state of the sensor
                // does.
                combination->Init(nullptr, senzor);
                combination->Execute(false);
            }
        }
        // Taking the journal also empties it for the next case.
        EXPECT_EQ(TakeJournal(), c.journal);
        // Removed at once, because the next case puts its sensor on the same tile (2, 2).
        Engine::DestroyImmediate(senzor->gameObject());
    }
}

// An entry that was never set and one whose object has since been destroyed are both empty. Each
// is logged, and the actions after them still run.
TEST_F(SpecialLevelActionsTest, TheCombinationsExitListRunsEverySetEntryAndLogsEachEmptyOne) {
    auto* senzor = BareSenzor("Senzor", 2, 2);
    auto* combination = Special<LevelActionLaserSenzorByCombination>("Combination");
    combination->LevelActionLaserSenzorData = {{false, Colour::RED}};
    combination->ActionsOnEnter = List({"enter"});
    // The raw pointer is kept so that the object can be destroyed after its handle is in the list.
    RecordingAction* gone = Action("gone");
    combination->ActionsOnExit = {Engine::Handle<LevelActionBase>(Action("exit 1")), nullptr,
                                  Engine::Handle<LevelActionBase>(gone), Engine::Handle<LevelActionBase>(Action("exit 2"))};
    // From here on the handle in the exit list reads as empty, while its place in the list
    // remains.
    Engine::DestroyImmediate(gone->gameObject());
    senzor->LevelActionsSpecials.emplace_back(combination);

    LaserBeamBehaviour* red = BeamOf(Colour::RED);
    senzor->ActivateLaser(red);
    // The active flag follows the combination: set by the arrival that meets it, cleared by the
    // departure.
    EXPECT_TRUE(combination->IsActionActive());
    senzor->DeactivateLaser(red);
    EXPECT_FALSE(combination->IsActionActive());
    EXPECT_EQ(TakeJournal(), (Strings{"enter", "exit 1", "exit 2"}));
    const std::string empty =
        "You have empty ActionsOnExit in 'Combination' [Game.Level.LevelActions.LevelActionLaserSenzorByCombination]";
    // The same line twice, one for each empty entry; the repeats are not merged.
    EXPECT_EQ(ErrorsWith("You have empty"), (Strings{empty, empty}));
}

// The flag belongs to the action, the beam to the sensor. Left's red beam sets the flag and runs
// "enter"; right's finds it set and runs nothing. When right loses its beam the action looks at
// right alone, so it runs "exit" and clears the flag. Left's departure then finds the flag clear
// and runs nothing.
TEST_F(SpecialLevelActionsTest, SensorsSharingACombinationShareItsFlagButCountOnlyTheirOwnBeams) {
    auto* left = BareSenzor("Left", 1, 2);
    auto* right = BareSenzor("Right", 3, 2);
    auto* combination = Special<LevelActionLaserSenzorByCombination>("Combination");
    combination->LevelActionLaserSenzorData = {{false, Colour::RED}};
    combination->ActionsOnEnter = List({"enter"});
    combination->ActionsOnExit = List({"exit"});
    left->LevelActionsSpecials.emplace_back(combination);
    right->LevelActionsSpecials.emplace_back(combination);

    LaserBeamBehaviour* red = BeamOf(Colour::RED);
    LaserBeamBehaviour* secondRed = BeamOf(Colour::RED);
    left->ActivateLaser(red);
    right->ActivateLaser(secondRed);
    EXPECT_EQ(TakeJournal(), (Strings{"enter"})) << "already met";
    right->DeactivateLaser(secondRed);
    EXPECT_EQ(TakeJournal(), (Strings{"exit"})) << "the right sensor no longer meets it, though the left one still does";
    left->DeactivateLaser(red);
    EXPECT_TRUE(TakeJournal().empty());
}

// Each action is filled so that it would run something if it got past the check. An empty journal
// therefore shows that the missing Init stopped it, not missing data.
TEST_F(SpecialLevelActionsTest, ASensorOrFloorActionCalledWithoutInitRunsNothing) {
    auto* byColour = Special<LevelActionLaserSenzorByLaserType>("ByColour");
    byColour->LevelActionLaserSenzorData = {{Colour::WHITE, List({"colour"}), List({"colour"})}};
    auto* combination = Special<LevelActionLaserSenzorByCombination>("Combination");
    combination->ActionsOnEnter = List({"combination"});  // no entries: any call with a sensor would enter
    auto* platform = Special<LevelActionTriggerFloorPlatform>("Platform");
    // The platform's entry names this block, so the second try below differs from a working call
    // just by the missing floor.
    Block* block = Place<Block>("Block", {0, 0, 0});
    platform->LevelActionDraggablePlatformData = {{Engine::Handle<Game::Level::Actors::ActorBase>(block), {},
                                                   List({"platform"}), List({"platform"})}};

    byColour->Execute(true);
    combination->Execute(true);
    platform->Execute(true);
    platform->Init(block, nullptr);  // an actor without its floor is not enough
    platform->Execute(true);
    EXPECT_TRUE(TakeJournal().empty());
    // One for each Execute: the colour action, the combination, the platform, and the platform
    // again after its incomplete Init.
    EXPECT_EQ(recorder.Count("You must call Init() first!", false), 4);
}

// Adds what the trigger floor needs: actors that report their moves, and a count of the particles
// spawned on the way in.
class FloorPlatformTest : public SpecialLevelActionsTest {
protected:
    // Position first, then the report, since the floor has to find the actor at its new place.
    void MoveTo(Game::Level::Actors::ActorBase* actor, int x, int y) {
        actor->transform()->SetPosition({static_cast<float>(x), 0.0f, static_cast<float>(y)});
        hub->OnActorMoved(actor);
    }
    // Looks at root objects and matches part of the name, so a spawned copy still counts if its
    // name has something added. The count is of what exists now, so it adds up over a test as long
    // as no particle is removed.
    std::size_t Particles() const {
        std::size_t n = 0;
        for (Engine::GameObject* o : Engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (o->name().find("LevelMovingDustFinish") != std::string::npos) ++n;
        return n;
    }
};

// An entry can name its actor singly or in a list, and all entries that name the moving actor run
// in list order. The particle belongs to the entry: one entry gives one, two entries give two.
TEST_F(FloorPlatformTest, EveryEntryNamingTheActorRunsAndSpawnsOneCorrectParticleOnTheWayIn) {
    Block* block = Place<Block>("Block", {0, 0, 0});
    block->UID = "Block";
    Block* other = Place<Block>("Other", {0, 0, 1});
    other->UID = "Other";
    auto* floor = Place<LevelTriggerFloorBehaviour>("Plate", {2, 0, 2});
    floor->UID = "Plate";
    floor->Content = std::make_shared<ContentTriggerFloor>("Plate");
    // The test also expects the exit lists to run, so the plate is set as not one-way.
    floor->Content->IsOneWay = false;
    floor->ParticleCorrectPrefab = Engine::TemplateRef{"DynamicPrefabs/Others/LevelMovingDustFinish"};
    // The action sits on the plate's own object, so its messages carry the plate's name.
    auto* platform = floor->gameObject()->AddComponent<LevelActionTriggerFloorPlatform>();
    using ActorHandle = Engine::Handle<Game::Level::Actors::ActorBase>;
    // The first entry names nobody, the second lists both actors, and the third names just the
    // other one. The block therefore matches one entry and the other actor two.
    platform->LevelActionDraggablePlatformData = {
        {ActorHandle{}, {}, List({"nobody on"}), List({"nobody off"})},
        {ActorHandle{}, {ActorHandle(other), ActorHandle(block)}, List({"listed on"}), List({"listed off"})},
        {ActorHandle(other), {}, List({"other on"}), List({"other off"})},
    };
    floor->LevelActionsSpecial.emplace_back(platform);
    // The new components get a frame before the first move is reported.
    Step();

    MoveTo(block, 2, 2);
    EXPECT_EQ(TakeJournal(), (Strings{"listed on"})) << "the entry naming nobody is ignored";
    EXPECT_EQ(Particles(), 1u);
    MoveTo(block, 2, 3);
    EXPECT_EQ(TakeJournal(), (Strings{"listed off"}));
    // No frame has passed since the arrival, so the particle from the way in is still there and
    // one more would show.
    EXPECT_EQ(Particles(), 1u) << "none on the way out";

    MoveTo(other, 2, 2);
    EXPECT_EQ(TakeJournal(), (Strings{"listed on", "other on"})) << "named by two entries";
    // One from the block's visit and two from this one, as two entries ran.
    EXPECT_EQ(Particles(), 3u);
    MoveTo(other, 1, 2);
    EXPECT_EQ(TakeJournal(), (Strings{"listed off", "other off"}));
}

// The gap is first in the enter list and last in the exit list, so both ends are covered. The
// message names the list it came from.
TEST_F(FloorPlatformTest, EmptyEntriesOfTheFloorsListsAreLoggedByList) {
    Block* block = Place<Block>("Block", {0, 0, 0});
    block->UID = "Block";
    auto* floor = Place<LevelTriggerFloorBehaviour>("Plate", {2, 0, 2});
    floor->UID = "Plate";
    floor->Content = std::make_shared<ContentTriggerFloor>("Plate");
    floor->Content->IsOneWay = false;
    auto* platform = floor->gameObject()->AddComponent<LevelActionTriggerFloorPlatform>();
    LevelActionTriggerFloorPlatformData entry;
    entry.ActorComponent = Engine::Handle<Game::Level::Actors::ActorBase>(block);
    entry.ActionsOnEnter = {nullptr, Engine::Handle<LevelActionBase>(Action("on"))};
    entry.ActionsOnExit = {Engine::Handle<LevelActionBase>(Action("off")), nullptr};
    platform->LevelActionDraggablePlatformData = {entry};
    floor->LevelActionsSpecial.emplace_back(platform);
    Step();

    MoveTo(block, 2, 2);
    MoveTo(block, 2, 1);
    // Both actions ran, so the empty entry beside each of them did not stop its list.
    EXPECT_EQ(TakeJournal(), (Strings{"on", "off"}));
    const std::string who = " in 'Plate' [Game.Level.LevelActions.LevelActionTriggerFloorPlatform]";
    EXPECT_EQ(ErrorsWith("You have empty"),
              (Strings{"You have empty ActionsOnEnter" + who, "You have empty ActionsOnExit" + who}));
}

// Watchers and plain listeners stand in one line at the hub and are called in the order they
// registered. A watcher compares the destroyed tile with its own and stays silent for any other.
TEST_F(SpecialLevelActionsTest, TileDestroyedWatchersRunInRegistrationOrderForTheirTileOnly) {
    auto tile = [this](const std::string& name, int x, int y) {
        auto* t = Place<LevelTileBehaviour>(name, {static_cast<float>(x), 0.0f, static_cast<float>(y)});
        t->UID = name;
        return t;
    };
    auto watcher = [this](const std::string& name, LevelTileBehaviour* watched, LevelActionList actions) {
        auto* w = Special<LevelActionTileDestroyed>(name);
        w->TileDestroyed = Engine::Handle<LevelTileBehaviour>(watched);
        w->Actions = std::move(actions);
        return w;
    };
    LevelTileBehaviour* dug = tile("Dug", 1, 1);
    LevelTileBehaviour* kept = tile("Kept", 3, 3);
    watcher("First", dug, List({"first"}));
    watcher("Elsewhere", kept, List({"elsewhere"}));
    // A watcher without a tile must not run for a real tile, nor for a call that passes no tile.
    watcher("Unset", nullptr, List({"unset"}));
    // The watchers register during this frame. Without the step the plain listener would come
    // before "First" and the expected order would change.
    Step();
    hub->RegisterOnTileDestroyed([this](LevelTileBehaviour*) { journal.push_back("hub listener"); });
    // Made after the listener, so it registers in the next step and comes last. Its empty first
    // entry must not stop "second".
    watcher("Second", dug, {nullptr, Engine::Handle<LevelActionBase>(Action("second"))});
    Step();

    // Half progress does not destroy the tile, so the signal has not been sent.
    dug->SetDiggingProgress(0.5f, false);
    EXPECT_TRUE(TakeJournal().empty()) << "not before the dig completes";
    dug->SetDiggingProgress(1.0f, false);
    EXPECT_EQ(TakeJournal(), (Strings{"first", "hub listener", "second"}));
    EXPECT_EQ(ErrorsWith("You have empty"),
              (Strings{"You have empty Action in 'Second' [Game.Level.LevelActions.LevelActionTileDestroyed]"}));
    // Called with null on purpose: the watcher without a tile would match if it merely compared
    // two null values. The plain listener has no filter and is called.
    hub->OnTileDestroyed(nullptr);
    EXPECT_EQ(TakeJournal(), (Strings{"hub listener"})) << "an unset tile matches no tile";
    // Actions run on this route do not write the "executed" line that other routes write.
    for (const auto& line : recorder.Infos()) EXPECT_EQ(line.find("DEBUG - LEVEL ACTION - "), std::string::npos) << line;

    // A watcher destroyed before its level ends keeps its registration and is passed over.
    auto* gone = watcher("Gone", kept, List({"gone"}));
    Step();
    Engine::DestroyImmediate(gone->gameObject());
    // "Elsewhere" watches this tile and still runs, so the destroyed watcher behind it in the line
    // does not break the call for the rest.
    hub->OnTileDestroyed(kept);
    EXPECT_EQ(TakeJournal(), (Strings{"elsewhere", "hub listener"}));
}

// Only the first id is given out: with {7, 9} all three tiles get 7. Without ids the tiles keep
// their area, and the run still writes its log line.
TEST_F(SpecialLevelActionsTest, LootAreaSetupGivesEveryTileTheFirstIdAndWithoutIdsChangesNothing) {
    std::vector<LevelTileBehaviour*> tiles;
    for (int x = 0; x < 3; ++x) {
        auto* t = Place<LevelTileBehaviour>("Tile " + std::to_string(x), {static_cast<float>(x), 0.0f, 0.0f});
        // A known start value that differs from both ids, so "unchanged" and "set" can be told
        // apart.
        t->Content->LootAreaId = 1;
        tiles.push_back(t);
    }
    auto* setup = Special<LevelActionSetupLootArea>("LootArea");
    // Drops what building the pieces logged, so the counts at the end belong to the two runs
    // alone.
    recorder.Clear();
    // The empty entry stands between set ones; the tiles after it must still be reached, and it
    // logs no error.
    setup->Tiles = {Engine::Handle<LevelTileBehaviour>(tiles[0]), {}, Engine::Handle<LevelTileBehaviour>(tiles[1]),
                    Engine::Handle<LevelTileBehaviour>(tiles[2])};
    setup->ExecuteOnStart();
    for (auto* t : tiles) EXPECT_EQ(t->Content->LootAreaId, 1);
    setup->LootAreaIds = {7, 9};
    setup->ExecuteOnStart();
    for (auto* t : tiles) EXPECT_EQ(t->Content->LootAreaId, 7);
    const std::string line = "DEBUG - LEVEL ACTION SETUP - 'LootArea' [Game.Level.LevelActions.LevelActionSetupLootArea] executed.";
    // Two lines for two runs, so the run that changed nothing counts as executed too.
    EXPECT_EQ(recorder.Count(line, false), 2);
    EXPECT_TRUE(recorder.Errors().empty());
}

}  // namespace
}  // namespace LevelTest
