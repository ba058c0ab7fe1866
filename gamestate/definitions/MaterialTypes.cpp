/*
 * Gives the material pair its text form and registers its two fields with the engine.
 */
#include "gamestate/definitions/MaterialTypes.h"

#include "engine/scene/Fields.h"

namespace Definition {

// Id 100 with Amount 5 gives "(Id=100,Amount=5)".
std::string MaterialPair::ToString() const {
    return "(Id=" + std::to_string(Id) + ",Amount=" + std::to_string(Amount) + ")";
}

void MaterialPair::RegisterType() {
    ENGINE_REGISTER_RECORD(Definition::MaterialPair, "Definition.MaterialPair", field("Id", &Definition::MaterialPair::Id),
                           field("Amount", &Definition::MaterialPair::Amount));
}

}  // namespace Definition
