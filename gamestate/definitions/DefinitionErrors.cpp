/*
 * Builds the messages of the game data errors and keeps their parts as separate fields, so a
 * handler can read the place of a fault without parsing text.
 */
#include "gamestate/definitions/DefinitionErrors.h"

namespace Definition {
namespace {

// Empty parts are left out. Table "offer", record 3, key "12", attribute "price" and detail "bad"
// end in: table 'offer', record 3 (key '12'), attribute 'price': bad.
std::string loadMessage(const std::string& table, int record, const std::string& recordKey,
                        const std::string& attribute, const std::string& detail) {
    std::string text = "Game data could not be loaded";
    if (!table.empty()) text += ": table '" + table + "'";
    if (record > 0) {
        text += ", record " + std::to_string(record);
        if (!recordKey.empty()) text += " (key '" + recordKey + "')";
    }
    if (!attribute.empty()) text += ", attribute '" + attribute + "'";
    return text + ": " + detail;
}

}  // namespace

// The base class is initialised first, so the message is built before the strings are moved into
// the fields.
DefinitionsLoadError::DefinitionsLoadError(std::string table, int record, std::string recordKey,
                                           std::string attribute, std::string detail)
    : std::runtime_error(loadMessage(table, record, recordKey, attribute, detail)),
      Table(std::move(table)),
      Record(record),
      RecordKey(std::move(recordKey)),
      Attribute(std::move(attribute)),
      Detail(std::move(detail)) {}

DefinitionNotFoundError::DefinitionNotFoundError(std::string table, std::string key)
    : std::runtime_error("Game data table '" + table + "' has no record with key '" + key + "'"),
      Table(std::move(table)),
      Key(std::move(key)) {}

}  // namespace Definition
