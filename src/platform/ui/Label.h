#pragma once
// Label: text with the markup of RichText.h, laid out in its rectangle (TextLayout.h).
// The front end draws Layout()'s pieces with each run's size, colour and weight.

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace wl {

class Label : public Graphic {
public:
    float fontSize = 36.0f;
    TextAlign alignment = TextAlign::Center;
    bool wordWrap = true;
    /// Parse the markup; false shows tags as plain text.
    bool richText = true;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    /// The text parsed into runs (base size and colour from the label).
    RichText Parsed() const;
    /// The runs placed in the label's own space (pivot at 0, 0).
    std::vector<TextPiece> Layout() const;

    /// The index of the link under a screen point, or -1 (the lookup a tap on a consent text does).
    int FindIntersectingLink(glm::vec2 screenPoint) const;
    /// The link under a screen point, or an empty link (target "") when there is none.
    TextLink LinkAt(glm::vec2 screenPoint) const;

private:
    std::string text_;
};

}  // namespace wl
