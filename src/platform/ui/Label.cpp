/*
 * Turns the label's text into runs, places them in its rectangle, and looks up links by testing
 * the placed pieces against a point.
 */
#include "platform/ui/Label.h"

#include "platform/ui/RectTransform.h"

namespace wl {

RichText Label::Parsed() const {
    if (richText) return RichText::Parse(text_, fontSize, color);
    RichText plain;
    // Empty text gives no runs at all; a plain run carries link -1, so it never matches a link.
    if (!text_.empty()) plain.runs.push_back({text_, fontSize, color, false, -1});
    return plain;
}

std::vector<TextPiece> Label::Layout() const {
    return TextLayout::Layout(Parsed(), rectTransform().rect(), alignment, wordWrap);
}

int Label::FindIntersectingLink(glm::vec2 screenPoint) const {
    const RichText parsed = Parsed();
    if (parsed.links.empty()) return -1;
    // The pieces are laid out around the pivot, so the point must be in that space too.
    const glm::vec2 local = rectTransform().ScreenToLocal(screenPoint);
    for (const TextPiece& piece : TextLayout::Layout(parsed, rectTransform().rect(), alignment, wordWrap)) {
        const int link = parsed.runs[static_cast<size_t>(piece.run)].link;
        if (link >= 0 && piece.rect.Contains(local)) return link;
    }
    return -1;
}

TextLink Label::LinkAt(glm::vec2 screenPoint) const {
    const int index = FindIntersectingLink(screenPoint);
    if (index < 0) return {};
    // Parsing again yields the same links, so the index still fits.
    return Parsed().links[static_cast<size_t>(index)];
}

}  // namespace wl
