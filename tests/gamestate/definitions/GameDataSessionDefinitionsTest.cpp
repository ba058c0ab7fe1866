// The new-game fill's reading of the game data.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gamestate/definitions/GameDataSessionDefinitions.h"
#include "gamestate/definitions/DefinitionErrors.h"
#include "gamestate/definitions/Definitions.h"

namespace {

// A new game never starts with the -1 the tolerant integer reader gives for a bad value: a
// setting that is not an integer stops the fill, and so does a missing one.
TEST(GameDataSessionDefinitionsTest, EnergyOnStartupIsReadStrictly) {
    struct Case {
        std::optional<std::string> value;  // none: the setting is missing
        std::optional<int> energy;         // none: refused
    } cases[] = {{"60", 60}, {" +7 ", 7}, {"-1", -1}, {"sixty", {}}, {"", {}}, {"1.5", {}}, {{}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("(missing)"));
        Definition::Definitions definitions;
        std::string entry = c.value ? "<e id=\"energy_on_startup\" value=\"" + *c.value + "\"/>" : "";
        definitions.ParseText("<root><config>" + entry + "</config></root>");
        GameDataSessionDefinitions reader(definitions);
        if (c.energy)
            EXPECT_EQ(reader.EnergyOnStartup(), *c.energy);
        else if (c.value)
            EXPECT_THROW(reader.EnergyOnStartup(), Definition::ValueFormatError);
        else
            EXPECT_THROW(reader.EnergyOnStartup(), Definition::DefinitionNotFoundError);
    }
}

}  // namespace
