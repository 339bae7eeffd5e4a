/*
 * Finds the game's data folder by probing candidates for one marker file. A requested folder is
 * checked alone; without one, Find gathers candidates in order of preference and returns the first
 * that passes Holds. No state is kept between calls, so each call probes the disk again.
 */
#include "app/AssetFolder.h"

#include <fmt/format.h>

#include <system_error>
#include <vector>

namespace wl {
namespace {

// The install layout's path from bin/ to the data folder, from CMake (GNUInstallDirs).
#ifndef WRECKLOT_DATA_FROM_BIN
#define WRECKLOT_DATA_FROM_BIN "../share/wrecklot"
#endif

std::optional<std::filesystem::path> RunningProgram() {
    std::error_code error;
    // /proc is Linux's; where the link can't be read, the installed candidate is simply left out.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return std::nullopt;
    return self;
}

}  // namespace

bool AssetFolder::Holds(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overload makes an unreadable path count as false instead of throwing.
    return std::filesystem::is_regular_file(folder / "levels" / "Level01.json", error);
}

std::filesystem::path AssetFolder::BesideExecutable(const std::filesystem::path& executable) {
    // Works on the path's text alone, so the folder need not exist: with the default macro,
    // /opt/w/bin/game gives /opt/w/share/wrecklot.
    return (executable.parent_path() / WRECKLOT_DATA_FROM_BIN).lexically_normal();
}

std::optional<std::filesystem::path> AssetFolder::Find(const std::string& requested, std::string& error) {
    if (!requested.empty()) {
        // A wrong request fails here rather than falling back to another folder.
        if (Holds(requested)) return std::filesystem::path(requested);
        error = fmt::format("--assets: '{}' holds no levels/Level01.json", requested);
        return std::nullopt;
    }
    std::vector<std::filesystem::path> tried;
    if (const std::optional<std::filesystem::path> self = RunningProgram()) tried.push_back(BesideExecutable(*self));
#ifdef WRECKLOT_ASSETS_DIR
    tried.emplace_back(WRECKLOT_ASSETS_DIR);
#endif
    for (const std::filesystem::path& folder : tried) {
        if (Holds(folder)) return folder;
    }
    std::string places;
    for (const std::filesystem::path& folder : tried) places += (places.empty() ? "" : ", ") + folder.string();
    error = fmt::format("the game's data (levels/Level01.json) is in none of: {}; name its folder with --assets DIR",
                        places.empty() ? "(no place known)" : places);
    return std::nullopt;
}

}  // namespace wl
