/*
 * Breaks a label's runs into lines and returns positioned pieces of text. Layout cuts the runs
 * into tokens, fills lines from x = 0 while tracking each line's width and height, and only then
 * applies the alignment, since that needs the finished widths and the total height. Widths go
 * through one shared measure function, or the built-in estimate while none is installed.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace wl {

namespace {

TextLayout::Measure& CurrentMeasure() {
    static TextLayout::Measure measure;
    return measure;
}

float Estimate(std::string_view text, float size, bool bold) {
    int characters = 0;
    for (char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é"
        // counts once. Ten characters at size 20 come to 110 units, or 120 in bold.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;  // count code points, not bytes
    }
    return static_cast<float>(characters) * size * (bold ? 0.6f : 0.55f);
}

/// A word, a run of spaces or a line break, of one run.
struct Token {
    int run;
    std::string_view text;
    bool space;
    bool lineBreak;
};

// "a  b" becomes "a", two spaces and "b". Tokens do not cross runs, so a word that changes style
// midway is two tokens and may wrap at the change.
std::vector<Token> Tokenise(const RichText& text) {
    std::vector<Token> tokens;
    for (size_t r = 0; r < text.runs.size(); ++r) {
        std::string_view rest = text.runs[r].text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                tokens.push_back({static_cast<int>(r), rest.substr(0, 1), false, true});
                rest.remove_prefix(1);
                continue;
            }
            const bool space = rest.front() == ' ';
            size_t length = 0;
            while (length < rest.size() && rest[length] != '\n' && (rest[length] == ' ') == space) ++length;
            tokens.push_back({static_cast<int>(r), rest.substr(0, length), space, false});
            rest.remove_prefix(length);
        }
    }
    return tokens;
}

struct Line {
    std::vector<TextPiece> pieces;  // x positions from 0; y filled in at the end
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace

// Pieces already laid out keep their old widths; only later layouts use the new measure.
void TextLayout::SetMeasure(Measure measure) { CurrentMeasure() = std::move(measure); }

float TextLayout::MeasureWidth(std::string_view text, float size, bool bold) {
    const Measure& measure = CurrentMeasure();
    return measure ? measure(text, size, bold) : Estimate(text, size, bold);
}

std::vector<TextPiece> TextLayout::Layout(const RichText& text, const UIRect& box, TextAlign align, bool wrap) {
    std::vector<Line> lines(1);
    auto runSize = [&text](int run) { return text.runs[static_cast<size_t>(run)].size; };
    auto add = [&lines](int run, std::string_view piece, float width) {
        Line& line = lines.back();
        // Neighbouring tokens of one run grow a single piece, whose width is the sum of the token
        // widths.
        if (!line.pieces.empty() && line.pieces.back().run == run) {
            line.pieces.back().text += piece;
            line.pieces.back().rect.max.x += width;
        } else {
            line.pieces.push_back({run, std::string(piece), {{line.width, 0.0f}, {line.width + width, 0.0f}}});
        }
        line.width += width;
    };
    // Takes spaces off the end of a line so they do not count in its aligned width. A piece made
    // only of spaces is dropped and the one before it is trimmed in turn.
    auto trimTrailingSpace = [&text](Line& line) {
        while (!line.pieces.empty()) {
            TextPiece& last = line.pieces.back();
            const size_t keep = last.text.find_last_not_of(' ');
            if (keep == last.text.size() - 1) return;
            const TextRun& run = text.runs[static_cast<size_t>(last.run)];
            const std::string cut = last.text.substr(keep == std::string::npos ? 0 : keep + 1);
            const float width = MeasureWidth(cut, run.size, run.bold);
            last.text.resize(keep == std::string::npos ? 0 : keep + 1);
            last.rect.max.x -= width;
            line.width -= width;
            if (!last.text.empty()) return;
            line.pieces.pop_back();
        }
    };

    for (const Token& token : Tokenise(text)) {
        const TextRun& run = text.runs[static_cast<size_t>(token.run)];
        lines.back().height = std::max(lines.back().height, LineHeight(runSize(token.run)));
        if (token.lineBreak) {
            trimTrailingSpace(lines.back());
            lines.emplace_back();
            // Gives an empty line its height, so the blank line in "a\n\nb" takes up space.
            lines.back().height = LineHeight(run.size);
            continue;
        }
        if (token.space && lines.back().pieces.empty() && lines.size() > 1 && wrap) continue;  // no leading space after a wrap
        const float width = MeasureWidth(token.text, run.size, run.bold);
        // Spaces do not start a new line, and a word too wide for the box stays alone on its line
        // and sticks out. With a box of 100 and "hello world" at size 20 by the estimate, 55 + 11
        // + 55 is 121, so "world" wraps and the trim leaves the first line at 55. The small
        // tolerance absorbs rounding in the summed widths.
        if (wrap && !token.space && !lines.back().pieces.empty() && lines.back().width + width > box.width() + 1e-3f) {
            trimTrailingSpace(lines.back());
            // If the line held only spaces it is empty after the trim, and the word goes on it
            // instead of leaving a blank line above.
            if (!lines.back().pieces.empty()) {
                lines.emplace_back();
                lines.back().height = LineHeight(run.size);
            }
        }
        add(token.run, token.text, width);
    }

    float total = 0.0f;
    for (const Line& line : lines) total += line.height;
    // Relies on the order of TextAlign, three columns to a row: Bottom is 7, so column 1 and row
    // 2.
    const int column = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(align) / 3;     // 0 top, 1 middle, 2 bottom
    // y points up and lines are placed downwards from top. Two lines of 24 centred in a box from 0
    // to 100 start at 74 and end at 26.
    float top = row == 0 ? box.max.y : row == 1 ? box.center().y + total * 0.5f : box.min.y + total;

    std::vector<TextPiece> pieces;
    for (Line& line : lines) {
        const float left = column == 0 ? box.min.x : column == 1 ? box.center().x - line.width * 0.5f : box.max.x - line.width;
        for (TextPiece& piece : line.pieces) {
            piece.rect.min = {left + piece.rect.min.x, top - line.height};
            piece.rect.max = {left + piece.rect.max.x, top};
            pieces.push_back(std::move(piece));
        }
        top -= line.height;
    }
    return pieces;
}

}  // namespace wl
