/*
 * Turns label markup into runs of uniform style and a list of links. Parse makes one pass over the
 * text, gives what stands between a '<' and its '>' to ReadTag, and keeps a stack each for size,
 * colour and link plus a counter for bold. Text is emitted with whatever style is on top at that
 * moment, so the text before a tag must go out before the tag is applied. A size or colour value
 * that cannot be read leaves its whole tag in the text.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace wl {

namespace {

// hasValue tells "<b>" from "<b=>", where value is empty in both: the first turns bold on, the
// second stays in the text.
struct Tag {
    std::string name;  // lower case; a leading '/' for a closing tag
    std::string value;
    bool hasValue = false;
};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

/// The tag between '<' and '>' (exclusive), if it has the shape of one.
std::optional<Tag> ReadTag(std::string_view inside) {
    Tag tag;
    // Only the first '=' splits, so link="a=b" has the target a=b. Without an '=', substr(0, npos)
    // takes the whole inside as the name.
    const size_t equals = inside.find('=');
    tag.name = Lower(Trim(inside.substr(0, equals)));
    if (tag.name.empty()) return std::nullopt;
    if (equals != std::string_view::npos) {
        std::string_view value = Trim(inside.substr(equals + 1));
        // Quotes come off only as a matching pair; the size check keeps a single quote character
        // from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        tag.value = std::string(value);
        tag.hasValue = true;
    }
    return tag;
}

// strtof, not from_chars: the browser build's libc++ has no floating-point from_chars. What
// from_chars would refuse (a leading space or '+', hexadecimal) is refused here too; the game
// never changes the C locale, so the decimal point is '.'.
std::optional<float> ParseNumber(std::string_view text) {
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())) ||
        text.find_first_of("xX") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string copy(text);  // strtof needs the end of the text marked
    char* end = nullptr;
    // strtof sets errno when the value is out of range but does not clear it otherwise, so an
    // ERANGE left by an earlier call would refuse a good number.
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    // The whole text must be used up: "12abc" stops after 12 and is refused, and so is text with
    // no number, where end stays at the start.
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

// With a base size of 20, "150%" gives 30 and "24px" gives 24. A percentage is of the label's base
// size, not of the enclosing size tag, so nested percentages do not compound. Negative sizes are
// refused; zero is accepted.
std::optional<float> ParseSize(const std::string& value, float baseSize) {
    std::string_view text = value;
    if (!text.empty() && text.back() == '%') {
        std::optional<float> percent = ParseNumber(text.substr(0, text.size() - 1));
        if (!percent || *percent < 0.0f) return std::nullopt;
        return baseSize * *percent / 100.0f;
    }
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    std::optional<float> size = ParseNumber(text);
    if (!size || *size < 0.0f) return std::nullopt;
    return size;
}

std::optional<glm::vec4> ParseColor(const std::string& value, float baseAlpha) {
    const std::string text = Lower(value);
    struct Named {
        const char* name;
        glm::vec4 color;
    };
    static const Named kNames[] = {
        {"white", {1, 1, 1, 1}},  {"black", {0, 0, 0, 1}},    {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},  {"blue", {0, 0, 1, 1}},     {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},
    };
    for (const Named& named : kNames) {
        if (text == named.name) return glm::vec4(glm::vec3(named.color), baseAlpha);
    }
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    glm::vec4 color(0.0f, 0.0f, 0.0f, baseAlpha);
    // Each pair of hex digits fills one lane: "#FF8000" gives 1, 128/255 (about 0.5) and 0, and
    // lane 3 keeps baseAlpha. With nine characters the fourth pair overwrites that alpha.
    for (size_t i = 1, lane = 0; i < text.size(); i += 2, ++lane) {
        unsigned byte = 0;
        auto [ptr, error] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
        // The pointer check refuses a pair such as "1g", where from_chars succeeds after one
        // digit.
        if (error != std::errc() || ptr != text.data() + i + 2) return std::nullopt;
        color[static_cast<int>(lane)] = static_cast<float>(byte) / 255.0f;
    }
    return color;
}

struct Style {
    float size;
    glm::vec4 color;
    int bold;
    int link;
};

}  // namespace

RichText RichText::Parse(std::string_view markup, float baseSize, glm::vec4 baseColor) {
    RichText result;
    // The bottom entry of each stack is the label's own style and is not popped, so back() stays
    // valid however many stray closing tags come.
    std::vector<float> sizes{baseSize};
    std::vector<glm::vec4> colors{baseColor};
    std::vector<int> links{-1};
    int bold = 0;

    auto style = [&] { return Style{sizes.back(), colors.back(), bold, links.back()}; };
    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        const Style now = style();
        TextRun* last = result.runs.empty() ? nullptr : &result.runs.back();
        // Text of an unchanged style joins the last run, so a tag left in the text does not split
        // it. Comparing the link index keeps two neighbouring links apart even when they have the
        // same target.
        if (last && last->size == now.size && last->color == now.color && last->bold == (now.bold > 0) &&
            last->link == now.link) {
            last->text += text;
        } else {
            result.runs.push_back({std::string(text), now.size, now.color, now.bold > 0, now.link});
        }
        if (now.link >= 0) result.links[static_cast<size_t>(now.link)].text += text;
    };

    // Applies a tag; false when it is not one of ours (it then stays as text).
    auto apply = [&](const Tag& tag) {
        // A counter, not a flag: in "<b><b>x</b>y</b>" the y is still bold.
        if (tag.name == "b" && !tag.hasValue) return ++bold, true;
        if (tag.name == "/b") return bold = bold > 0 ? bold - 1 : 0, true;
        if (tag.name == "size" && tag.hasValue) {
            std::optional<float> size = ParseSize(tag.value, baseSize);
            if (!size) return false;
            sizes.push_back(*size);
            return true;
        }
        if (tag.name == "/size") {
            if (sizes.size() > 1) sizes.pop_back();
            return true;
        }
        if (tag.name == "color" && tag.hasValue) {
            std::optional<glm::vec4> color = ParseColor(tag.value, baseColor.w);
            if (!color) return false;
            colors.push_back(*color);
            return true;
        }
        if (tag.name == "/color") {
            if (colors.size() > 1) colors.pop_back();
            return true;
        }
        if (tag.name == "link" && tag.hasValue) {
            // The index is the list's size before the push below. Entries stay in the list after
            // the link closes, so the indices stored in runs keep pointing at the right link.
            links.push_back(static_cast<int>(result.links.size()));
            result.links.push_back({tag.value, {}});
            return true;
        }
        if (tag.name == "/link") {
            if (links.size() > 1) links.pop_back();
            return true;
        }
        return false;
    };

    size_t textStart = 0;
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = markup.find('>', i + 1);
        const size_t nextOpen = markup.find('<', i + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // a lone '<': plain text
            continue;
        }
        std::optional<Tag> tag = ReadTag(markup.substr(i + 1, close - i - 1));
        // The text before the tag carries the style from before it.
        const std::string_view before = markup.substr(textStart, i - textStart);
        if (tag) {
            append(before);
            // From here the pending text starts at the '<', so a tag that is refused goes out
            // later with the words after it; an accepted one moves the start past its '>'.
            textStart = i;
            if (apply(*tag)) {
                textStart = i = close + 1;
                continue;
            }
            // Not ours (apply changes nothing then): the tag stays in the text.
        }
        ++i;
    }
    append(markup.substr(textStart));
    return result;
}

std::string RichText::PlainText() const {
    std::string text;
    for (const TextRun& run : runs) text += run.text;
    return text;
}

}  // namespace wl
