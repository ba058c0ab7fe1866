// Trigger floors, levers and areas on the 5x5 level, with actors made in code and moved by
// hand (the hub's actor-moved event, as the actions raise it).
#include "actors/ActorBase.h"
#include "level/triggers/LevelTriggerAreaBehaviour.h"
#include "level/triggers/LevelTriggerFloorBehaviour.h"
#include "level/triggers/LevelTriggerLeverBehaviour.h"
#include "tests/level/PuzzleTestSupport.h"

namespace LevelTest {
namespace {

using namespace Game::Level::Components;
using Game::Level::LevelActions::LevelActionTriggerFloorPlatform;
using Game::Level::LevelActions::LevelActionTriggerFloorPlatformData;
using Strings = std::vector<std::string>;

// Adds nothing to the base; it is a concrete actor type that the fixture can place.
class Block : public Game::Level::Actors::ActorBase {};

// The helpers build each piece in code and give its actions names derived from the piece. A test
// can then read from the journal which lists ran and in what order.
class TriggerPiecesTest : public PuzzleFixture {
protected:
    // Grid y becomes world z, and the height stays 0. The UID is set to the name, so names within
    // one test should differ.
    Block* Actor(const std::string& name, int x, int y) {
        auto* a = Place<Block>(name, {static_cast<float>(x), 0.0f, static_cast<float>(y)});
        a->UID = name;
        return a;
    }
    // The position is written before the event is raised, because listeners react during the call
    // and must find the actor on its new tile. Tests read the journal straight after this, without
    // a Step.
    void MoveTo(Game::Level::Actors::ActorBase* actor, int x, int y) {
        actor->transform()->SetPosition({static_cast<float>(x), 0.0f, static_cast<float>(y)});
        hub->OnActorMoved(actor);
    }
    // Builds a plate whose single data entry admits the given actors and holds one enter and one
    // exit action. The platform component sits on the plate's own object and is also listed in
    // LevelActionsSpecial. All of this has to be in place before the Step that starts the plate.
    LevelTriggerFloorBehaviour* Floor(const std::string& name, int x, int y, bool oneWay,
                                      std::vector<Game::Level::Actors::ActorBase*> admitted) {
        auto* floor = Place<LevelTriggerFloorBehaviour>(name, {static_cast<float>(x), 0.0f, static_cast<float>(y)});
        floor->UID = name;
        floor->Content = std::make_shared<ContentTriggerFloor>(name);
        floor->Content->IsOneWay = oneWay;
        auto* platform = floor->gameObject()->AddComponent<LevelActionTriggerFloorPlatform>();
        LevelActionTriggerFloorPlatformData data;
        for (auto* a : admitted) data.ActorComponents.emplace_back(a);
        data.ActionsOnEnter.emplace_back(Action(name + " enter"));
        data.ActionsOnExit.emplace_back(Action(name + " exit"));
        platform->LevelActionDraggablePlatformData.push_back(std::move(data));
        floor->LevelActionsSpecial.emplace_back(platform);
        return floor;
    }
    // The three lists are told apart by suffix: "used" appears for every accepted use, while "on"
    // and "off" follow the new state.
    LevelTriggerLeverBehaviour* Lever(const std::string& name, int x, int y, bool oneWay) {
        auto* lever = Place<LevelTriggerLeverBehaviour>(name, {static_cast<float>(x), 0.0f, static_cast<float>(y)});
        lever->UID = name;
        lever->Content = std::make_shared<ContentTriggerLever>(name);
        lever->Content->IsOneWay = oneWay;
        lever->LevelActions.emplace_back(Action(name + " used"));
        lever->LevelActionsOnActivated.emplace_back(Action(name + " on"));
        lever->LevelActionsOnDeactivated.emplace_back(Action(name + " off"));
        return lever;
    }
};

// The plate follows the one actor that switched it on, not the number of actors standing on it.
// First presses, Second joins unrecorded, and First leaving turns the plate off. Second must step
// off and on again to press it.
TEST_F(TriggerPiecesTest, ATwoWayPlateGoesOffWhenTheActorThatPressedItLeaves) {
    Block* first = Actor("First", 0, 0);
    Block* second = Actor("Second", 0, 1);
    auto* floor = Floor("Plate", 2, 2, false, {first, second});
    int events = 0;
    Engine::EventToken token = hub->Events.OnTriggerFloorActivateChangedEvent.Add([&](const auto&) { ++events; });
    Step();

    MoveTo(first, 2, 2);
    EXPECT_TRUE(floor->Content->IsActivated);
    EXPECT_EQ(TakeJournal(), (Strings{"Plate enter"}));
    MoveTo(second, 2, 2);
    EXPECT_EQ(floor->ActivatedByActorCount(), 1u) << "the second is not recorded while the plate is on";
    MoveTo(first, 3, 2);
    EXPECT_FALSE(floor->Content->IsActivated) << "off although the second still stands on it";
    EXPECT_EQ(TakeJournal(), (Strings{"Plate exit"}));
    MoveTo(second, 2, 3);
    // Second was never recorded and the plate is already off, so its leaving runs no exit.
    EXPECT_TRUE(TakeJournal().empty());
    MoveTo(second, 2, 2);
    EXPECT_TRUE(floor->Content->IsActivated);
    EXPECT_EQ(TakeJournal(), (Strings{"Plate enter"}));
    // One event for each change of state: on with First, off when First leaves, on with Second.
    // Second's arrival on the pressed plate and its later departure raise none.
    EXPECT_EQ(events, 3);
    // The handler refers to the local counter, so it is removed before that counter goes out of
    // scope.
    hub->Events.OnTriggerFloorActivateChangedEvent.Remove(token);
}

TEST_F(TriggerPiecesTest, AnOneWayPlateStaysOnAndALockedPlateIgnoresEveryone) {
    Block* block = Actor("Block", 0, 0);
    Block* stranger = Actor("Stranger", 4, 4);
    auto* oneWay = Floor("OneWay", 1, 1, true, {block});
    auto* locked = Floor("Locked", 3, 3, false, {block});
    locked->Content->IsLocked = true;
    // With an effect prefab set, a spawned effect would show up as one more root object, which
    // gives the count below something to detect.
    locked->ParticleIncorrectPrefab = Engine::TemplateRef{"DynamicPrefabs/Others/LevelClickIncorrect"};
    Step();
    MoveTo(block, 1, 1);
    MoveTo(block, 1, 2);
    EXPECT_TRUE(oneWay->Content->IsActivated);
    EXPECT_EQ(TakeJournal(), (Strings{"OneWay enter"}));
    // Counted after the one-way moves, so only the two visits to the locked plate can change it.
    // The first visitor is not admitted and the second is, which covers both ways a plate might
    // react.
    const auto before = Engine::SceneManager::GetActiveScene()->GetRootGameObjects().size();
    MoveTo(stranger, 3, 3);
    MoveTo(block, 3, 3);
    EXPECT_FALSE(locked->Content->IsActivated);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->GetRootGameObjects().size(), before) << "no incorrect effect either";
}

TEST_F(TriggerPiecesTest, LeverSequencesOneWayAndTwoWay) {
    struct Case {
        const char* name;
        bool oneWay;
        Strings afterTwoUses;
        bool activatedAfter;
    } cases[] = {
        {"one way", true, {"Lever used", "Lever on"}, true},
        {"two way", false, {"Lever used", "Lever on", "Lever used", "Lever off"}, false},
    };
    // Each pass rebuilds the level by hand, because one TEST_F body gets only one automatic
    // set-up. The journal is cleared so that no entry from the previous pass or from set-up is
    // counted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        SetUp();
        journal.clear();
        auto* lever = Lever("Lever", 2, 2, c.oneWay);
        Strings order;
        Engine::EventToken token = hub->Events.OnTriggerLeverActivateChangedEvent.Add([&](const auto& e) {
            order.push_back(e.IsActivated ? "event on" : "event off");
            // Events go into the same journal as the lever's actions, which is what lets their
            // relative order be checked.
            journal.push_back("event");
        });
        Step();
        lever->InteractUse();
        lever->InteractUse();
        // The events are filtered out so the action sequence can be compared exactly. Two uses of
        // a two-way lever give used, on, used, off; a one-way lever gives only used, on, as its
        // second use does nothing.
        Strings withoutEvents;
        for (const auto& j : journal)
            if (j != "event") withoutEvents.push_back(j);
        EXPECT_EQ(withoutEvents, c.afterTwoUses);
        EXPECT_EQ(journal.front(), "event") << "conditions react before the lever's own lists";
        EXPECT_EQ(lever->Content->IsActivated, c.activatedAfter);
        EXPECT_TRUE(lever->Content->IsUsedAtLeastOnce);
        // After its one use a one-way lever no longer accepts interaction, while a two-way lever
        // still does.
        EXPECT_EQ(lever->IsValidToInteract(), !c.oneWay);
        hub->Events.OnTriggerLeverActivateChangedEvent.Remove(token);
    }
}

