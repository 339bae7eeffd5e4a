/*
 * Turns the world's static colliders into a Detour navmesh, in steps that can also be run one by
 * one. CollectNavGeometry writes each collider that counts as a closed triangle solid into a
 * NavGeometry; BuildNavMeshData takes that through Recast to the bytes of a single Detour tile;
 * LoadNavMesh makes a mesh of such bytes, and BuildNavMesh joins the last two. NavGeometry::Hash
 * sums up the inputs, so a tile can be matched to what it was built from. The triangles serve
 * twice, as surfaces for Recast and as solids whose inside is closed to queries, and both uses
 * need normals that point outwards.
 */
#include "platform/nav/NavMeshBuilder.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace wl {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

// Covers geometry, area, settings and builder version. The arrays go in as raw bytes in stored
// order, so the same solids collected in another order give another hash.
uint64_t NavGeometry::Hash(const NavigationSettings& settings) const {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    mix(vertices.data(), vertices.size() * sizeof(float));
    mix(triangles.data(), triangles.size() * sizeof(int));
    mix(solids.data(), solids.size() * sizeof(solids[0]));
    if (area) {
        mix(&area->first, sizeof(area->first));
        mix(&area->second, sizeof(area->second));
    }
    mix(&settings, sizeof(settings));
    // A change to the building steps leaves the other inputs as they were, so only a new version
    // number makes the hash differ then.
    mix(&kNavMeshBuilderVersion, sizeof(kNavMeshBuilderVersion));
    return hash;
}

namespace {

// Adds a quad (corners counter-clockwise seen from outside) as two triangles whose normals point
// along `outward`: Recast marks a triangle walkable by its normal.
void AddQuad(NavGeometry& geometry, const std::array<glm::vec3, 4>& corners, glm::vec3 outward) {
    // Vertices lie flat, three floats each, so this is the index the first new corner gets: with
    // 72 floats stored it is 24. Quads share no vertices with each other.
    const int base = static_cast<int>(geometry.vertices.size() / 3);
    for (const glm::vec3& c : corners) geometry.vertices.insert(geometry.vertices.end(), {c.x, c.y, c.z});
    // The winding is settled here from the first three corners, so a caller may list the corners
    // either way round. Those three must not lie on one line, or the cross product is zero and
    // decides nothing.
    const bool flip = glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), outward) < 0;
    if (flip) {
        geometry.triangles.insert(geometry.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    } else {
        geometry.triangles.insert(geometry.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// Each corner goes through the whole matrix, so rotation and uneven scale reach the mesh. A box
// adds 6 quads: 24 vertices and 12 triangles.
void AddBox(NavGeometry& geometry, const glm::mat4& toWorld, glm::vec3 center, glm::vec3 half) {
    auto corner = [&](float x, float y, float z) {
        return glm::vec3(toWorld * glm::vec4(center + half * glm::vec3(x, y, z), 1));
    };
    // Outward is measured from the transformed middle, so it still holds when a negative scale
    // mirrors the box.
    const glm::vec3 middle = glm::vec3(toWorld * glm::vec4(center, 1));
    // Each face: its four corners in order around it, and the outward direction from the middle.
    const float s[6][4][3] = {
        {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},      // top
        {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}},  // bottom
        {{1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {1, 1, -1}},      // +x
        {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}},  // -x
        {{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}},      // +z
        {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}},  // -z
    };
    for (const auto& face : s) {
        std::array<glm::vec3, 4> corners;
        for (int i = 0; i < 4; ++i) corners[i] = corner(face[i][0], face[i][1], face[i][2]);
        const glm::vec3 faceMiddle = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
        AddQuad(geometry, corners, faceMiddle - middle);
    }
}

// Round shapes become upright octagonal prisms: obstacles only need their footprint and height.
void AddPrism(NavGeometry& geometry, glm::vec3 middle, float radius, float halfHeight) {
    constexpr int kSides = 8;
    std::array<glm::vec3, kSides> ring;
    for (int i = 0; i < kSides; ++i) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kSides;
        // The ring's corners lie on the circle, so the flat sides run a little inside it: radius 1
        // puts them about 0.92 from the axis.
        ring[i] = glm::vec3(std::cos(angle), 0, std::sin(angle)) * radius;
    }
    const glm::vec3 up(0, halfHeight, 0);
    for (int i = 0; i < kSides; ++i) {
        const glm::vec3 a = middle + ring[i];
        const glm::vec3 b = middle + ring[(i + 1) % kSides];
        AddQuad(geometry, {a - up, b - up, b + up, a + up}, (a + b) * 0.5f - middle);
        // Top and bottom as fans of quads meeting at the axis.
        AddQuad(geometry, {middle + up, a + up, b + up, middle + up}, glm::vec3(0, 1, 0));
        // The axis corner is repeated last, so AddQuad reads the winding from three distinct
        // corners. The second triangle has no area, and SolidsOf passes over it.
        AddQuad(geometry, {middle - up, b - up, a - up, middle - up}, glm::vec3(0, -1, 0));
    }
}

