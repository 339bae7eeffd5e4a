/*
 * Parsing passes through three gates, cheapest first: a byte count, a linear scan of bracket
 * depth, and then the real parse into a tree. Whichever gate fails fills the Fault and yields no
 * value, so a partly built tree never reaches the caller. The scan and the parser report byte
 * offsets, which FaultAt turns into a line and column.
 */
#include "platform/prefs/BoundedJson.h"

#include <fmt/format.h>

namespace wl {
namespace {

using Json = nlohmann::json;

BoundedJson::Fault FaultAt(std::string_view text, size_t offset, std::string what) {
    BoundedJson::Fault fault{1, 1, std::move(what)};
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++fault.line;
            fault.column = 1;
        } else {
            ++fault.column;
        }
    }
    return fault;
}

// Where the nesting first goes deeper than `maxDepth`, if it does. Brackets inside strings do not
// count; for the valid prefix of any text this is exactly the depth the parser would reach.
std::optional<size_t> TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string and expose
                // brackets inside it.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With maxDepth 2, "[[[" is refused at offset 2, the third bracket.
            if (++depth > maxDepth) return i;
        } else if (c == '}' || c == ']') {
            // Surplus closers can take the depth below zero, which is harmless: the parser rejects
            // the text at the first of them.
            --depth;
        }
    }
    return std::nullopt;
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error ...":
// the place is given by the fault itself.
std::string Describe(std::string_view message) {
    // The bracketed tag must go first, or the "parse error" test below could not match. Other
    // errors, such as a number overflow, keep all the text after the tag.
    if (message.starts_with("[json.exception.")) {
        if (const size_t end = message.find("] "); end != std::string_view::npos) message.remove_prefix(end + 2);
    }
    if (message.starts_with("parse error")) {
        if (const size_t colon = message.find(": "); colon != std::string_view::npos) message.remove_prefix(colon + 2);
    }
    return std::string(message);
}

// nlohmann's own tree builder, with the fault's place kept and a second guard on the depth.
class TreeBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    TreeBuilder(Json& root, int maxDepth) : Base(root, /*allow_exceptions_=*/false), maxDepth_(maxDepth) {}

    // The base class's handlers are not virtual. These hide them and are reached because sax_parse
    // is a template on the handler's type, so Parse must pass a TreeBuilder pointer and not a Base
    // pointer.
    bool start_object(std::size_t size) { return Deeper() && Base::start_object(size); }
    bool end_object() { return --depth_, Base::end_object(); }
    bool start_array(std::size_t size) { return Deeper() && Base::start_array(size); }
    bool end_array() { return --depth_, Base::end_array(); }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& /*lastToken*/, const Exception& error) {
        position_ = position;
        message_ = Describe(error.what());
        return false;
    }

    size_t position() const { return position_; }
    const std::string& message() const { return message_; }

private:
    bool Deeper() {
        // Counts the level before the base class builds it, so a refused container is never
        // created. No position is recorded here, which leaves position_ at 0.
        if (++depth_ <= maxDepth_) return true;
        message_ = "nested too deeply";
        return false;
    }

    int maxDepth_;
    int depth_ = 0;
    size_t position_ = 0;
    std::string message_;
};

}  // namespace

std::string BoundedJson::Fault::ToString() const {
    return line == 0 ? what : fmt::format("line {}, column {}: {}", line, column, what);
}

std::optional<Json> BoundedJson::Parse(std::string_view text, const JsonLimits& limits, Fault& fault) {
    // Checked first, as it bounds the work of both passes below. A text of exactly maxBytes is
    // accepted.
    if (text.size() > limits.maxBytes) {
        fault = Fault{0, 0, fmt::format("{} bytes is more than the {} bytes allowed", text.size(), limits.maxBytes)};
        return std::nullopt;
    }
    if (std::optional<size_t> at = TooDeepAt(text, limits.maxDepth)) {
        fault = FaultAt(text, *at, fmt::format("nested deeper than {} levels", limits.maxDepth));
        return std::nullopt;
    }
    Json root;
    TreeBuilder builder(root, limits.maxDepth);
    // Text left over after the first complete value also fails, because sax_parse is strict by
    // default. On success `fault` is left untouched.
    if (!Json::sax_parse(text, &builder) || builder.is_errored() || !builder.message().empty()) {
        fault = FaultAt(text, builder.position(), builder.message().empty() ? "not valid JSON" : builder.message());
        return std::nullopt;
    }
    return root;
}

}  // namespace wl
