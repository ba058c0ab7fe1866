#include "gamestate/definitions/MaterialTypes.h"

namespace Definition {

std::string MaterialPair::ToString() const {
    return "(Id=" + std::to_string(Id) + ",Amount=" + std::to_string(Amount) + ")";
}

}  // namespace Definition
