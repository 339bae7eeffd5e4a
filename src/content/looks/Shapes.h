#pragma once
// Shapes: the few one-line shape makers the looks share, so each look reads as a list of parts.

#include "platform/scene/Mesh.h"

#include <glm/gtc/quaternion.hpp>

namespace wl::shapes {

inline MeshShape Box(glm::vec3 size, glm::vec3 offset, glm::vec4 color) {
    MeshShape shape;
    shape.kind = ShapeKind::Box;
    shape.size = size;
    shape.offset = offset;
    shape.color = color;
    return shape;
}

inline MeshShape Rounded(glm::vec3 size, glm::vec3 offset, glm::vec4 color, float radius) {
    MeshShape shape = Box(size, offset, color);
    shape.kind = ShapeKind::RoundedBox;
    shape.radius = radius;
    shape.segments = 2;
    return shape;
}

inline MeshShape Wedge(glm::vec3 size, glm::vec3 offset, glm::vec4 color, float yawDegrees = 0) {
    MeshShape shape = Box(size, offset, color);
    shape.kind = ShapeKind::Wedge;
    shape.rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return shape;
}

/// A cylinder standing along +Y.
inline MeshShape Post(float diameter, float height, glm::vec3 offset, glm::vec4 color, int segments = 12) {
    MeshShape shape = Box({diameter, height, diameter}, offset, color);
    shape.kind = ShapeKind::Cylinder;
    shape.segments = segments;
    return shape;
}

/// A cylinder lying along X (an axle, a wheel seen from the side of a car that points along Z).
inline MeshShape AxleX(float diameter, float length, glm::vec3 offset, glm::vec4 color, int segments = 12) {
    MeshShape shape = Post(diameter, length, offset, color, segments);
    shape.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    return shape;
}

/// A cylinder lying along Z.
inline MeshShape AxleZ(float diameter, float length, glm::vec3 offset, glm::vec4 color, int segments = 12) {
    MeshShape shape = Post(diameter, length, offset, color, segments);
    shape.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    return shape;
}

inline glm::vec4 Rgb(int hex) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, 1.0f};
}

}  // namespace wl::shapes
