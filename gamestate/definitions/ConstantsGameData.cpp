#include "gamestate/definitions/ConstantsGameData.h"

#include <stdexcept>

#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "gamestate/definitions/Definitions.h"

namespace Definition {

namespace {

const Definitions& gameData() {
    if (!AppContext::Definitions) throw std::logic_error("The game data is not loaded");
    return *AppContext::Definitions;
}

std::string firstLevel() {
    return gameData().GetThemeConfigDefinition(ThemeConfigDefinition::CONFIG_FIRST_LEVEL).Value;
}

bool materialShown(int materialId) {
    auto category = gameData().GetMaterialDefinition(materialId).Category;
    return category != MaterialCategoryEnum::BASIC_CURRENCY && category != MaterialCategoryEnum::INVISIBLE_TOKENS;
}

}  // namespace

void InstallConstantsGameData() { Constants::SetGameDataReaders({&firstLevel, &materialShown}); }

}  // namespace Definition
