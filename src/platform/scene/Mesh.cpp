/*
 * Builds shape lists and derives a content key from them. The factories each start from an empty
 * mesh and append one shape through Add. Add, Merge and Clear mark the cached key stale, and key()
 * rehashes the list only when it is next asked for.
 */
#include "platform/scene/Mesh.h"

#include <cstring>

namespace wl {
namespace {

uint64_t HashBytes(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;  // FNV-1a
    }
    return hash;
}

template <typename T>
uint64_t HashValue(uint64_t hash, const T& value) {
    // Hashes the raw bytes of the value, so T must have no padding and hold no pointers; 0.0f and
    // -0.0f hash differently.
    return HashBytes(hash, &value, sizeof(T));
}

MeshShape Shape(ShapeKind kind, glm::vec3 size, glm::vec4 color) {
    MeshShape shape;
    shape.kind = kind;
    shape.size = size;
    shape.color = color;
    return shape;
}

}  // namespace

Mesh Mesh::Box(glm::vec3 size, glm::vec4 color) {
    return Mesh().Add(Shape(ShapeKind::Box, size, color));
}

Mesh Mesh::Cylinder(float diameter, float height, glm::vec4 color, int segments) {
    MeshShape shape = Shape(ShapeKind::Cylinder, {diameter, height, diameter}, color);
    shape.segments = segments;
    return Mesh().Add(shape);
}

Mesh Mesh::Wedge(glm::vec3 size, glm::vec4 color) {
    return Mesh().Add(Shape(ShapeKind::Wedge, size, color));
}

Mesh Mesh::Plane(glm::vec2 size, glm::vec4 color) {
    // The plane lies in XZ, so the 2D size's y becomes the depth along Z.
    return Mesh().Add(Shape(ShapeKind::Plane, {size.x, 0, size.y}, color));
}

Mesh Mesh::RoundedBox(glm::vec3 size, float radius, glm::vec4 color, int segments) {
    MeshShape shape = Shape(ShapeKind::RoundedBox, size, color);
    shape.radius = radius;
    shape.segments = segments;
    return Mesh().Add(shape);
}

Mesh& Mesh::Add(const MeshShape& shape) {
    shapes_.push_back(shape);
    keyValid_ = false;
    return *this;
}

Mesh& Mesh::Merge(const Mesh& other, glm::vec3 offset) {
    for (MeshShape shape : other.shapes_) {
        // Only the copy moves, and its rotation stays about its own centre: a shape at (1, 0, 0)
        // merged with offset (0, 2, 0) lands at (1, 2, 0).
        shape.offset += offset;
        shapes_.push_back(shape);
    }
    keyValid_ = false;
    return *this;
}

void Mesh::Clear() {
    shapes_.clear();
    keyValid_ = false;
}

uint64_t Mesh::key() const {
    if (keyValid_) return key_;
    // Field by field, so padding bytes never enter the hash.
    uint64_t hash = 14695981039346656037ull;
    // Shape order counts, and so do fields the kind ignores, such as a box's radius. A field added
    // to MeshShape must be hashed here too, or meshes differing only in it would share a key.
    for (const MeshShape& s : shapes_) {
        hash = HashValue(hash, static_cast<int>(s.kind));
        hash = HashValue(hash, s.size);
        hash = HashValue(hash, s.offset);
        hash = HashValue(hash, s.rotation);
        hash = HashValue(hash, s.color);
        hash = HashValue(hash, s.radius);
        hash = HashValue(hash, s.segments);
    }
    key_ = hash == 0 ? 1 : hash;  // 0 never names a mesh
    keyValid_ = true;
    return key_;
}

}  // namespace wl
