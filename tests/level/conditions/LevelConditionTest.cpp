// Level conditions driven by the level commands on the 5x5 level: matching, evaluation order,
// one-way silence across a reload, nesting and destruction.
#include "gamestate/commands/level/StateCommands.h"
#include "gamestate/commands/level/TriggerCommands.h"
#include "level/conditions/LevelConditionBehaviour.h"
#include "level/decorations/LevelDecorationBehaviour.h"
#include "level/triggers/LevelTriggerLeverBehaviour.h"
#include "tests/level/PuzzleTestSupport.h"

namespace LevelTest {
namespace {

using namespace Game::Level::Components;
using Strings = std::vector<std::string>;

class LevelConditionTest : public PuzzleFixture {
protected:
    // The name serves as object name, UID and record key, so a second lever made with the same
    // name after the first is destroyed stands for the same lever on a later visit.
    LevelTriggerLeverBehaviour* Lever(const std::string& name, bool oneWay = false) {
        auto* lever = Place<LevelTriggerLeverBehaviour>(name, {4, 0, 4});
        lever->UID = name;
        lever->Content = std::make_shared<ContentTriggerLever>(name);
        lever->Content->IsOneWay = oneWay;
        return lever;
    }
    LevelDecorationBehaviour* Decoration(const std::string& name, int states) {
        auto* decoration = Place<LevelDecorationBehaviour>(name, {0, 0, 4});
        decoration->UID = name;
        decoration->Content = std::make_shared<ContentDecoration>(name);
        // The states are left at their defaults because only their indices matter here; with three
        // of them the decoration can be switched to 1 and 2.
        decoration->DecorationStates.resize(static_cast<std::size_t>(states));
        return decoration;
    }
    // The condition's own action is journalled as "<name> own", which keeps it apart from the
    // actions of the entries.
    LevelConditionBehaviour* Condition(const std::string& name, bool oneWay) {
        auto* condition = Place<LevelConditionBehaviour>(name, {0, 0, 0});
        condition->UID = name;
        condition->Content = std::make_shared<ContentCondition>(name);
        condition->Content->IsOneWay = oneWay;
        condition->LevelActions.emplace_back(Action(name + " own"));
        return condition;
    }
    // The two flags ask for a lever that is switched on and has been used, so the entry holds
    // after one pull and fails after the second.
    static ConditionData LeverEntry(LevelTriggerLeverBehaviour* lever, RecordingAction* action) {
        ConditionData entry;
        entry.ConditionTriggerLevers.push_back({Engine::Handle<LevelTriggerLeverBehaviour>(lever), true, true});
        entry.LevelActions.emplace_back(action);
        return entry;
    }
    static void Pull(LevelTriggerLeverBehaviour* lever) { lever->InteractUse(); }
};

TEST_F(LevelConditionTest, EveryValidEntryRunsInOrderThenTheOwnActionsOnce) {
    auto* lever = Lever("Lever");
    auto* condition = Condition("Cond", false);
    condition->Conditions.push_back(LeverEntry(lever, Action("first")));
    // The same lever listed twice in one entry and again in another: one evaluation.
    auto second = LeverEntry(lever, Action("second"));
    second.ConditionTriggerLevers.push_back(second.ConditionTriggerLevers.front());
    // The list stores a copy, so the duplicate lever has to be added to the entry before this
    // line.
    condition->Conditions.push_back(second);
    ConditionData empty;  // all lists empty: holds whenever evaluated
    empty.LevelActions.emplace_back(Action("empty"));
    condition->Conditions.push_back(empty);
    Step();

    // All three entries hold now, yet the own action is journalled once, after the last entry, and
    // not once per entry.
    Pull(lever);
    EXPECT_EQ(TakeJournal(), (Strings{"first", "second", "empty", "Cond own"}));
    Pull(lever);  // back off: only the empty entry holds
    EXPECT_EQ(TakeJournal(), (Strings{"empty", "Cond own"}));
}

// Each row asks IsConditionValid directly about one lever element. Two pulls switch the lever on
// and off again but leave it marked as used, so the row wanting off and unused fails while the row
// wanting off and used holds.
TEST_F(LevelConditionTest, ElementTable) {
    struct Case {
        const char* name;
        bool elementActivated, elementUsed;
        int pulls;
        bool holds;
    } cases[] = {
        {"pulled once, wants on and used", true, true, 1, true},
        {"pulled back, wants on", true, true, 2, false},
        {"wants unused: a pull always marks it used", false, false, 2, false},
        {"pulled back, wants off and used", false, true, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new level, so the used mark left by the pulls of the previous row cannot
        // reach this row's lever of the same name.
        Reset();
        SetUp();
        journal.clear();
        auto* lever = Lever("Lever");
        auto* condition = Condition("Cond", false);
        ConditionData entry;
        entry.ConditionTriggerLevers.push_back({Engine::Handle<LevelTriggerLeverBehaviour>(lever), c.elementActivated, c.elementUsed});
        entry.LevelActions.emplace_back(Action("entry"));
        condition->Conditions.push_back(entry);
        Step();
        for (int i = 0; i < c.pulls; ++i) Pull(lever);
        EXPECT_EQ(condition->IsConditionValid(condition->Conditions.front()), c.holds);
    }
}

TEST_F(LevelConditionTest, AOneWayConditionFiresOnceAlsoAfterTheLevelIsEnteredAgain) {
    auto* lever = Lever("Lever");
    auto* condition = Condition("Cond", true);
    condition->Conditions.push_back(LeverEntry(lever, Action("entry")));
    Step();
    // The lever goes on, off and on again. The third pull would satisfy the entry once more, so
    // the single pair in the journal shows that the condition fell silent after its first firing.
    Pull(lever);
    Pull(lever);
    Pull(lever);
    EXPECT_EQ(TakeJournal(), (Strings{"entry", "Cond own"}));
    ASSERT_TRUE(condition->Content->IsUsedAtLeastOnce);

    // A new visit: fresh scene objects, the level model keeps the records by UID.
    Engine::DestroyImmediate(condition->gameObject());
    // Immediate destruction clears both old objects before others with the same UIDs are placed; a
    // deferred one would leave them in the scene together.
    Engine::DestroyImmediate(lever->gameObject());
    auto* lever2 = Lever("Lever");
    // The helper hands the condition a new record, and the used mark is expected back after the
    // next frame because the UID is the same.
    auto* condition2 = Condition("Cond", true);
    condition2->Conditions.push_back(LeverEntry(lever2, Action("entry")));
    Step();
    EXPECT_TRUE(condition2->Content->IsUsedAtLeastOnce) << "the saved record came back";
    Pull(lever2);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(LevelConditionTest, NestedEvaluationAndDestructionDuringAConditionAreSafe) {
    auto* lever = Lever("Lever");
    auto* decoration = Decoration("Deco", 3);
    auto* condition = Condition("Cond", true);
    // The actions below capture handles and not raw pointers, so an action that runs after its
    // object is gone gets null from Get and does nothing.
    Engine::Handle<LevelDecorationBehaviour> decorationHandle(decoration);
    Engine::Handle<LevelConditionBehaviour> conditionHandle(condition);
    // The lever's entry switches the decoration, whose event names the same condition: the
    // nested evaluation still sees the condition unused (the intended double fire).
    condition->Conditions.push_back(LeverEntry(lever, Action("lever entry", [decorationHandle] {
        if (auto* d = decorationHandle.Get()) Commands::Level::DecorationSetStateCommand{*d->Content, 1, d};
    })));
    ConditionData decorationEntry;
    decorationEntry.ConditionDecorations.push_back({decorationHandle, 1});
    decorationEntry.LevelActions.emplace_back(Action("decoration entry", [conditionHandle] {
        // Destroy only takes effect at the end of the frame, so the rest of this round and the
        // outer round still run. The outer round gets here a second time with the handle still
        // valid.
        if (auto* c = conditionHandle.Get()) Engine::Destroy(c->gameObject());
    }));
    condition->Conditions.push_back(decorationEntry);
    Step();
    // The outer round logs "lever entry" and switches the decoration to 1, which starts the nested
    // round. That one logs its own "lever entry", sets the same state without starting a third
    // round, and finishes with "decoration entry" and "Cond own". The outer round then resumes at
    // its second entry and logs the last two lines.
    Pull(lever);
    EXPECT_EQ(TakeJournal(), (Strings{"lever entry", "lever entry", "decoration entry", "Cond own", "decoration entry",
                                      "Cond own"}));
    Step();  // the condition goes at the end of the frame
    EXPECT_FALSE(conditionHandle);
    // State 2 differs from the current 1, so this is a real change and the empty journal is not
    // just the result of setting the same state again.
    Commands::Level::DecorationSetStateCommand{*decoration->Content, 2, decoration};
    EXPECT_TRUE(TakeJournal().empty()) << "no event reaches a destroyed condition";
}

}  // namespace
}  // namespace LevelTest
