/*
 * Passes each message to the installed sink, or to stderr when there is none. Format builds the
 * text and calls Write, which stores errors before it picks the destination, so an error that a
 * sink captures still shows up in Errors(). The sink, the quiet flag and the stored errors live in
 * one state object that these static methods share.
 */
#include "platform/core/Log.h"

#include <cerrno>
#include <iterator>

#include <unistd.h>

namespace wl {
namespace {

struct LogState {
    Log::Sink sink;
    bool quiet = false;
    std::vector<std::string> errors;
};

// Built on the first call, so a line logged while another file's statics are being initialized
// already finds it ready.
LogState& State() {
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
        state.sink(level, line);
        return;
    }
    // Reached only without a sink: quiet never holds info lines back from an installed one.
    if (level == LogLevel::Info && state.quiet) return;
    WriteToStderr(level, line);
}

void Log::Format(LogLevel level, fmt::string_view format, fmt::format_args args) {
    fmt::memory_buffer text;
    fmt::vformat_to(std::back_inserter(text), format, args);
    Write(level, std::string_view(text.data(), text.size()));
}

void Log::WriteToStderr(LogLevel level, std::string_view line, long frame) {
    fmt::memory_buffer text;
    if (frame >= 0) {
        fmt::format_to(std::back_inserter(text), "[{}] [frame {}] {}\n", LevelName(level), frame, line);
    } else {
        fmt::format_to(std::back_inserter(text), "[{}] {}\n", LevelName(level), line);
    }
    const char* at = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, at, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;  // stderr closed or full: a log line is not worth stopping the game for
        }
        // A write may take only part of the line: if 20 of 50 bytes went out, the next pass sends
        // the remaining 30.
        at += written;
        left -= static_cast<size_t>(written);
    }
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
