#include "platform/nav/NavMeshCache.h"

#include "platform/core/Log.h"

#include <DetourNavMesh.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace wl {
namespace {

constexpr std::array<char, 8> kMagic = {'W', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};
// Our file layout; the key already changes with the builder's version.
constexpr uint32_t kFormat = 1;
// A level's tile is a few hundred kilobytes; anything far larger is not one of ours.
constexpr uint64_t kMaxDataBytes = uint64_t{64} << 20;
constexpr const char* kExtension = ".navmesh";
constexpr const char* kTemporary = ".tmp-";
// A temporary file this old belongs to no write still going on.
constexpr auto kStaleTemporary = std::chrono::minutes(10);

struct FileHeader {
    std::array<char, 8> magic;
    uint32_t format;
    uint32_t detourVersion;
    uint64_t key;
    uint64_t size;
    uint64_t checksum;
};
static_assert(sizeof(FileHeader) == 40, "the header is written as it lies in memory");

uint64_t Checksum(std::span<const unsigned char> data) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char byte : data) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

bool Finite(const float* values, size_t count) {
    return std::all_of(values, values + count, [](float v) { return std::isfinite(v); });
}

// The byte size of each section as dtNavMesh::addTile lays them out, in order.
struct TileLayout {
    size_t header, verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMeshCons;
    size_t Total() const { return header + verts + polys + links + detailMeshes + detailVerts + detailTris + bvTree + offMeshCons; }
};

size_t Align4(size_t size) { return (size + 3) & ~size_t{3}; }

TileLayout LayoutOf(const dtMeshHeader& h) {
    auto count = [](int n) { return static_cast<size_t>(n); };
    return {Align4(sizeof(dtMeshHeader)),
            Align4(sizeof(float) * 3 * count(h.vertCount)),
            Align4(sizeof(dtPoly) * count(h.polyCount)),
            Align4(sizeof(dtLink) * count(h.maxLinkCount)),
            Align4(sizeof(dtPolyDetail) * count(h.detailMeshCount)),
            Align4(sizeof(float) * 3 * count(h.detailVertCount)),
            Align4(4 * count(h.detailTriCount)),
            Align4(sizeof(dtBVNode) * count(h.bvNodeCount)),
            Align4(sizeof(dtOffMeshConnection) * count(h.offMeshConCount))};
}

bool Refuse(std::string& why, std::string reason) {
    why = std::move(reason);
    return false;
}

}  // namespace

NavMeshCache::NavMeshCache(fs::path folder, Access access) : folder_(std::move(folder)), access_(access) {}

fs::path NavMeshCache::PathOf(uint64_t key) const { return folder_ / fmt::format("{:016x}{}", key, kExtension); }