// Adds areas to the plate and lever helpers. An area is a set of tiles plus a list of watched
// entries, and both must be filled before it starts watching.
class TriggerAreaTest : public TriggerPiecesTest {
protected:
    // The area object itself stays at the origin; what it covers is given by the grid points
    // placed here and listed in Tiles.
    LevelTriggerAreaBehaviour* Area(const std::string& name, std::vector<std::pair<int, int>> tiles, bool oneWay) {
        auto* area = Place<LevelTriggerAreaBehaviour>(name, {0, 0, 0});
        area->UID = name;
        area->Content = std::make_shared<ContentTriggerArea>(name);
        area->Content->IsOneWay = oneWay;
        for (auto [x, y] : tiles) {
            auto* point = Place<LevelGridPointBehaviour>("Point", {static_cast<float>(x), 0.0f, static_cast<float>(y)});
            area->Tiles.emplace_back(point);
        }
        return area;
    }
    // Every call appends one entry, and the entry's position in the list is the index later found
    // in AreaDataIndexesUsed. The same actor may be watched by several entries.
    void Watch(LevelTriggerAreaBehaviour* area, Game::Level::Actors::ActorBase* actor, const std::string& label) {
        LevelActionTriggerAreaData entry;
        entry.ActorComponent = Engine::Handle<Game::Level::Actors::ActorBase>(actor);
        entry.ActionsOnEnter.emplace_back(Action(label + " enter"));
        entry.ActionsOnExit.emplace_back(Action(label + " exit"));
        area->LevelActionTriggerAreaData.push_back(std::move(entry));
    }
};

