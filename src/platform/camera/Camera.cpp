/*
 * Turns the camera's transform into matrices, converts points between pixels and the world, and
 * adds a fading shake to the drawn view. Shake() only records a start time, duration and
 * amplitude; shakeOffset() derives the displacement from the world clock, and viewMatrix() applies
 * it, while the point conversions use the unshaken position. Those conversions share tanHalfFov()
 * and aspect(), so one undoes the other for points off the camera's own plane. The facing and
 * tangent caches are mutable, so these const methods write to the object.
 */
#include "platform/camera/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Rotations.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wl {

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    if (GameObject* tagged = world->FindWithTag("MainCamera")) {
        Camera* camera = tagged->GetComponent<Camera>();
        if (camera && camera->enabled()) return camera;
    }
    // Also reached when the tagged object has no enabled camera.
    for (Camera* camera : world->FindObjectsOfType<Camera>()) {
        if (camera->enabled()) return camera;
    }
    return nullptr;
}

void Camera::SetScreenSize(int width, int height) {
    // At least one pixel each way, so a zero-sized window cannot cause a division by zero.
    pixelWidth = std::max(1, width);
    pixelHeight = std::max(1, height);
}

glm::quat Camera::FacingRotation() const {
    const Transform& view = transform();
    // Not placed again since the facing was last checked: the rotation is the one it was for.
    // (Every billboard asks after each move of the camera; the first one does the work.)
    const uint32_t placed = view.worldVersion();
    if (facingChecked_ && placed == facingCheckedAt_) return facing_;
    const glm::quat turn = view.rotation();
    // A new version with the same rotation keeps the stored facing. The all-zero initial value
    // equals no unit rotation, so the first call computes it.
    if (turn != facingFor_) {
        facing_ = LookRotation(view.forward(), view.up());
        facingFor_ = turn;
    }
    facingChecked_ = true;
    facingCheckedAt_ = placed;
    return facing_;
}

glm::quat Camera::FacingUnder(const glm::quat& facing, const glm::quat& parentRotation) const {
    // Compared bit for bit: the answer is a function of the bits (a -0 in a quaternion may turn
    // into other bits than +0 does).
    if (std::memcmp(&facing, &underFacing_, sizeof(glm::quat)) != 0) {
        underFacing_ = facing;
        // Stored answers hold for one facing only, so a new facing drops them all.
        underCount_ = 0;
        underNext_ = 0;
    }
    for (int i = 0; i < underCount_; ++i) {
        if (std::memcmp(&under_[i].parent, &parentRotation, sizeof(glm::quat)) == 0) return under_[i].local;
    }
    const glm::quat local = Transform::LocalRotationUnder(parentRotation, facing);
    // The slots form a ring: with four kept, a fifth distinct parent overwrites slot 0 while the
    // count stays at 4.
    under_[underNext_] = {parentRotation, local};
    underNext_ = (underNext_ + 1) % kUnderKept;
    if (underCount_ < kUnderKept) ++underCount_;
    return local;
}

float Camera::aspect() const {
    return static_cast<float>(std::max(1, pixelWidth)) / static_cast<float>(std::max(1, pixelHeight));
}

float Camera::tanHalfFov() const {
    // Bit-for-bit: a field of view of -0 or a NaN is worked out again, never mistaken for another.
    if (std::memcmp(&fieldOfView, &tanFor_, sizeof(float)) != 0) {
        tanFor_ = fieldOfView;
        // The clamp keeps the half angle below 90 degrees, where the tangent is unbounded; 60
        // degrees gives tan(30), about 0.577.
        tan_ = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    }
    return tan_;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::quat rotation = t.rotation();
    // The shake is in camera axes, so it is rotated into the world before being added.
    const glm::vec3 eye = t.position() + rotation * shakeOffset();
    // The inverse of the camera's rigid placement; scale never reaches the view.
    const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(rotation));
    return inverseRotation * glm::translate(glm::mat4(1.0f), -eye);
}

glm::mat4 Camera::projectionMatrix() const {
    const float nearPlane = std::max(1e-4f, nearClipPlane);
    // Far stays beyond near, since the projection divides by their difference.
    const float farPlane = std::max(nearPlane * 1.001f, farClipPlane);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const Transform& t = transform();
    const glm::vec3 local = glm::conjugate(t.rotation()) * (world - t.position());
    // A point level with the camera has no finite projection, so it gets the screen centre. Points
    // behind divide by a negative depth and come out mirrored; callers tell them by z.
    if (std::abs(local.z) < 1e-6f) return {pixelWidth * 0.5f, pixelHeight * 0.5f, local.z};
    const float tanHalf = tanHalfFov();
    // With a 60 degree view at 1080x1920, depth 10 spans about 3.25 units to each side, so local x
    // = 3.25 gives 1, the right edge.
    const float ndcX = local.x / (local.z * tanHalf * aspect());
    const float ndcY = local.y / (local.z * tanHalf);
    return {(ndcX * 0.5f + 0.5f) * static_cast<float>(pixelWidth), (ndcY * 0.5f + 0.5f) * static_cast<float>(pixelHeight),
            local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const float tanHalf = tanHalfFov();
    const float ndcX = screen.x / static_cast<float>(std::max(1, pixelWidth)) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(std::max(1, pixelHeight)) * 2.0f - 1.0f;
    const float depth = screen.z;
    const glm::vec3 local{ndcX * tanHalf * aspect() * depth, ndcY * tanHalf * depth, depth};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

CameraRay Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::vec3 origin = transform().position();
    // The point at depth 1 is never the origin itself, so the difference can be normalised.
    return {origin, glm::normalize(ScreenToWorldPoint(screen, 1.0f) - origin)};
}

void Camera::Shake(float amplitude, float duration) {
    // Written as negations so that NaN is rejected too.
    if (!(amplitude > 0) || !(duration > 0)) return;
    const double now = world().time().time();
    const float age = static_cast<float>(now - shakeStart_);
    if (shakeDuration_ > 0 && age < shakeDuration_) {
        const float left = 1.0f - age / shakeDuration_;
        // Compares with the strength left now, not the original: amplitude 1 halfway through has
        // 0.25 left, so 0.2 is ignored and 0.3 takes over.
        if (shakeAmplitude_ * left * left > amplitude) return;
    }
    shakeStart_ = now;
    shakeDuration_ = duration;
    shakeAmplitude_ = amplitude;
}

glm::vec3 Camera::shakeOffset() const {
    if (shakeDuration_ <= 0) return glm::vec3(0);
    const float age = static_cast<float>(world().time().time() - shakeStart_);
    if (age < 0 || age >= shakeDuration_) return glm::vec3(0);
    const float left = 1.0f - age / shakeDuration_;
    const float strength = shakeAmplitude_ * left * left;
    // Two unrelated frequencies, so the shake never settles into a visible circle.
    return {strength * std::sin(age * 47.0f), strength * std::sin(age * 59.0f + 1.3f), 0.0f};
}

}  // namespace wl
