#include "gamestate/records/SessionJson.h"

namespace RecordJson {

template std::string ToText<LevelSession>(const LevelSession&);
template void FromText<LevelSession>(std::string_view, LevelSession&);
template std::string ToText<LevelsSession>(const LevelsSession&);
template void FromText<LevelsSession>(std::string_view, LevelsSession&);

}  // namespace RecordJson