bool NavMeshCache::IsUsableTile(std::span<const unsigned char> data, std::string& why) {
    if (data.size() < sizeof(dtMeshHeader)) return Refuse(why, "shorter than a tile header");
    dtMeshHeader h;
    std::memcpy(&h, data.data(), sizeof(h));
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return Refuse(why, "not a Detour tile of this version");
    if (h.x != 0 || h.y != 0 || h.layer != 0) return Refuse(why, "not the single tile of a mesh");
    // Detour's init wants polygons, and writes the last link slot before it looks at any.
    if (h.polyCount < 1 || h.vertCount < 3 || h.maxLinkCount < 1 || h.detailMeshCount != h.polyCount ||
        h.detailVertCount < 0 || h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount != 0 ||
        h.offMeshBase != h.polyCount) {
        return Refuse(why, "impossible counts in the tile header");
    }
    // Every count is bounded by the data it needs, so the sizes below cannot overflow.
    const size_t limit = data.size();
    for (int n : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailVertCount, h.detailTriCount, h.bvNodeCount}) {
        if (static_cast<size_t>(n) > limit) return Refuse(why, "counts larger than the tile");
    }
    if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !(h.bmin[0] < h.bmax[0]) || !(h.bmin[2] < h.bmax[2]) ||
        !(h.bmin[1] <= h.bmax[1]) || !std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius) ||
        !std::isfinite(h.walkableClimb) || !std::isfinite(h.bvQuantFactor) || !(h.bvQuantFactor > 0)) {
        return Refuse(why, "the tile's bounds are not a box");
    }
    const TileLayout layout = LayoutOf(h);
    if (layout.Total() != data.size()) return Refuse(why, "the tile's counts do not match its size");

    size_t offset = layout.header;
    const size_t vertsAt = offset;
    offset += layout.verts;
    const size_t polysAt = offset;
    offset += layout.polys + layout.links;
    const size_t detailMeshesAt = offset;
    offset += layout.detailMeshes;
    const size_t detailVertsAt = offset;
    offset += layout.detailVerts;
    const size_t detailTrisAt = offset;
    offset += layout.detailTris;
    const size_t bvTreeAt = offset;

    // memcpy'd copies of each record, so a file's bytes are never read through a misaligned pointer.
    // (A tile may have no detail vertices: an empty vector's data() is null, which memcpy may not see.)
    auto points = [&data](int count, size_t at) {
        std::vector<float> out(3 * static_cast<size_t>(count));
        if (!out.empty()) std::memcpy(out.data(), data.data() + at, out.size() * sizeof(float));
        return out;
    };
    const std::vector<float> verts = points(h.vertCount, vertsAt);
    if (!Finite(verts.data(), verts.size())) return Refuse(why, "a vertex is not a number");
    const std::vector<float> detailVerts = points(h.detailVertCount, detailVertsAt);
    if (!Finite(detailVerts.data(), detailVerts.size())) return Refuse(why, "a detail vertex is not a number");

    const auto polyCount = static_cast<size_t>(h.polyCount);
    for (size_t i = 0; i < polyCount; ++i) {
        dtPoly poly;
        std::memcpy(&poly, data.data() + polysAt + i * sizeof(dtPoly), sizeof(poly));
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON || poly.getType() != DT_POLYTYPE_GROUND) {
            return Refuse(why, fmt::format("polygon {} is not a ground polygon", i));
        }
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= h.vertCount) return Refuse(why, fmt::format("polygon {} names a vertex past the end", i));
            // A neighbour is 0 (none), a tile edge marked DT_EXT_LINK, or a polygon of this tile plus one.
            const unsigned short nei = poly.neis[j];
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei > polyCount) {
                return Refuse(why, fmt::format("polygon {} names a neighbour past the end", i));
            }
        }
        dtPolyDetail detail;
        std::memcpy(&detail, data.data() + detailMeshesAt + i * sizeof(dtPolyDetail), sizeof(detail));
        if (static_cast<uint64_t>(detail.vertBase) + detail.vertCount > static_cast<uint64_t>(h.detailVertCount) ||
            static_cast<uint64_t>(detail.triBase) + detail.triCount > static_cast<uint64_t>(h.detailTriCount)) {
            return Refuse(why, fmt::format("polygon {}'s detail mesh lies past the end", i));
        }
        for (size_t t = 0; t < detail.triCount; ++t) {
            const unsigned char* tri = data.data() + detailTrisAt + 4 * (static_cast<size_t>(detail.triBase) + t);
            for (int k = 0; k < 3; ++k) {
                // Below the polygon's vertex count a corner is one of its vertices, above it a detail vertex.
                if (tri[k] >= poly.vertCount + detail.vertCount) {
                    return Refuse(why, fmt::format("polygon {}'s detail triangle names a vertex past the end", i));
                }
            }
        }
    }
    for (size_t i = 0; i < static_cast<size_t>(h.bvNodeCount); ++i) {
        dtBVNode node;
        std::memcpy(&node, data.data() + bvTreeAt + i * sizeof(dtBVNode), sizeof(node));
        // A leaf names a polygon; an inner node the number of nodes to skip, at least one.
        if (node.i >= 0 ? static_cast<size_t>(node.i) >= polyCount : node.i == std::numeric_limits<int>::min()) {
            return Refuse(why, fmt::format("bounding-volume node {} names a polygon past the end", i));
        }
    }
    return true;
}

