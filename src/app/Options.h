#pragma once
// Options: what the command line asked for.

#include <cstdint>
#include <optional>
#include <string>

namespace wl {

struct Options {
    bool headless = false;
    std::optional<double> seconds;  // stop after this much game time
    std::string dataDir;            // empty: the default folder
    std::optional<uint64_t> seed;
    std::string reportPath;         // "-" for stdout
};

/// Parses argv; returns the exit code to stop with (0 for --help) or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace wl
