/*
 * Checks the decision functions behind trigger areas with tables of plain values, so no scene,
 * actor or frame loop is involved. One table feeds heights to the window test; the other feeds the
 * four facts about an actor and an area to the step decision and compares the returned flags one
 * by one. Both functions are called afresh for each row, so rows share no state and their order
 * does not matter.
 */
#include <gtest/gtest.h>

#include "level/triggers/TriggerAreaRules.h"

using namespace Game::Level::Triggers;

namespace {

struct WindowCase {
    float height;
    bool maxIncluded;
    bool inside;
};

class HeightWindowTest : public testing::TestWithParam<WindowCase> {};

// Window min 1, max 2.
TEST_P(HeightWindowTest, MinIncludedMaxOnlyWhenAsked) {
    const WindowCase& c = GetParam();
    EXPECT_EQ(IsInHeightWindow(c.height, 1.0f, 2.0f, c.maxIncluded), c.inside) << c.height;
}

INSTANTIATE_TEST_SUITE_P(MinOneMaxTwo, HeightWindowTest,
                         testing::Values(WindowCase{2.0f, true, true}, WindowCase{2.0f, false, false},
                                         WindowCase{0.99f, true, false}, WindowCase{0.99f, false, false},
                                         WindowCase{1.0f, false, true}, WindowCase{1.5f, false, true},
                                         WindowCase{3.0f, true, false}));

struct StepCase {
    const char* name;
    bool onArea, inWindow, isInArea, indexUsed;
    bool examined, enter, exit, add, remove, setInArea, newInArea;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name for a failed case
// instead of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class AreaStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(AreaStepTest, DecidesEnterExitAndTheEvent) {
    const StepCase& c = GetParam();
    const AreaStep s = DecideAreaStep(c.onArea, c.inWindow, c.isInArea, c.indexUsed);
    EXPECT_EQ(s.Examined, c.examined);
    EXPECT_EQ(s.RunEnter, c.enter);
    EXPECT_EQ(s.RunExit, c.exit);
    EXPECT_EQ(s.AddIndex, c.add);
    EXPECT_EQ(s.RemoveIndex, c.remove);
    EXPECT_EQ(s.SetInArea, c.setInArea);
    // NewInArea has a meaning only together with SetInArea, so the last column is ignored in rows
    // whose set column is false.
    if (s.SetInArea) {
        EXPECT_EQ(s.NewInArea, c.newInArea);
    }
}

// Inside the window a row is examined only when onArea differs from isInArea; outside the window
// every row is examined. With a used index and isInArea false, being on the area merely drops the
// index, while being off it also runs the exit.
INSTANTIATE_TEST_SUITE_P(
    Steps, AreaStepTest,
    testing::Values(
        //                               on     win    inA    used   | exam   enter  exit   add    remove set    new
        StepCase{"StillOutside", false, true, false, false, false, false, false, false, false, false, false},
        StepCase{"StillInside", true, true, true, true, false, false, false, false, false, false, false},
        StepCase{"Enters", true, true, false, false, true, true, false, true, false, true, true},
        StepCase{"Leaves", false, true, true, true, true, false, true, false, true, true, false},
        // A saved used index with the scene's IsInArea false: stepping off is no change, stepping
        // on runs nothing but the event.
        StepCase{"ReloadedUsedStepsOff", false, true, false, true, false, false, false, false, false, false, false},
        StepCase{"ReloadedUsedStepsOn", true, true, false, true, true, false, false, false, false, false, false},
        StepCase{"OutOfWindowInside", true, false, true, true, true, false, true, false, true, true, false},
        StepCase{"OutOfWindowReloaded", true, false, false, true, true, false, false, false, true, false, false},
        StepCase{"OffAreaOutOfWindowReloaded", false, false, false, true, true, false, true, false, true, true,
                 false},
        StepCase{"OutOfWindowNeverEntered", true, false, false, false, true, false, false, false, false, false,
                 false}));

}  // namespace
