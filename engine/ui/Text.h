#pragma once
// A text label. Its preferred size comes from a line measurer: the desktop backend installs
// one that reads the font's metrics; without one (headless, tests) a fixed estimate is used,
// so sizes never depend on the machine's fonts or locale:
//   every character (UTF-8 code point; rich-text tags left out when richText is on)
//   advances 0.5 x fontSize, and every line is 1.2 x fontSize x lineSpacing high.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/AssetRef.h"
#include "engine/ui/Graphic.h"

namespace Engine {


// Where the text sits in its rectangle; also the child alignment of layout groups.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text final : public Graphic {
public:
    // Rich-text tags (<b>, <color=#ff0000>, ...) are kept in the text as written.
    std::string text;
    FontRef font;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;

    // Width of the widest line as written; height of all lines, wrapped at the rectangle's
    // current width when horizontalOverflow is Wrap.
    float preferredWidth() const;
    float preferredHeight() const;
    // The text without rich-text tags (the text itself when richText is off).
    std::string VisibleText() const;

    bool LayoutSizes(int axis, float& min, float& preferred) const override;

    // The advance of one line of visible text and the height of one line, for a font and
    // size. Set by a backend that can read fonts; an empty measurer restores the estimate.
    struct Measurer {
        std::function<float(std::string_view line, const FontRef& font, int fontSize)> lineWidth;
        std::function<float(const FontRef& font, int fontSize)> lineHeight;
    };
    static void SetMeasurer(Measurer measurer);

    std::string TypeName() const override { return "Text"; }
};

// Code points in UTF-8 text (what a character limit or a typewriter counts).
std::size_t CodePointCount(std::string_view text);

}  // namespace Engine
