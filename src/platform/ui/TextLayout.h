#pragma once
// TextLayout: places the runs of a label into its rectangle: words wrap at the rectangle's width,
// '\n' breaks a line, lines are aligned as the label says. Widths come from a measure function:
// the default is a fixed-advance estimate (0.55 of the size per character, bold 0.6; lines 1.2
// sizes apart); the window front end installs its real font metrics with SetMeasure.

#include "platform/ui/RichText.h"
#include "platform/ui/UIRect.h"

#include <functional>
#include <string_view>
#include <vector>

namespace wl {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// One piece of one run on one line, in the label's own space (pivot at 0, 0).
struct TextPiece {
    int run = 0;
    std::string text;
    UIRect rect;
};

class TextLayout {
public:
    /// Width in units of `text` at `size` (UTF-8; no line breaks in it).
    using Measure = std::function<float(std::string_view text, float size, bool bold)>;

    /// Replaces the measure for every label (an empty function restores the estimate).
    static void SetMeasure(Measure measure);
    static float MeasureWidth(std::string_view text, float size, bool bold);
    static float LineHeight(float size) { return size * 1.2f; }

    /// Lays `text` out in `box`. wrap false: only '\n' breaks lines.
    static std::vector<TextPiece> Layout(const RichText& text, const UIRect& box, TextAlign align, bool wrap);
};

}  // namespace wl
