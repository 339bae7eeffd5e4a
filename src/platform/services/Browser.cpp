/*
 * Checks an address and then hands it to a replaceable launcher as an argument list. Open refuses
 * what IsWebAddress rejects before any launcher sees it, so a launcher set by a test receives
 * checked addresses too. The default launcher starts a process, or opens a tab in an Emscripten
 * build.
 */
#include "platform/services/Browser.h"

#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

extern char** environ;

namespace wl {
namespace {

constexpr size_t kMaxLength = 2048;

// A function-local static is built on first use, so a launcher can be set however early the
// program calls SetLauncher.
Browser::Launcher& CurrentLauncher() {
    static Browser::Launcher launcher = Browser::Spawn;
    return launcher;
}

bool IsUrlCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also matches the terminating zero of its list, so a zero byte has to be excluded
    // separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

// Only the text is lowered; the prefix must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

/// The address as it can be shown in a log line: unprintable bytes escaped, long ones cut.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 200)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += c;
        }
    }
    if (text.size() > 200) out += "...";
    return out;
}

}  // namespace

bool Browser::IsWebAddress(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#') return false;
    for (char c : url) {
        if (!IsUrlCharacter(c)) return false;
    }
    return true;
}

bool Browser::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("browser: refused to open '{}': only http:// and https:// web addresses are opened", Printable(url));
        return false;
    }
    Log::Info("browser: opening {}", url);
    const Launcher& launcher = CurrentLauncher();
    return launcher({"xdg-open", std::string(url)});
}

Browser::Launcher Browser::SetLauncher(Launcher launcher) {
    Launcher previous = std::move(CurrentLauncher());
    // The old launcher was moved out above, so a new value must be stored even when the argument
    // is empty.
    CurrentLauncher() = launcher ? std::move(launcher) : Launcher(Spawn);
    return previous;
}

bool Browser::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
#ifdef __EMSCRIPTEN__
    // A page cannot start programs: the address (checked by Open) opens in a new tab, which gets
    // no handle back to the game's page.
    if (argv.size() < 2) return false;
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, argv[1].c_str());
    return true;
#else
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow the strings in argv, which outlive the spawn call below.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // The error number is the return value itself, so it is read from result and not from errno.
    if (result != 0) {
        Log::Error("browser: could not start {}: {}", argv[0], std::strerror(result));
        return false;
    }
    // Reap the child when it ends, so no zombie is left behind, without making the game wait.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt waitpid before the child ends; only then is the wait repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

}  // namespace wl
