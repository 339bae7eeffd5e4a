#pragma once
// Rotation helpers in the game's convention: +Y up, +Z forward, +X right; Euler angles in degrees,
// applied Z first, then X, then Y (so yaw 90 turns forward into right).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wl {

/// The rotation of Euler angles (degrees).
glm::quat Euler(glm::vec3 degrees);
/// Euler angles (degrees, each in [0, 360)) of a rotation.
glm::vec3 ToEuler(glm::quat rotation);
/// The rotation that looks along `forward` with `up` as near to up as possible.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
/// Spherical interpolation along the shorter arc; t outside [0, 1] extrapolates.
glm::quat Slerp(glm::quat a, glm::quat b, float t);
/// A rotation of `degrees` about `axis`.
glm::quat AngleAxis(float degrees, glm::vec3 axis);

}  // namespace wl