// The middle of polygon i's corners, in world units.
glm::vec3 PolygonCentre(const rcPolyMesh& mesh, int i) {
    // Recast stores 2 * nvp entries per polygon: the corner indices first, then the neighbour
    // data, which is not read here. A polygon with fewer than nvp corners ends at the null index.
    const unsigned short* poly = &mesh.polys[static_cast<size_t>(i) * 2 * mesh.nvp];
    glm::vec3 sum(0);
    int corners = 0;
    for (int j = 0; j < mesh.nvp && poly[j] != RC_MESH_NULL_IDX; ++j, ++corners) {
        const unsigned short* v = &mesh.verts[poly[j] * 3];
        // Mesh vertices are whole cells counted from bmin: with bmin.x = -10 and cs = 0.2, a
        // stored 25 is x = -5.
        sum += glm::vec3(mesh.bmin[0] + v[0] * mesh.cs, mesh.bmin[1] + v[1] * mesh.ch, mesh.bmin[2] + v[2] * mesh.cs);
    }
    return corners ? sum / static_cast<float>(corners) : sum;
}

// Recast sees surfaces only: inside a closed solid taller than an agent it finds a floor (the
// solid's bottom, or the ground under it) below a ceiling high enough, so every heap and machine
// held walkable ground: an island no path reaches, where a goal near the solid would snap. Such
// polygons get no flags, so no query takes them (a filter passes only polygons with a flag it
// includes); the rest of the mesh stays exactly as it is built.
struct Solid {
    glm::vec3 low, high;
    // The plane value dot(normal, p) + offset is negative behind the face. A top face at y = 2 is
    // (0, 1, 0, -2), so a point at height 0.5 gives -1.5.
    std::vector<glm::vec4> faces;  // outward unit normal, offset
};

// Rebuilds each solid from its range of triangles (first, count). The plane test that follows
// holds for convex shapes only, which the boxes and prisms are; a concave shape would have to be
// added as several solids.
std::vector<Solid> SolidsOf(const NavGeometry& geometry) {
    const std::vector<float>& v = geometry.vertices;
    auto at = [&v](int index) { return glm::vec3(v[index * 3], v[index * 3 + 1], v[index * 3 + 2]); };
    std::vector<Solid> solids;
    for (const auto& [first, count] : geometry.solids) {
        Solid solid{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest()), {}};
        for (int t = first; t < first + count; ++t) {
            const glm::vec3 a = at(geometry.triangles[t * 3]);
            const glm::vec3 b = at(geometry.triangles[t * 3 + 1]);
            const glm::vec3 c = at(geometry.triangles[t * 3 + 2]);
            for (const glm::vec3& corner : {a, b, c}) {
                solid.low = glm::min(solid.low, corner);
                solid.high = glm::max(solid.high, corner);
            }
            const glm::vec3 normal = glm::cross(b - a, c - a);
            const float length = glm::length(normal);
            // A triangle without area has no normal. Dividing by its zero length would give NaN,
            // and a NaN face would make every point count as outside.
            if (length > 1e-6f) solid.faces.push_back(glm::vec4(normal / length, -glm::dot(normal / length, a)));
        }
        // A solid without faces must not get through: all_of over an empty list is true, so every
        // point within its bounds would count as inside.
        if (!solid.faces.empty()) solids.push_back(std::move(solid));
    }
    return solids;
}

/// Inside one of the solids: behind every face of it (the faces point out).
bool InsideAny(const std::vector<Solid>& solids, glm::vec3 point) {
    for (const Solid& solid : solids) {
        // The bounds rule out most far solids before any face is tested.
        if (glm::any(glm::lessThan(point, solid.low)) || glm::any(glm::greaterThan(point, solid.high))) continue;
        // The comparison is strict, so a point exactly on a face is outside.
        const bool inside = std::all_of(solid.faces.begin(), solid.faces.end(),
                                        [&](const glm::vec4& face) { return glm::dot(glm::vec3(face), point) + face.w < 0; });
        if (inside) return true;
    }
    return false;
}

