/*
 * Expands the JSON macro for LevelSession and LevelsSession inside RecordJson.
 */
#include "gamestate/records/SessionJson.h"

namespace RecordJson {

RECORD_JSON_FILE_FORMS(, LevelSession)
RECORD_JSON_FILE_FORMS(, LevelsSession)

}  // namespace RecordJson
