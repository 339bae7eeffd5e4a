/*
 * Finds the running executable, derives candidate module paths from its folder, and loads the
 * first that works. Control then passes to the module's entry function, whose result becomes the
 * exit code. Failures collect in one string, printed only when no candidate could be run.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>

#include <iostream>
#include <system_error>
#include <vector>

namespace wl {
namespace {

// The install layout's path from bin/ to the module's folder, from CMake (GNUInstallDirs).
#ifndef WRECKLOT_WINDOW_FROM_BIN
#define WRECKLOT_WINDOW_FROM_BIN "../lib/wrecklot"
#endif
#ifndef WRECKLOT_WINDOW_MODULE
#define WRECKLOT_WINDOW_MODULE "libwrecklot_window.so"
#endif

// The module's one entry point (WindowEntry.cpp).
using RunWindow = int (*)(const Options&);
// Looked up as text, so it must match the extern "C" name in WindowEntry.cpp; the compiler checks
// neither the name nor the signature.
constexpr const char* kEntry = "WrecklotRunWindow";

}  // namespace

std::vector<std::filesystem::path> WindowModule::Candidates(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    // With the default macros, /opt/bin/wrecklot gives /opt/bin/libwrecklot_window.so, then
    // /opt/lib/wrecklot/libwrecklot_window.so.
    return {folder / WRECKLOT_WINDOW_MODULE, (folder / WRECKLOT_WINDOW_FROM_BIN / WRECKLOT_WINDOW_MODULE).lexically_normal()};
}

int WindowModule::Run(const Options& options) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) {
        std::cerr << "wrecklot: cannot find the running program's folder to load the window front end; --headless runs without it\n";
        return 2;
    }
    std::string failures;
    for (const std::filesystem::path& path : Candidates(self)) {
        // The error_code overload returns false instead of throwing, so a path that cannot be
        // examined is also skipped.
        if (!std::filesystem::is_regular_file(path, error)) {
            failures += "\n  " + path.string() + ": not there";
            continue;
        }
        // Kept loaded to the end: the world's objects run the module's code until the process exits.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!module) {
            failures += "\n  " + path.string() + ": " + dlerror();
            continue;
        }
        auto run = reinterpret_cast<RunWindow>(dlsym(module, kEntry));
        if (!run) {
            failures += "\n  " + path.string() + ": no " + kEntry;
            continue;
        }
        // Once an entry point is found its result is final: a failing run does not try the next
        // candidate.
        return run(options);
    }
    std::cerr << "wrecklot: the window front end cannot be loaded; --headless runs without it. Tried:" << failures << "\n";
    return 2;
}

}  // namespace wl
