// The game's own registrations (see tests/app/GameBootUnderTest.cpp).
#include "app/GameBoot.cpp"
