#include "platform/scene/MeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wl {
namespace {

constexpr float kPi = 3.14159265358979f;

// Emits shapes into a geometry with their placement applied.
class Emitter {
public:
    Emitter(MeshGeometry& out, const MeshShape& shape) : out_(out), shape_(shape) {}

    // A flat convex polygon, vertices in order; its normal (and so which side is outside) is
    // cross(p1 - p0, p2 - p0) taken as plain vector maths on the coordinates.
    void Polygon(std::initializer_list<glm::vec3> local) {
        std::vector<glm::vec3> points;
        for (glm::vec3 p : local) points.push_back(Place(p));
        if (points.size() < 3) return;
        const glm::vec3 cross = glm::cross(points[1] - points[0], points[2] - points[0]);
        const float length = glm::length(cross);
        if (length < 1e-9f) return;  // degenerate (a rounded box with no rounding, say)
        const glm::vec3 normal = cross / length;
        const uint32_t base = static_cast<uint32_t>(out_.vertices.size());
        for (glm::vec3 p : points) out_.vertices.push_back({p, normal, shape_.color});
        for (uint32_t i = 1; i + 1 < points.size(); ++i) {
            out_.indices.insert(out_.indices.end(), {base, base + i, base + i + 1});
        }
    }

private:
    glm::vec3 Place(glm::vec3 local) const { return shape_.offset + shape_.rotation * local; }

    MeshGeometry& out_;
    const MeshShape& shape_;
};

// Outward faces of an axis-aligned box of half extents h, wound for Emitter::Polygon.
void EmitBox(Emitter& e, glm::vec3 h) {
    const float x = h.x, y = h.y, z = h.z;
    e.Polygon({{-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}});      // top (+Y)
    e.Polygon({{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}});  // bottom
    e.Polygon({{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}});      // front (+Z)
    e.Polygon({{-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}});  // back
    e.Polygon({{x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}});      // right (+X)
    e.Polygon({{-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}});  // left
}

void EmitWedge(Emitter& e, glm::vec3 h) {
    const float x = h.x, y = h.y, z = h.z;
    e.Polygon({{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}});  // bottom
    e.Polygon({{-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}});  // back wall
    e.Polygon({{-x, y, -z}, {-x, -y, z}, {x, -y, z}, {x, y, -z}});    // the slope
    e.Polygon({{x, -y, -z}, {x, y, -z}, {x, -y, z}});                 // right side
    e.Polygon({{-x, -y, -z}, {-x, -y, z}, {-x, y, -z}});              // left side
}

void EmitCylinder(Emitter& e, glm::vec3 h, int segments) {
    const int n = std::max(segments, 3);
    auto rim = [&](int i, float y) {
        const float a = 2.0f * kPi * static_cast<float>(i % n) / static_cast<float>(n);
        return glm::vec3(std::sin(a) * h.x, y, std::cos(a) * h.z);
    };
    for (int i = 0; i < n; ++i) {
        e.Polygon({rim(i, -h.y), rim(i + 1, -h.y), rim(i + 1, h.y), rim(i, h.y)});
        e.Polygon({glm::vec3(0, h.y, 0), rim(i, h.y), rim(i + 1, h.y)});
        e.Polygon({glm::vec3(0, -h.y, 0), rim(i + 1, -h.y), rim(i, -h.y)});
    }
}

// A rounded box: a gridded cube whose points are pulled onto the rounded surface (the inner box
// grown by the radius). The grid is dense only in the corner bands.
void EmitRoundedBox(Emitter& e, glm::vec3 h, float radius, int segments) {
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    const int steps = std::max(segments, 1);
    const glm::vec3 inner = h - glm::vec3(r);
    auto coords = [&](float half) {
        std::vector<float> c;
        for (int i = 0; i <= steps; ++i) c.push_back(-half + r * static_cast<float>(i) / static_cast<float>(steps));
        for (int i = 0; i <= steps; ++i) c.push_back(half - r + r * static_cast<float>(i) / static_cast<float>(steps));
        return c;
    };
    auto surface = [&](glm::vec3 p) {
        const glm::vec3 core = glm::clamp(p, -inner, inner);
        const glm::vec3 d = p - core;
        const float length = glm::length(d);
        return length < 1e-9f ? p : core + d * (r / length);
    };
    const std::vector<float> cx = coords(h.x), cy = coords(h.y), cz = coords(h.z);
    // Each face as a grid over two axes (u, v) at a fixed third coordinate; corner order matches
    // the box faces above so the winding stays outward.
    struct Face {
        int axis;    // the fixed axis
        float sign;  // which side
        int u, v;    // the grid axes
    };
    const Face faces[] = {{1, 1, 0, 2}, {1, -1, 2, 0}, {2, 1, 1, 0}, {2, -1, 0, 1}, {0, 1, 2, 1}, {0, -1, 1, 2}};
    const std::vector<float>* axes[3] = {&cx, &cy, &cz};
    for (const Face& f : faces) {
        const std::vector<float>& us = *axes[f.u];
        const std::vector<float>& vs = *axes[f.v];
        auto point = [&](size_t i, size_t j) {
            glm::vec3 p(0);
            p[f.axis] = f.sign * h[f.axis];
            p[f.u] = us[i];
            p[f.v] = vs[j];
            return surface(p);
        };
        for (size_t i = 0; i + 1 < us.size(); ++i) {
            for (size_t j = 0; j + 1 < vs.size(); ++j) {
                e.Polygon({point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j)});
            }
        }
    }
}

}  // namespace

MeshGeometry MeshGeometry::Build(const Mesh& mesh) {
    MeshGeometry geometry;
    for (const MeshShape& shape : mesh.shapes()) {
        Emitter e(geometry, shape);
        const glm::vec3 h = shape.size * 0.5f;
        switch (shape.kind) {
            case ShapeKind::Box:
                EmitBox(e, h);
                break;
            case ShapeKind::Wedge:
                EmitWedge(e, h);
                break;
            case ShapeKind::Cylinder:
                EmitCylinder(e, h, shape.segments);
                break;
            case ShapeKind::Plane:
                e.Polygon({{-h.x, 0, -h.z}, {-h.x, 0, h.z}, {h.x, 0, h.z}, {h.x, 0, -h.z}});
                break;
            case ShapeKind::RoundedBox:
                EmitRoundedBox(e, h, shape.radius, shape.segments);
                break;
        }
    }
    if (!geometry.vertices.empty()) {
        geometry.boundsMin = glm::vec3(std::numeric_limits<float>::max());
        geometry.boundsMax = glm::vec3(std::numeric_limits<float>::lowest());
        for (const MeshVertex& v : geometry.vertices) {
            geometry.boundsMin = glm::min(geometry.boundsMin, v.position);
            geometry.boundsMax = glm::max(geometry.boundsMax, v.position);
        }
    }
    return geometry;
}

}  // namespace wl
