#include "platform/physics/ShapeSeparation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wl::physics {

namespace {

/// A shape read for the test: a box, or a segment swept by a radius (a sphere is a segment of no
/// length).
struct Solid {
    bool box = false;
    btVector3 half{0, 0, 0};  // box
    btVector3 from{0, 0, 0};  // segment, in world space
    btVector3 to{0, 0, 0};
    float radius = 0;
};

std::optional<Solid> Read(const btCollisionShape& shape, const btTransform& place) {
    Solid solid;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            solid.box = true;
            solid.half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return solid;
        case SPHERE_SHAPE_PROXYTYPE:
            solid.from = solid.to = place.getOrigin();
            solid.radius = static_cast<const btSphereShape&>(shape).getRadius();
            return solid;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btVector3 axis = place.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
            solid.from = place.getOrigin() - axis;
            solid.to = place.getOrigin() + axis;
            solid.radius = capsule.getRadius();
            return solid;
        }
        default:
            return std::nullopt;
    }
}

float Max3(float x, float y, float z) { return std::max(x, std::max(y, z)); }

// Separating axes of two oriented boxes: the three faces of each and the nine edge pairs. The
// largest gap along a unit axis is their separation (negative: the shallowest overlap).
float BoxBox(const btVector3& ha, const btTransform& a, const btVector3& hb, const btTransform& b, float enough) {
    const btMatrix3x3& A = a.getBasis();
    const btMatrix3x3& B = b.getBasis();
    const btVector3 d = b.getOrigin() - a.getOrigin();
    float t[3];
    float R[3][3];
    float AR[3][3];
    for (int i = 0; i < 3; ++i) {
        const btVector3 ai = A.getColumn(i);
        t[i] = ai.dot(d);
        for (int j = 0; j < 3; ++j) {
            R[i][j] = ai.dot(B.getColumn(j));
            AR[i][j] = std::abs(R[i][j]) + 1e-6f;
        }
    }
    float best = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float rb = hb[0] * AR[i][0] + hb[1] * AR[i][1] + hb[2] * AR[i][2];
        best = std::max(best, std::abs(t[i]) - ha[i] - rb);
    }
    if (best > enough) return best;
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * AR[0][j] + ha[1] * AR[1][j] + ha[2] * AR[2][j];
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        best = std::max(best, std::abs(tj) - ra - hb[j]);
    }
    if (best > enough) return best;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            // Parallel edges add no axis of their own (the face axes already cover it).
            const float length = std::sqrt(std::max(1 - R[i][j] * R[i][j], 0.0f));
            if (length < 1e-4f) continue;
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ha[i1] * AR[i2][j] + ha[i2] * AR[i1][j];
            const float rb = hb[j1] * AR[i][j2] + hb[j2] * AR[i][j1];
            const float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            best = std::max(best, (std::abs(tl) - ra - rb) / length);
        }
    }
    return best;
}

// Signed distance from a point to a box centred at the origin.
float PointBox(const btVector3& p, const btVector3& half) {
    const float dx = std::abs(p.x()) - half.x(), dy = std::abs(p.y()) - half.y(), dz = std::abs(p.z()) - half.z();
    const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f), oz = std::max(dz, 0.0f);
    return std::sqrt(ox * ox + oy * oy + oz * oz) + std::min(Max3(dx, dy, dz), 0.0f);
}

// A box's signed distance is convex, so along a segment it has one minimum: a golden-section
// search finds it to well under a millimetre for any collider we build. The search is skipped
// when the answer is already known to be above `enough` or at most `touching` (both already
// less the radius): the signed distance changes no faster than the point moves, so the
// segment's middle bounds it from below, and an end bounds it from above.
float SegmentBox(const btVector3& from, const btVector3& to, const btVector3& half, const btTransform& box, float enough,
                 float touching) {
    const btVector3 p = box.invXform(from);
    const btVector3 q = box.invXform(to);
    const btVector3 d = q - p;
    if (d.length2() < 1e-10f) return PointBox(p, half);
    const float ends = std::min(PointBox(p, half), PointBox(q, half));
    if (ends <= touching) return ends;
    // A millimetre to spare, for the search's own rounding.
    const float below = PointBox(p + d * 0.5f, half) - d.length() * 0.5f;
    if (below > enough + 1e-3f) return below;
    constexpr float kGolden = 0.618034f;
    float lo = 0, hi = 1;
    float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    float f1 = PointBox(p + d * x1, half), f2 = PointBox(p + d * x2, half);
    for (int i = 0; i < 24; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = PointBox(p + d * x1, half);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = PointBox(p + d * x2, half);
        }
    }
    return std::min({f1, f2, ends});
}

// Closest approach of two segments (both may be points).
float SegmentSegment(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    constexpr float kTiny = 1e-10f;
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.length();
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = d1.dot(d2);
            const float denominator = a * e - b * b;
            s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length();
}

}  // namespace

std::optional<float> ShapeSeparation(const btCollisionShape& a, const btTransform& placeA, const btCollisionShape& b,
                                     const btTransform& placeB, float enough, float touching) {
    const std::optional<Solid> first = Read(a, placeA);
    const std::optional<Solid> second = Read(b, placeB);
    if (!first || !second) return std::nullopt;
    if (first->box && second->box) return BoxBox(first->half, placeA, second->half, placeB, enough);
    if (first->box) {
        const float r = second->radius;
        return SegmentBox(second->from, second->to, first->half, placeA, enough + r, touching + r) - r;
    }
    if (second->box) {
        const float r = first->radius;
        return SegmentBox(first->from, first->to, second->half, placeB, enough + r, touching + r) - r;
    }
    return SegmentSegment(first->from, first->to, second->from, second->to) - first->radius - second->radius;
}

}  // namespace wl::physics
