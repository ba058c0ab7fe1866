/*
 * Copies text in one pass, letting through printable ASCII, the kept control characters and the
 * multi-byte sequences that utf8Length accepts, and writing other bytes as hex escapes.
 */
#include "engine/TextEscape.h"

namespace Engine {
namespace {

// Length of the well-formed UTF-8 sequence starting at `i`, 0 when there is none.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    // Bytes after the lead must have the form 10xxxxxx.
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and values beyond U+10FFFF.
    unsigned char second = byte(i + 1);
    // E0 9F BF would spell U+07FF, which fits in two bytes, so the second byte must be at least
    // A0.
    if (lead == 0xE0 && second < 0xA0) return 0;
    // ED A0 80 would be U+D800, the first surrogate.
    if (lead == 0xED && second > 0x9F) return 0;
    if (lead == 0xF0 && second < 0x90) return 0;
    // F4 90 80 80 would be U+110000, one past the last code point.
    if (lead == 0xF4 && second > 0x8F) return 0;
    return length;
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text, std::string_view keep) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if ((c >= 0x20 && c < 0x7F) || (c < 0x20 && keep.find(static_cast<char>(c)) != std::string_view::npos)) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (std::size_t n = utf8Length(text, i)) {
                out.append(text, i, n);
                i += n;
                continue;
            }
        }
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 0xF];
        // Moves on by one byte only, so the rest of a broken sequence is judged afresh: E2 82 61
        // gives "\xe2\x82a".
        ++i;
    }
    return out;
}

}  // namespace Engine