std::vector<unsigned char> NavMeshCache::Load(uint64_t key) {
    const fs::path path = PathOf(key);
    std::error_code error;
    if (!fs::exists(path, error)) return {};
    std::string why;
    std::vector<unsigned char> data;
    {
        std::ifstream in(path, std::ios::binary);
        FileHeader header{};
        const uint64_t fileSize = fs::file_size(path, error);
        if (error || !in) {
            why = "cannot be read";
        } else if (fileSize < sizeof(header) || !in.read(reinterpret_cast<char*>(&header), sizeof(header))) {
            why = "shorter than its header";
        } else if (header.magic != kMagic || header.format != kFormat || header.detourVersion != DT_NAVMESH_VERSION) {
            why = "not a navmesh file of this version";
        } else if (header.key != key) {
            why = "stored for other geometry";
        } else if (header.size > kMaxDataBytes || header.size != fileSize - sizeof(header)) {
            why = "its size does not match its header";
        } else {
            data.resize(static_cast<size_t>(header.size));
            if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
                why = "cut short";
            } else if (Checksum(data) != header.checksum) {
                why = "its checksum does not match";
            } else {
                IsUsableTile(data, why);
            }
        }
    }
    if (why.empty()) return data;
    if (access_ == Access::ReadOnly) {
        // The game's own data: left as it is (it may not even be writable); the build goes to the
        // data folder's cache, which is asked first next time.
        Log::Warning("Navigation: the shipped navmesh '{}' is unusable ({}); building it instead", path.string(), why);
        return {};
    }
    Log::Warning("Navigation: the cached navmesh '{}' is unusable ({}); building it again", path.string(), why);
    fs::remove(path, error);
    return {};
}

bool NavMeshCache::Store(uint64_t key, std::span<const unsigned char> data) {
    if (access_ == Access::ReadOnly) return false;
    std::error_code error;
    fs::create_directories(folder_, error);
    const fs::path path = PathOf(key);
    // A name of its own per write: two runs sharing a data folder never write into one file.
    const fs::path temporary =
        fs::path(path).concat(fmt::format("{}{:08x}", kTemporary, std::random_device{}()));
    const FileHeader header{kMagic, kFormat, DT_NAVMESH_VERSION, key, data.size(), Checksum(data)};
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        out.close();
        written = static_cast<bool>(out);
    }
    if (written) {
        fs::rename(temporary, path, error);
        written = !error;
    }
    if (!written) {
        fs::remove(temporary, error);
        if (!reportedWriteFailure_) {
            reportedWriteFailure_ = true;
            Log::Warning("Navigation: cannot store navmeshes in '{}'; each level's is built at every start", folder_.string());
        }
        return false;
    }
    Prune();
    return true;
}

void NavMeshCache::Prune() {
    std::error_code error;
    struct Entry {
        fs::path path;
        fs::file_time_type time;
    };
    std::vector<Entry> meshes;
    const auto now = fs::file_time_type::clock::now();
    // Stepped with error codes: a folder changing under the walk (another run pruning) is no fault.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        std::error_code timeError;
        const fs::file_time_type time = entry.last_write_time(timeError);
        if (timeError) continue;
        if (name.find(kTemporary) != std::string::npos) {
            if (now - time > kStaleTemporary) fs::remove(entry.path(), timeError);  // left by a run cut short
        } else if (entry.path().extension() == kExtension) {
            meshes.push_back({entry.path(), time});
        }
    }
    if (meshes.size() <= kMaxFiles) return;
    std::sort(meshes.begin(), meshes.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (size_t i = 0; i + kMaxFiles < meshes.size(); ++i) fs::remove(meshes[i].path, error);
}

}  // namespace wl
