#pragma once
// Log: the engine's and the game's one place to report what happened.
// Lines go to a sink (stderr by default); tests install their own sink to capture them.
// Errors are also counted, so a headless run can report them at exit.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Formatted on the stack (a line rarely passes 500 characters): a line costs no allocation.
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Info, format, fmt::make_format_args(args...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Warning, format, fmt::make_format_args(args...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Error, format, fmt::make_format_args(args...));
    }

    static void Write(LogLevel level, std::string_view line);

    /// Replaces the sink; an empty sink restores the default (stderr). Returns the previous sink.
    static Sink SetSink(Sink sink);
    /// Hides info lines from the default sink (warnings and errors always show).
    static void SetQuiet(bool quiet);

    /// Every error line written since the last ClearErrors(), for reports.
    static const std::vector<std::string>& Errors();
    static void ClearErrors();

    static const char* LevelName(LogLevel level);

    /// Writes "[level] line" (with "[frame N] " before the line when frame >= 0) to stderr in
    /// one write: a line is never interleaved with another process's, and nothing waits in a
    /// buffer, so the last lines before a crash or a kill are there.
    static void WriteToStderr(LogLevel level, std::string_view line, long frame = -1);

private:
    static void Format(LogLevel level, fmt::string_view format, fmt::format_args args);
};

}  // namespace wl