// A collider on a body that is not kinematic stays out of the mesh. A kinematic one counts, at the
// place where it stands when the geometry is collected.
bool IsStaticGeometry(const Collider& collider) {
    if (!collider.isActiveAndEnabled() || collider.isTrigger() || !collider.definition().navigationGeometry) return false;
    const RigidBody* body = collider.attachedRigidbody();
    return !body || body->isKinematic();
}

}  // namespace

// Leaves geometry.area alone; limiting the mesh to an area is up to the caller, before building.
NavGeometry CollectNavGeometry(World& world) {
    NavGeometry geometry;
    for (Collider* collider : world.FindObjectsOfType<Collider>()) {
        if (!IsStaticGeometry(*collider)) continue;
        const ColliderDef& def = collider->definition();
        const Transform& transform = collider->transform();
        const glm::vec3 scale = glm::abs(transform.lossyScale());
        // Taken before the shape is added, so that the solid's range starts at its own first
        // triangle.
        const int first = static_cast<int>(geometry.triangles.size() / 3);
        switch (def.shape) {
            case ColliderShape::Box:
                AddBox(geometry, transform.localToWorldMatrix(), def.center, def.size * 0.5f);
                break;
            case ColliderShape::Sphere: {
                // The largest scale axis wins: radius 0.5 under scale (1, 2, 3) becomes 1.5.
                const float radius = def.radius * std::max({scale.x, scale.y, scale.z});
                AddPrism(geometry, transform.TransformPoint(def.center), radius, radius);
                break;
            }
            case ColliderShape::Capsule:
                // The prism reaches half the scaled height above and below the centre: height 2
                // with scale.y 1.5 gives 1.5 each way. The object's rotation turns the centre
                // offset but does not tilt the prism.
                AddPrism(geometry, transform.TransformPoint(def.center), def.radius * std::max(scale.x, scale.z),
                         def.height * scale.y * 0.5f);
                break;
        }
        geometry.solids.emplace_back(first, static_cast<int>(geometry.triangles.size() / 3) - first);
    }
    return geometry;
}

