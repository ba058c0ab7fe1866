/*
 * Turns attribute texts into numbers, flags, lists, material pairs, colours and dates. Integers,
 * alone or inside lists and pairs, all go through TryParseInt, so they share one set of rules. The
 * plain lists share split and parseList, which puts the list and token position in front of a
 * token's own error, while pairs use split but report through PairFormatError. No state is kept
 * between calls.
 */
#include "gamestate/definitions/ValueParsers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "frame/Utils/SceneObjectHelper.h"

namespace Definition::Values {
namespace {

// A fixed set, space and tab to carriage return, so the result does not depend on the locale.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string quoted(std::string_view text) {
    // Keep error lines short even for a huge attribute.
    constexpr std::size_t limit = 64;
    if (text.size() <= limit) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, limit)) + "...'";
}

// Gives at least one token, so callers may use front(): "" gives one empty token and "1;2;" gives
// "1", "2" and "". The tokens are views into the text and must not outlive it.
std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) {
            tokens.push_back(text.substr(start));
            return tokens;
        }
        tokens.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

template <class T, class ParseToken>
std::vector<T> parseList(std::string_view text, const char* kind, ParseToken parseToken) {
    std::vector<T> values;
    auto tokens = split(text);
    // Only the first token decides, so ";5" is an empty list too and its 5 is never parsed.
    if (tokens.front().empty()) return values;
    values.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        try {
            values.push_back(parseToken(tokens[i]));
        } catch (const ValueFormatError& e) {
            // For "1;x" the message reads: integer list '1;x': token 2 'x' is not an integer.
            throw ValueFormatError(std::string(kind) + " list " + quoted(text) + ": token " + std::to_string(i + 1) +
                                   " " + e.what());
        }
    }
    return values;
}

// Length in UTF-16 units, as the colour rule counts characters.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character already counted. A lead byte from
        // 0xF0 starts a four-byte character, which takes two units in UTF-16.
        if ((c & 0xC0) == 0x80) continue;
        count += c >= 0xF0 ? 2 : 1;
    }
    return count;
}

// Checks neither bounds nor digits; ParseDate verifies the shape before calling it.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

// Writes value only on success. " -12 " gives -12, while "+", "1 2" and the empty text fail.
bool TryParseInt(std::string_view text, std::int32_t& value) {
    text = trim(text);
    std::size_t start = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        start = 1;
    }
    if (start >= text.size()) return false;
    for (std::size_t i = start; i < text.size(); ++i)
        if (!isDigit(text[i])) return false;
    // Parse the magnitude wide so that -2147483648 is accepted and overflow is caught.
    std::int64_t magnitude = 0;
    // Testing the limit at each digit keeps the 64-bit magnitude from overflowing on very long
    // texts. 2147483648 passes here, and the signed check below then refuses it unless it was
    // negative.
    for (std::size_t i = start; i < text.size(); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) return false;
    }
    std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<std::int32_t>::max()) return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

std::int32_t ParseInt(std::string_view text) {
    std::int32_t value = 0;
    if (!TryParseInt(text, value)) throw ValueFormatError(quoted(text) + " is not a 32-bit integer");
    return value;
}

// Only a text of length zero counts as empty; a single space goes to ParseInt and throws.
std::int32_t ParseIntOrEmpty(std::string_view text) { return text.empty() ? 0 : ParseInt(text); }

// Rebuilds the text in the form std::from_chars takes, which has no leading plus and no group
// separators. " +1,234.5e+2 " becomes "1234.5e2" and reads as 123450.
float ParseReal(std::string_view original) {
    std::string_view text = trim(original);
    std::string clean;
    clean.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') clean.push_back('-');
        ++i;
    }
    bool digits = false;
    // A comma is skipped anywhere after the first digit without checking group sizes, so "1,2,3"
    // reads as 123 but ",5" is refused.
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            clean.push_back(text[i]);
            digits = true;
        } else if (text[i] == ',' && digits) {
            // group separator
        } else {
            break;
        }
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
    if (i < text.size() && text[i] == '.') {
        clean.push_back('.');
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            clean.push_back(text[i]);
            digits = true;
        }
    }
    bool negativeExponent = false;
    if (digits && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            if (negativeExponent) clean.push_back('-');
            ++i;
        }
        bool exponentDigits = false;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            clean.push_back(text[i]);
            exponentDigits = true;
        }
        // An exponent mark without digits, as in "1e", makes the whole text invalid.
        if (!exponentDigits) digits = false;
    }
    if (!digits || i != text.size()) throw ValueFormatError(quoted(original) + " is not a real number");

    const char* first = clean.data();
    const char* last = clean.data() + clean.size();
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc() && ptr == last) return value;
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold rounds to zero; too large is a data fault.
        double wide = 0.0;
        // from_chars reports too large and too small with the same code, so a second parse as
        // double tells them apart: 1e-60 is below 1 and becomes zero, 1e60 is not and throws.
        auto [p2, ec2] = std::from_chars(first, last, wide, std::chars_format::general);
        // When even a double cannot hold the value, the exponent's sign decides: 1e-400 counts as
        // tiny, 1e400 does not.
        bool tiny = ec2 == std::errc() ? std::fabs(wide) < 1.0 : negativeExponent;
        if (tiny) {
            float narrowed = ec2 == std::errc() ? static_cast<float>(wide) : 0.0f;
            // The sign is kept even on zero, so "-1e-60" gives -0.0.
            return clean.front() == '-' ? -std::fabs(narrowed) : std::fabs(narrowed);
        }
        throw ValueFormatError(quoted(original) + " is out of the range of a 32-bit real");
    }
    throw ValueFormatError(quoted(original) + " is not a real number");
}

