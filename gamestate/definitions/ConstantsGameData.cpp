// The Constants readers that look into the game data.
#include <stdexcept>

#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "gamestate/definitions/Definitions.h"

namespace {

const Definition::Definitions& GameData() {
    if (!AppContext::Definitions) throw std::logic_error("The game data is not loaded");
    return *AppContext::Definitions;
}

}  // namespace

std::string Constants::GetFirstLevel() {
    return GameData().GetThemeConfigDefinition(Definition::ThemeConfigDefinition::CONFIG_FIRST_LEVEL).Value;
}

bool Constants::CanShowMaterial(int materialId) {
    if (DEVELOPER_MODE) return true;
    auto category = GameData().GetMaterialDefinition(materialId).Category;
    return category != Definition::MaterialCategoryEnum::BASIC_CURRENCY &&
           category != Definition::MaterialCategoryEnum::INVISIBLE_TOKENS;
}
