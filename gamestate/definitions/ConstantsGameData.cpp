/*
 * Answers two questions for Constants from the loaded game data, through readers placed in the
 * service table. The data is fetched from AppContext at each question, so installing needs no
 * loaded data but asking does.
 */
#include "gamestate/definitions/ConstantsGameData.h"

#include <stdexcept>

#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/definitions/Definitions.h"

namespace Definition {

namespace {

const Definitions& gameData() {
    if (!AppContext::Definitions) throw std::logic_error("The game data is not loaded");
    return *AppContext::Definitions;
}

class ApplicationGameData : public IGameDataReaders {
public:
    std::string FirstLevel() override {
        return gameData().GetThemeConfigDefinition(ThemeConfigDefinition::CONFIG_FIRST_LEVEL).Value;
    }
    bool MaterialShown(int materialId) override {
        auto category = gameData().GetMaterialDefinition(materialId).Category;
        return category != MaterialCategoryEnum::BASIC_CURRENCY && category != MaterialCategoryEnum::INVISIBLE_TOKENS;
    }
};

}  // namespace

void InstallConstantsGameData() {
    // Static because the service table is given its address; repeated calls pass the same object.
    static ApplicationGameData readers;
    ServiceTable::Install<IGameDataReaders>(&readers);
}

}  // namespace Definition
