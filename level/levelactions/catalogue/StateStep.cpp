/*
 * Works out the next state index for decorations and fluid valves with plain integer arithmetic
 * that reads and writes no level data.
 */
#include "level/levelactions/catalogue/StateStep.h"

#include <algorithm>

namespace Game::Level::LevelActions {

int DecorationStateStep(int current, int add, int count, bool stopOnLastIndex) {
    int n = current + add;
    if (add > 0 && n >= count) n = stopOnLastIndex ? count - 1 : 0;
    else if (add < 0 && n < 0) n = stopOnLastIndex ? 0 : count - 1;
    return n;
}

int FluidValveStateStep(int current, int add, int count, bool stopOnLastIndex) {
    int n = current + add;
    // Clamps at both ends whatever the sign of the step: with 4 states, 2 + 5 gives 3.
    if (stopOnLastIndex) return std::max(0, std::min(count - 1, n));
    if (n >= count) n = 0;
    if (n <= -1) n = count - 1;
    return n;
}

}  // namespace Game::Level::LevelActions
