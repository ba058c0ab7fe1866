/*
 * Preferred sizes are worked out by stripping the tags, splitting the result at newlines and
 * measuring each line. Width takes the widest line, height multiplies the number of lines, after
 * wrapping, by the line height. Both go through one measurer shared by all labels, and each of its
 * two functions falls back to the estimate on its own when unset.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Counts the bytes that are not continuation bytes: C3 A9 21 is three bytes but two code points.
std::size_t CodePointCount(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {

Text::Measurer& measurer() {
    static Text::Measurer m;
    return m;
}

float LineWidth(std::string_view line, const Text& t) {
    if (measurer().lineWidth) return measurer().lineWidth(line, t.font, t.fontSize);
    return 0.5f * static_cast<float>(t.fontSize) * static_cast<float>(CodePointCount(line));
}

float LineHeight(const Text& t) {
    float base = measurer().lineHeight ? measurer().lineHeight(t.font, t.fontSize) : 1.2f * static_cast<float>(t.fontSize);
    // lineSpacing scales a measured height as well as the estimate; size 14 with spacing 1.5 is
    // estimated at 16.8 x 1.5 = 25.2.
    return base * t.lineSpacing;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // There is at least one line: empty text gives one empty line, and "a\n" gives two, so a
    // trailing newline adds height.
    for (;;) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// Greedy wrapping at spaces; a word longer than the width takes a line of its own.
int WrappedLineCount(std::string_view line, float width, const Text& t) {
    int count = 1;
    std::string current;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        std::string_view word = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        // The whole candidate is measured, not a sum of words, so the spaces count. The empty
        // check keeps an overlong first word from leaving a blank line above it.
        if (!current.empty() && LineWidth(candidate, t) > width) {
            ++count;
            current = std::string(word);
        } else {
            current = std::move(candidate);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return count;
}

}  // namespace

std::string Text::VisibleText() const {
    if (!richText) return text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i + 1);
            std::size_t nameAt = i + 1 < text.size() && text[i + 1] == '/' ? i + 2 : i + 1;
            // A tag needs a letter after "<" or "</" and a ">" before any further "<". So
            // "<b>hi</b>" becomes "hi", while "a < b > c" stays as written.
            bool looksLikeTag = close != std::string::npos && nameAt < close &&
                                std::isalpha(static_cast<unsigned char>(text[nameAt])) &&
                                text.find('<', i + 1) > close;
            if (looksLikeTag) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

float Text::preferredWidth() const {
    float widest = 0;
    // Lines returns views into this string, so it must be a named local that outlives the loop.
    std::string visible = VisibleText();
    for (std::string_view line : Lines(visible)) widest = std::max(widest, LineWidth(line, *this));
    return widest;
}

float Text::preferredHeight() const {
    std::string visible = VisibleText();
    // A width of 0, also the result without a RectTransform, turns wrapping off.
    float width = 0;
    if (const RectTransform* rect = GetComponent<RectTransform>()) width = rect->rect().width;
    int lines = 0;
    for (std::string_view line : Lines(visible))
        lines += horizontalOverflow == HorizontalWrapMode::Wrap && width > 0 ? WrappedLineCount(line, width, *this) : 1;
    return static_cast<float>(lines) * LineHeight(*this);
}

bool Text::LayoutSizes(int axis, float& min, float& preferred) const {
    min = 0;
    // The height depends on the rectangle's current width when wrapping, so the width has to be
    // settled before axis 1 is asked for.
    preferred = axis == 0 ? preferredWidth() : preferredHeight();
    return true;
}

void Text::SetMeasurer(Measurer m) { measurer() = std::move(m); }

bool Image::LayoutSizes(int axis, float& min, float& preferred) const {
    min = 0;
    preferred = sprite ? (axis == 0 ? static_cast<float>(sprite->width) : static_cast<float>(sprite->height)) : 0.0f;
    return true;
}

}  // namespace Engine