// Returns an empty vector when there is nothing to walk on or a step fails; apart from input
// without triangles, each such case is logged.
std::vector<unsigned char> BuildNavMeshData(const NavGeometry& geometry, const NavigationSettings& settings) {
    // Recast rounds surface heights up to whole cells. Lowering the input a hair and starting the
    // grid on a whole cell keeps floors at cell heights (y = 0 above all) exactly where they are.
    std::vector<float> lowered = geometry.vertices;
    // Only the y values, every third float from index 1, are lowered. SolidsOf later reads the
    // untouched geometry.
    for (size_t i = 1; i < lowered.size(); i += 3) lowered[i] -= 1e-3f;
    const float* verts = lowered.data();
    const int vertCount = static_cast<int>(lowered.size() / 3);
    const int* tris = geometry.triangles.data();
    const int triCount = static_cast<int>(geometry.triangles.size() / 3);
    if (triCount == 0) return {};

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the mesh never promises more room than
    // the agent has. With cs = 0.2, a radius of 0.5 is 2.5 cells and becomes 3.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region sizes count cells, so their real size follows cellSize: at 0.2, 64 cells are 2.56
    // square units.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    // Detour accepts at most 6 corners per polygon; with more, dtCreateNavMeshData fails.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(verts, vertCount, config.bmin, config.bmax);
    if (geometry.area) {
        // Recast clips the triangles to the grid, so the ground beyond the area costs nothing.
        config.bmin[0] = std::max(config.bmin[0], geometry.area->first.x);
        // The area is a pair of 2D points, so its y is the world's z.
        config.bmin[2] = std::max(config.bmin[2], geometry.area->first.y);
        config.bmax[0] = std::min(config.bmax[0], geometry.area->second.x);
        config.bmax[2] = std::min(config.bmax[2], geometry.area->second.y);
        // Equal bounds count as no overlap too, since the grid would have no width.
        if (!(config.bmin[0] < config.bmax[0]) || !(config.bmin[2] < config.bmax[2])) {
            Log::Warning("Navigation: the walkable area does not overlap the navigation geometry");
            return {};
        }
    }
    // With ch = 0.1, a lowest floor at y = 0 now lies at -0.001, so the grid starts at -0.1. The
    // floor is 0.99 cells up, rounds to 1, and comes out at 0 again.
    config.bmin[1] = std::floor(config.bmin[1] / config.ch) * config.ch;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    // Recast's own logging and timers are off; failures are reported through fail below.
    rcContext context(false);
    // Frees the intermediate results on every return, early ones included.
    struct Parts {
        rcHeightfield* solid = rcAllocHeightfield();
        rcCompactHeightfield* compact = rcAllocCompactHeightfield();
        rcContourSet* contours = rcAllocContourSet();
        rcPolyMesh* mesh = rcAllocPolyMesh();
        rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
        ~Parts() {
            rcFreeHeightField(solid);
            rcFreeCompactHeightfield(compact);
            rcFreeContourSet(contours);
            rcFreePolyMesh(mesh);
            rcFreePolyMeshDetail(detail);
        }
    } parts;

    auto fail = [](const char* step) {
        Log::Error("Navigation: building the navmesh failed at {}", step);
        return std::vector<unsigned char>();
    };
    if (!rcCreateHeightfield(&context, *parts.solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                             config.ch)) {
        return fail("the heightfield");
    }
    // Triangles too steep to walk keep area 0 but are still rasterised, so they stand as
    // obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, verts, vertCount, tris, triCount, areas.data());
    if (!rcRasterizeTriangles(&context, verts, vertCount, tris, areas.data(), triCount, *parts.solid, config.walkableClimb)) {
        return fail("rasterising");
    }
    // The order matters: this filter can make spans walkable again, so the ledge filter has to run
    // after it or its work would be undone.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.solid);
    // Each call needs the one before it. Eroding by the agent's radius comes before the regions,
    // so the finished mesh marks where an agent's centre may go.
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.solid, *parts.compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact) ||
        !rcBuildDistanceField(&context, *parts.compact) ||
        !rcBuildRegions(&context, *parts.compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return fail("the regions");
    }
    if (!rcBuildContours(&context, *parts.compact, config.maxSimplificationError, config.maxEdgeLen, *parts.contours) ||
        !rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.mesh) ||
        !rcBuildPolyMeshDetail(&context, *parts.mesh, *parts.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *parts.detail)) {
        return fail("the polygons");
    }
    rcPolyMesh& mesh = *parts.mesh;
    if (mesh.npolys == 0) {
        Log::Warning("Navigation: the scene's navigation geometry has no walkable surface");
        return {};
    }
    // The default query filter skips polygons without flags: those on a floor inside a solid.
    const std::vector<Solid> solids = SolidsOf(geometry);
    for (int i = 0; i < mesh.npolys; ++i) {
        if (mesh.areas[i] == RC_WALKABLE_AREA) mesh.areas[i] = 0;
        // The probe sits one cell above the polygon, because a floor level with the solid's bottom
        // would lie on its face and count as outside. For a box from y = 0 to 2 with ch = 0.1, the
        // floor is probed at 0.1, inside, and the top at 2.1, outside, so the top stays walkable.
        mesh.flags[i] = InsideAny(solids, PolygonCentre(mesh, i) + glm::vec3(0, config.ch, 0)) ? 0 : 1;
    }

    // These pointers lead into parts, which must live until dtCreateNavMeshData has returned.
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // Agent sizes go in as world units here, not as the rounded cell counts in config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    std::memcpy(params.bmin, mesh.bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, mesh.bmax, sizeof(params.bmax));
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("the Detour data");
    // Detour allocated the data, so it is copied out and given back with dtFree.
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    return tile;
}

// Expects bytes as BuildNavMeshData returns them. Gives nullptr for empty data, for more bytes
// than Detour's int size can hold, and when allocation or init fails.
NavMeshPtr LoadNavMesh(std::span<const unsigned char> data) {
    if (data.empty() || data.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return nullptr;
    // The mesh owns its tile data and frees it with dtFree, so it gets a copy of its own.
    auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    if (!copy) return nullptr;
    std::memcpy(copy, data.data(), data.size());
    NavMeshPtr navMesh(dtAllocNavMesh(), NavMeshDeleter{});
    // The mesh takes over the copy only when init succeeds, so on failure it is freed here. Init
    // refuses data whose header has another magic number or version.
    if (!navMesh || dtStatusFailed(navMesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        Log::Error("Navigation: Detour refused the navmesh data");
        return nullptr;
    }
    return navMesh;
}

// Gives nullptr when either step fails; the reason has been logged by then, except for geometry
// without triangles.
NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const NavigationSettings& settings) {
    const std::vector<unsigned char> data = BuildNavMeshData(geometry, settings);
    return data.empty() ? nullptr : LoadNavMesh(data);
}

}  // namespace wl
