#include "platform/core/Rotations.h"

#include <cmath>

namespace wl {
namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod can land a hair below 360 on a negative input; keep the range half-open.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    // Most axes come in unit length (Euler's three always): normalizing one multiplies it by
    // 1 / sqrt(1), exactly 1, so it is skipped with the same bits as a result.
    const float lengthSquared = glm::dot(axis, axis);
    const glm::vec3 unit = lengthSquared == 1.0f ? axis : axis * (1.0f / std::sqrt(lengthSquared));
    // glm::angleAxis, spelled out so a zero angle (two of Euler's three, for most turns) skips
    // the sine and cosine: sin(+-0) is +-0 and cos(+-0) is 1 exactly, so the quaternion has the
    // same bits, the sign of a zero half angle included.
    const float half = glm::radians(degrees) * 0.5f;
    if (half == 0.0f) return glm::quat(1.0f, unit * half);
    return glm::quat(std::cos(half), unit * std::sin(half));
}

glm::quat Euler(glm::vec3 degrees) {
    const glm::quat qx = AngleAxis(degrees.x, {1, 0, 0});
    const glm::quat qy = AngleAxis(degrees.y, {0, 1, 0});
    const glm::quat qz = AngleAxis(degrees.z, {0, 0, 1});
    return qy * qx * qz;
}

glm::vec3 ToEuler(glm::quat rotation) {
    // R = Ry * Rx * Rz; glm matrices are column-major, so r[c][r] holds row r, column c.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll share one axis; put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    // The length tested is the one normalizing divides by (glm's normalize is x / sqrt(x . x)):
    // one square root, the same bits.
    float xLength = glm::length(x);
    if (xLength < 1e-6f) {
        // Forward is parallel to up: pick any right-hand axis.
        x = glm::cross(glm::abs(z.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), z);
        xLength = glm::length(x);
    }
    x = x * (1.0f / xLength);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) {
    if (glm::dot(a, b) < 0) b = -b;
    const float cosTheta = glm::clamp(glm::dot(a, b), -1.0f, 1.0f);
    if (cosTheta > 0.9995f) return glm::normalize(a + (b - a) * t);
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    return glm::normalize(a * (std::sin((1 - t) * theta) / sinTheta) + b * (std::sin(t * theta) / sinTheta));
}

}  // namespace wl
