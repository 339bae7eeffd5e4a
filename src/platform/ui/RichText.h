#pragma once
// RichText: the label markup the game writes, parsed into runs of one style.
//
//   <size=N> ... </size>          font size N (units; "N%" is a share of the label's size)
//   <color=#RRGGBB> ... </color>  also #RRGGBBAA and a few names (white, black, red, green, blue,
//                                 yellow, orange); the alpha of the label's own colour is kept
//   <b> ... </b>                  bold
//   <link="target"> ... </link>   a link (quotes optional); its runs carry the link's index
// Tags nest; a closing tag ends the innermost open tag of its kind. Anything that is not one of
// these tags (an unknown or malformed tag, a lone '<') stays in the text as written, so a typo in
// a text shows up instead of eating the words after it.

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace wl {

struct TextRun {
    std::string text;
    float size = 0.0f;
    glm::vec4 color{1.0f};
    bool bold = false;
    /// Index into RichText::links, or -1.
    int link = -1;
};

struct TextLink {
    std::string target;  // the link's id: what the <link="..."> tag says
    std::string text;    // the words shown between the tags
};

struct RichText {
    std::vector<TextRun> runs;
    std::vector<TextLink> links;

    /// Parses `markup` with a base size and colour (the label's).
    static RichText Parse(std::string_view markup, float baseSize, glm::vec4 baseColor);
    /// The text without tags.
    std::string PlainText() const;
};

}  // namespace wl