TEST_F(TriggerAreaTest, StartsWatchingTwoFramesLaterWithACheckOfEveryActor) {
    Block* inside = Actor("Inside", 1, 1);
    auto* area = Area("Area", {{1, 1}, {2, 1}}, false);
    Watch(area, inside, "Inside");
    Step();  // started: the two-frame wait begins
    // Both (1,1) and (2,1) belong to the area, so the actor is inside throughout the wait. The
    // first check therefore reports a single enter, and the skipped move leaves no trace.
    MoveTo(inside, 2, 1);
    EXPECT_TRUE(TakeJournal().empty()) << "moves in the first frames are not seen";
    Step(2);
    EXPECT_TRUE(area->IsWatching());
    EXPECT_EQ(TakeJournal(), (Strings{"Inside enter"}));
    MoveTo(inside, 3, 3);
    EXPECT_EQ(TakeJournal(), (Strings{"Inside exit"}));
    // In a two-way area, leaving takes the index out again, so the entry can be entered anew.
    EXPECT_TRUE(area->Content->AreaDataIndexesUsed.empty());
}

TEST_F(TriggerAreaTest, HeightWindowMinOneMaxTwo) {
    struct Case {
        float height;
        bool maxIncluded;
        bool inside;
    } cases[] = {{2.0f, true, true}, {2.0f, false, false}, {0.99f, true, false}, {1.0f, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + (c.maxIncluded ? " included" : " excluded"));
        Reset();
        SetUp();
        journal.clear();
        // On the 5x5 level the index is 2 + 2 * 5 = 12, the tile at (2,2). MoveTo keeps the
        // actor's own y at 0, so the height under test comes from this raised tile.
        Level().ChangeGridPointHeight(2 + 2 * Size, c.height, "Raised");
        Block* actor = Actor("Actor", 0, 0);
        auto* area = Area("Area", {{2, 2}}, false);
        Watch(area, actor, "A");
        // The reference stays valid because no further entry is added to the vector after it is
        // taken.
        auto& entry = area->LevelActionTriggerAreaData.back();
        entry.IsHeightConditioned = true;
        entry.MinHeight = 1.0f;
        entry.MaxHeight = 2.0f;
        entry.IsMaxHeightIncluded = c.maxIncluded;
        int events = 0;
        Engine::EventToken token = hub->Events.OnTriggerAreaActivateChangedEvent.Add([&](const auto&) { ++events; });
        // One frame starts the area and two more complete its wait, so the first check has run by
        // the end of this call.
        Step(3);
        // The first look (off the area, outside the window) was examined too.
        EXPECT_EQ(events, 1);
        events = 0;
        MoveTo(actor, 2, 2);
        EXPECT_EQ(TakeJournal(), c.inside ? Strings{"A enter"} : Strings{});
        // At height 2 with the maximum excluded nothing is entered, yet the event still comes:
        // being outside the window counts as examined. At height 2 with it included, the enter
        // action and one event come together.
        EXPECT_EQ(events, 1) << "every examined move raises the event";
        hub->Events.OnTriggerAreaActivateChangedEvent.Remove(token);
    }
}

// The first pass over the list enters both entries, since neither is used when it begins. From
// then on index 0 is used and ends each pass, so leaving runs no exit and returning runs no second
// enter.
TEST_F(TriggerAreaTest, AOneWayAreaStopsAtTheFirstUsedEntry) {
    Block* actor = Actor("Actor", 0, 0);
    auto* area = Area("Area", {{1, 0}}, true);
    Watch(area, actor, "First");
    Watch(area, actor, "Second");
    // The first check happens while the actor is still off the area, so no index is used before
    // the move.
    Step(3);
    MoveTo(actor, 1, 0);
    EXPECT_EQ(TakeJournal(), (Strings{"First enter", "Second enter"}));
    MoveTo(actor, 2, 0);
    MoveTo(actor, 1, 0);
    EXPECT_TRUE(TakeJournal().empty()) << "every later move stops at the first used entry";
    EXPECT_EQ(area->Content->AreaDataIndexesUsed, (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(area->Content->IsUsedAtLeastOnce);
}

}  // namespace
}  // namespace LevelTest
