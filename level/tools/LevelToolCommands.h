#pragma once
// The commands of `strata-level` over the scene files of a data folder. The caller registers
// the component types and boots the game first (app/tools/strata_level.cpp).
#include <ostream>
#include <string>
#include <vector>

namespace Game::Level::Tools {

// `args` without the program's name. Results go to `out`, faults to `err`, both plain text.
// Returns the exit status: 0, or 1 on a fault or, for `validate`, on any problem found.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Game::Level::Tools
