// The game's own registrations, compiled into the tests that load the packaged scenes:
// they live in the executable's boot file, which the game library does not hold.
#include "app/GameBoot.cpp"
