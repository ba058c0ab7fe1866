#pragma once
// The attribute encodings of the game data document. Every parse is locale-independent and
// throws ValueFormatError with a short reason when the text does not have its form.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Utils/DateTime.h"
#include "gamestate/definitions/DefinitionErrors.h"
#include "gamestate/definitions/MaterialTypes.h"

namespace Definition::Values {

// A pair list fault, telling whether the id or the amount text is at fault.
class PairFormatError : public ValueFormatError {
public:
    PairFormatError(bool inAmounts, const std::string& detail) : ValueFormatError(detail), InAmounts(inAmounts) {}
    bool InAmounts;
};

// Optional surrounding white space, optional sign, decimal digits; 32 bits.
std::int32_t ParseInt(std::string_view text);
bool TryParseInt(std::string_view text, std::int32_t& value);
// The empty text gives 0.
std::int32_t ParseIntOrEmpty(std::string_view text);
// "." as decimal point, optional exponent, "," as a group separator in the integer part.
float ParseReal(std::string_view text);
// A real rounded to the nearest integer, exact halves to even.
std::int32_t ParseRoundedReal(std::string_view text);
// True exactly for "1".
bool ParseFlag(std::string_view text);

// Split at every ';'; an empty first token makes the list empty.
std::vector<std::int32_t> ParseIntList(std::string_view text);
std::vector<float> ParseRealList(std::string_view text);
std::vector<std::string> ParseTextList(std::string_view text);

// Parallel id and amount lists (see the loader's documentation of the document).
std::vector<MaterialPair> ParsePairList(std::string_view ids, std::string_view amounts);
MaterialPair ParsePair(std::string_view ids, std::string_view amounts);

// Hex colour "#RRGGBB" or "#RRGGBBAA"; texts shorter than six characters give magenta.
Color ParseColor(std::string_view text);

// Exactly "yyyy-MM-dd HH:mm:ss", any date from 0001-01-01 to 9999-12-31: a date without time
// zone (kind unspecified), compared as it is with the game clock.
DateTime ParseDate(std::string_view text);
// The earliest date the game's date type holds.
constexpr DateTime EarliestDate() { return DateTime::MinValue(); }

}  // namespace Definition::Values
