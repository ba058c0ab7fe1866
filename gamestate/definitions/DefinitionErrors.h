#pragma once
// Errors of the game data. A load error stops start-up; a missing strict key abandons the
// operation that asked. Neither is meant to be caught by game code.
#include <stdexcept>
#include <string>

namespace Definition {

// A text that does not have the form an attribute asks for (thrown by the value parsers).
class ValueFormatError : public std::runtime_error {
public:
    explicit ValueFormatError(const std::string& detail) : std::runtime_error(detail) {}
};

// A bad attribute of one record element; the loader adds the table and the record.
class AttributeError : public std::runtime_error {
public:
    AttributeError(std::string attribute, const std::string& detail)
        : std::runtime_error(detail), Attribute(std::move(attribute)) {}
    std::string Attribute;
};

// The game data document could not be loaded. Table, Record (1-based position in its
// table, 0 when the fault is not in a record) and Attribute are empty when they do not apply.
class DefinitionsLoadError : public std::runtime_error {
public:
    DefinitionsLoadError(std::string table, int record, std::string recordKey, std::string attribute,
                         std::string detail);
    std::string Table;
    int Record;
    std::string RecordKey;
    std::string Attribute;
    std::string Detail;
};

// A strict lookup asked for a key that its table does not hold.
class DefinitionNotFoundError : public std::runtime_error {
public:
    DefinitionNotFoundError(std::string table, std::string key);
    std::string Table;
    std::string Key;
};

}  // namespace Definition
