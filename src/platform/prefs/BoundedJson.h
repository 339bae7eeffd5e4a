#pragma once
// BoundedJson: reads JSON text that comes from outside the program (stored files, level files)
// within limits that keep a hostile text from crashing or stalling the reader.
//
// Nesting deeper than `maxDepth` is refused before any value is built: building, copying and
// destroying a deep value all recurse, so tens of thousands of levels would blow the stack. A
// text longer than `maxBytes` is refused before it is parsed. Every fault, including a number
// beyond the range of a double, comes back as a line and column with a short description.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wl {

struct JsonLimits {
    size_t maxBytes = size_t{1} << 20;
    int maxDepth = 64;
};

class BoundedJson {
public:
    struct Fault {
        size_t line = 0;    // from 1; 0 when the fault has no place (the text is too large)
        size_t column = 0;  // from 1, in bytes
        std::string what;

        /// "line 3, column 12: <what>", or just <what> without a place.
        std::string ToString() const;
    };

    /// The value, or nothing with `fault` set.
    static std::optional<nlohmann::json> Parse(std::string_view text, const JsonLimits& limits, Fault& fault);
};

}  // namespace wl
