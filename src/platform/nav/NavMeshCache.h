#pragma once
// NavMeshCache: navmesh tile data kept on disk, one file per key (a hash of the builder's input,
// its settings and its version), so a level loaded again in a later run skips the build.
// Internal to src/platform/nav.
//
// A stored file is checked in full before anyone hands it to Detour, which trusts its input: our
// header (magic, format and Detour versions, key, size, a checksum over the data) and then the
// tile itself (its counts against its size, every index into its vertices, polygons, detail
// meshes and bounding-volume tree). A file that fails any check is removed with one logged line,
// and the caller builds the mesh again and stores it in its place. Files are written to a
// temporary name and renamed, so a run cut short never leaves half a file under a real name.
//
// A read-only cache is the folder of meshes shipped with the game's data: the same checks, but a
// file that fails them is only reported, never removed, and nothing is stored there.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace wl {

class NavMeshCache {
public:
    /// At most this many meshes are kept; storing one more removes the oldest.
    static constexpr size_t kMaxFiles = 64;

    enum class Access { ReadWrite, ReadOnly };

    /// The folder is made on the first store.
    explicit NavMeshCache(std::filesystem::path folder, Access access = Access::ReadWrite);

    /// The checked tile data stored under `key`; empty when there is none or it was unusable.
    std::vector<unsigned char> Load(uint64_t key);
    /// Stores the tile data under `key`, replacing what was there. False (logged once per cache)
    /// when the folder cannot be written: the game goes on, only without the cache. A read-only
    /// cache stores nothing.
    bool Store(uint64_t key, std::span<const unsigned char> data);

    /// Whether `data` is a single Detour tile whose every count and index is inside its bytes, as
    /// BuildNavMeshData makes them; `why` says what is wrong when it is not.
    static bool IsUsableTile(std::span<const unsigned char> data, std::string& why);

    std::filesystem::path PathOf(uint64_t key) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    void Prune();

    std::filesystem::path folder_;
    Access access_;
    bool reportedWriteFailure_ = false;
};

}  // namespace wl
