#include "platform/render/SharedCorners.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace wl {
namespace {

bool SameFace(const MeshVertex& a, const MeshVertex& b) {
    return a.normal == b.normal && a.color == b.color;
}

struct PositionHash {
    size_t operator()(const glm::vec3& p) const {
        uint32_t bits[3];
        std::memcpy(bits, &p, sizeof(bits));
        return (size_t{bits[0]} * 73856093u) ^ (size_t{bits[1]} * 19349663u) ^ (size_t{bits[2]} * 83492791u);
    }
};

}  // namespace

MeshGeometry SharedCorners::Of(const MeshGeometry& flat) {
    MeshGeometry out;
    out.boundsMin = flat.boundsMin;
    out.boundsMax = flat.boundsMax;
    out.indices.reserve(flat.indices.size());
    // The vertices made so far at each position; the first taken as a triangle's last vertex
    // carries that triangle's face from then on, the others may stand anywhere else.
    std::unordered_map<glm::vec3, std::vector<uint32_t>, PositionHash> at;
    std::vector<bool> claimed;
    auto make = [&](const MeshVertex& v) {
        out.vertices.push_back(v);
        claimed.push_back(false);
        const uint32_t index = static_cast<uint32_t>(out.vertices.size() - 1);
        at[v.position].push_back(index);
        return index;
    };
    // A vertex at `v`'s position carrying `v`'s face: one that already does, or one not yet
    // anyone's last vertex, or a new one.
    auto provoking = [&](const MeshVertex& v, bool create) -> int64_t {
        auto found = at.find(v.position);
        if (found != at.end()) {
            for (uint32_t index : found->second) {
                if (claimed[index] && SameFace(out.vertices[index], v)) return index;
            }
            for (uint32_t index : found->second) {
                if (!claimed[index]) {
                    out.vertices[index].normal = v.normal;
                    out.vertices[index].color = v.color;
                    claimed[index] = true;
                    return index;
                }
            }
        }
        if (!create) return -1;
        const uint32_t index = make(v);
        claimed[index] = true;
        return index;
    };
    auto any = [&](const MeshVertex& v) {
        auto found = at.find(v.position);
        return found != at.end() ? found->second.front() : make(v);
    };
    for (size_t i = 0; i + 2 < flat.indices.size(); i += 3) {
        const MeshVertex* corner[3] = {&flat.vertices[flat.indices[i]], &flat.vertices[flat.indices[i + 1]],
                                       &flat.vertices[flat.indices[i + 2]]};
        // Turned (the winding kept) so its last corner is one that can carry its face without
        // a new vertex, if any can; the face is the one its own vertices carry.
        int turn = 0;
        int64_t last = -1;
        for (int t = 0; t < 3 && last < 0; ++t) {
            MeshVertex v = *corner[(t + 2) % 3];
            v.normal = corner[2]->normal;
            v.color = corner[2]->color;
            last = provoking(v, false);
            if (last >= 0) turn = t;
        }
        if (last < 0) {
            MeshVertex v = *corner[2];
            last = provoking(v, true);
        }
        const uint32_t first = any(*corner[turn % 3]);
        const uint32_t second = any(*corner[(turn + 1) % 3]);
        out.indices.insert(out.indices.end(), {first, second, static_cast<uint32_t>(last)});
    }
    return out;
}

}  // namespace wl
