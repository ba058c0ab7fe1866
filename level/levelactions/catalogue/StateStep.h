#pragma once
// The "add to state" arithmetic of decorations and fluid valves. Neither takes the index
// modulo the count: a step that runs past an end lands on the far end when wrapping (the
// first state going up, the last going down) and on the near end when stopping.
namespace Game::Level::LevelActions {

// A decoration at `current` of `count` states, stepped by `add`.
int DecorationStateStep(int current, int add, int count, bool stopOnLastIndex);
// A valve at `current` of `count` fluid states, stepped by `add`.
int FluidValveStateStep(int current, int add, int count, bool stopOnLastIndex);

}  // namespace Game::Level::LevelActions
