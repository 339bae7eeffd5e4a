/*
 * Routes each log line to the installed sink, or to stderr when there is none, and keeps error
 * lines for later reports. All calls share one process-wide state, so a sink, the quiet flag and
 * the stored errors outlive any single world.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace wl {
namespace {

struct LogState {
    Log::Sink sink;
    bool quiet = false;
    std::vector<std::string> errors;
};

LogState& State() {
    // Built on first use, so logging works even from another file's static initialiser.
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    if (level == LogLevel::Error) {
        // Keep the report bounded even if something logs an error every frame.
        if (state.errors.size() < 1000) state.errors.emplace_back(line);
    }
    if (state.sink) {
        // An installed sink gets info lines even when quiet is set, as that flag is tested only
        // further down.
        state.sink(level, line);
        return;
    }
    if (level == LogLevel::Info && state.quiet) return;
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(State().sink);
    State().sink = std::move(sink);
    return previous;
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

const std::vector<std::string>& Log::Errors() { return State().errors; }

void Log::ClearErrors() { State().errors.clear(); }

}  // namespace wl
