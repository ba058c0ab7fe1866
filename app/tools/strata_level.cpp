// strata-level: the level designers' tools over the level scene files of a data folder
// (level/tools/LevelToolCommands.h). Every file it reads or writes is named relative to the
// data folder it is given and must stay inside it; a scene name is never turned into a path.
#include <iostream>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "level/tools/LevelToolCommands.h"

int main(int argc, char** argv) {
    // The game's own types and seams, so a scene is read exactly as the game reads it.
    Game::Boot();
    return Game::Level::Tools::RunLevelTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
