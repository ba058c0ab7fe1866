/*
 * Gathers what a command runs on from the application object and the service table. Models and
 * definitions come back as references into AppContext, so they must outlive the context, while a
 * missing one throws before any command work starts.
 */
#include "gamestate/commands/CommandModels.h"

#include <stdexcept>

#include "frame/AppContext.h"
#include "frame/services/ServiceTable.h"

namespace Commands {

CommandContext CommandContext::Current() {
    return CommandContext{CurrentModels(), CurrentDefinitions(), Service<Level::ILevelCommandNeighbours>(),
                          AppContext::ServerTime};
}

Models& CurrentModels() {
    if (!AppContext::Models) throw std::logic_error("A command ran before the models were built");
    return *AppContext::Models;
}

const Definition::Definitions& CurrentDefinitions() {
    if (!AppContext::Definitions) throw std::logic_error("A command ran before the game data was loaded");
    return *AppContext::Definitions;
}

}  // namespace Commands
