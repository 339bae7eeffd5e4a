#pragma once
// AssetFolder: where the game's data (levels/...) is, so an installed game never depends on the
// tree it was built in. In order: the folder --assets names; share/wrecklot beside the running
// program's bin/ folder (an installed game, wherever its prefix was moved); the source tree the
// build was made from (a game run from its build folder).

#include <filesystem>
#include <optional>
#include <string>

namespace wl {

class AssetFolder {
public:
    /// The folder to use, or nothing with `error` saying where it looked and how to fix it.
    static std::optional<std::filesystem::path> Find(const std::string& requested, std::string& error);
    /// The installed folder for a program at `executable` (share/wrecklot beside its bin/).
    static std::filesystem::path BesideExecutable(const std::filesystem::path& executable);
    /// A folder holds the game's data when its levels/Level01.json is there.
    static bool Holds(const std::filesystem::path& folder);
};

}  // namespace wl