std::int32_t ParseRoundedReal(std::string_view text) {
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4. The value has already passed through a float, so 16777217 arrives as 16777216.
    double rounded = std::nearbyint(static_cast<double>(ParseReal(text)));
    // Compared as double, which holds both limits exactly, because casting an out-of-range value
    // would be undefined. "2147483647" throws here, since the nearest float is 2147483648.
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        throw ValueFormatError(quoted(text) + " is out of the range of a 32-bit integer");
    return static_cast<std::int32_t>(rounded);
}

// Neither trims nor throws: " 1" and "true" are simply false.
bool ParseFlag(std::string_view text) { return text == "1"; }

std::vector<std::int32_t> ParseIntList(std::string_view text) {
    return parseList<std::int32_t>(text, "integer", [](std::string_view token) {
        // Reached for empty tokens after the first, so "1;;2" and "1;2;" both throw.
        if (token.empty()) throw ValueFormatError("is empty");
        std::int32_t value = 0;
        if (!TryParseInt(token, value)) throw ValueFormatError(quoted(token) + " is not an integer");
        return value;
    });
}

std::vector<float> ParseRealList(std::string_view text) {
    return parseList<float>(text, "real", [](std::string_view token) {
        if (token.empty()) throw ValueFormatError("is empty");
        return ParseReal(token);
    });
}

std::vector<std::string> ParseTextList(std::string_view text) {
    // Tokens keep their white space, and empty ones after the first stay as empty strings.
    return parseList<std::string>(text, "text", [](std::string_view token) { return std::string(token); });
}

// The ids set the number of pairs and surplus amounts are ignored unparsed: "1;2" with "5;6;7"
// gives (1,5) and (2,6). Unlike in the plain lists, an empty first id token throws unless the
// whole id text is empty.
std::vector<MaterialPair> ParsePairList(std::string_view ids, std::string_view amounts) {
    std::vector<MaterialPair> pairs;
    if (ids.empty()) return pairs;
    if (amounts.empty()) amounts = "0";
    auto idTokens = split(ids);
    auto amountTokens = split(amounts);
    pairs.reserve(idTokens.size());
    for (std::size_t i = 0; i < idTokens.size(); ++i) {
        std::int32_t id = 0;
        if (!TryParseInt(idTokens[i], id))
            throw PairFormatError(false, "id list " + quoted(ids) + ": token " + std::to_string(i + 1) + " " +
                                             (idTokens[i].empty() ? std::string("is empty")
                                                                  : quoted(idTokens[i]) + " is not an integer"));
        if (i >= amountTokens.size())
            throw PairFormatError(true, "amount list " + quoted(amounts) + " has no token " + std::to_string(i + 1) +
                                            " for id " + std::to_string(id));
        std::int32_t amount = 0;
        if (!TryParseInt(amountTokens[i], amount))
            throw PairFormatError(true, "amount list " + quoted(amounts) + ": token " + std::to_string(i + 1) + " " +
                                            (amountTokens[i].empty() ? std::string("is empty")
                                                                     : quoted(amountTokens[i]) + " is not an integer"));
        pairs.emplace_back(id, amount);
    }
    return pairs;
}

MaterialPair ParsePair(std::string_view ids, std::string_view amounts) {
    if (ids.empty()) return MaterialPair(0, 0);
    if (amounts.empty()) amounts = "0";
    // Only the first token of each text is read, so "3;4" with "10;20" gives (3,10). Without a ';'
    // find returns npos and substr takes the whole text.
    std::string_view idToken = ids.substr(0, ids.find(';'));
    std::string_view amountToken = amounts.substr(0, amounts.find(';'));
    std::int32_t id = 0;
    std::int32_t amount = 0;
    if (!TryParseInt(idToken, id)) throw PairFormatError(false, "id " + quoted(idToken) + " is not an integer");
    if (!TryParseInt(amountToken, amount))
        throw PairFormatError(true, "amount " + quoted(amountToken) + " is not an integer");
    return MaterialPair(id, amount);
}

Color ParseColor(std::string_view text) {
    // Shorter texts are magenta; the length counts as the game's texts do, not in bytes.
    if (characterCount(text) < 6) return Color{1.0f, 0.0f, 1.0f, 1.0f};
    // Callers get ValueFormatError for a bad colour as for other bad values; other exception types
    // pass through unchanged.
    try {
        return Utils::SceneObjectHelper::HexToColor(text).ToColor();
    } catch (const std::invalid_argument&) {
        throw ValueFormatError("colour " + quoted(text) + " is not a hex colour");
    }
}

DateTime ParseDate(std::string_view text) {
    static constexpr std::string_view form = "dddd-dd-dd dd:dd:dd";
    // The length is settled first, so the loop and digitsAt stay inside the text. In the form, 'd'
    // stands for a digit and other characters must match exactly.
    bool shaped = text.size() == form.size();
    for (std::size_t i = 0; shaped && i < form.size(); ++i)
        shaped = form[i] == 'd' ? isDigit(text[i]) : text[i] == form[i];
    if (!shaped) throw ValueFormatError(quoted(text) + " does not have the form yyyy-MM-dd HH:mm:ss");
    // The shape still admits month 13 or hour 25; whether the parts make a date is left to
    // FromParts, whose empty result is the second error.
    auto date = DateTime::FromParts(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2),
                                            digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2), 0,
                                            DateTimeKind::Unspecified);
    if (!date) throw ValueFormatError(quoted(text) + " is not a valid date and time");
    return *date;
}

}  // namespace Definition::Values
