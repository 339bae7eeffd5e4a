#pragma once
// Camera: a perspective view from its object's transform, looking along the object's forward (+Z),
// with +Y up and +X to the right (the game's left-handed axes).
//
// Screen points are in pixels with the origin at the bottom-left corner and y growing upwards; a
// screen point's z is the depth in world units along the camera's forward. The matrices are for
// OpenGL: viewMatrix() maps the world into the camera's own left-handed axes (no mirroring), and
// projectionMatrix() is a left-handed perspective into GL clip space (depth -1 at the near plane,
// +1 at the far plane). With no reflection anywhere, a triangle that winds counter-clockwise as a
// viewer sees it also winds counter-clockwise on screen (GL's default front face).

#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>

namespace wl {

struct CameraRay {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.53f, 0.72f, 0.88f, 1.0f};
    /// The size of the screen it draws to. The front end sets it every frame from the window.
    int pixelWidth = 1080;
    int pixelHeight = 1920;

    /// The active camera tagged "MainCamera", else the first active camera; nullptr if there is none.
    /// It searches the scene: components that need it every frame keep it in a Ref.
    static Camera* main();

    void SetScreenSize(int width, int height);
    float aspect() const;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    /// (x, y) in pixels, z = depth along forward (negative behind the camera).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    /// The world point under screen (x, y) at depth z in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ScreenToWorldPoint(glm::vec2 screen, float depth) const { return ScreenToWorldPoint({screen, depth}); }
    /// The ray from the camera through a screen point.
    CameraRay ScreenPointToRay(glm::vec2 screen) const;

    /// Shakes the drawn view (not the transform, so game logic never sees it) by up to `amplitude`
    /// world units, dying away over `duration` seconds. A weaker shake does not cut a stronger one.
    void Shake(float amplitude, float duration);
    /// The current shake displacement in the camera's own axes (zero when calm).
    glm::vec3 shakeOffset() const;

    /// The world rotation of a billboard facing it (looking along its forward, with its up):
    /// worked out once per turn of the camera, for all the billboards of a scene.
    glm::quat FacingRotation() const;
    /// The local rotation of a billboard turned to `facing` (FacingRotation()) under a parent whose
    /// world rotation is `parentRotation`, as Transform::LocalRotationUnder gives it. Billboards
    /// hang under few distinct parent turns (the pads' holders are all alike), so the last few are
    /// kept for the facing they were worked out for.
    glm::quat FacingUnder(const glm::quat& facing, const glm::quat& parentRotation) const;

private:
    float tanHalfFov() const;

    // The tangent of half the field of view `tanFor_` (every screen point projected through the
    // camera needs it, and the field of view changes only while cameras blend).
    mutable float tanFor_ = std::numeric_limits<float>::quiet_NaN();
    mutable float tan_ = std::numeric_limits<float>::quiet_NaN();  // what a NaN field of view gives
    mutable glm::quat facingFor_{0, 0, 0, 0};  // the camera rotation `facing_` was worked out for
    mutable glm::quat facing_{1, 0, 0, 0};
    mutable bool facingChecked_ = false;
    mutable uint32_t facingCheckedAt_ = 0;  // the camera's placement version it was checked at
    // FacingUnder's answers for `underFacing_`: parent rotation -> local rotation, the oldest
    // replaced first.
    struct Under {
        glm::quat parent;
        glm::quat local;
    };
    static constexpr int kUnderKept = 4;
    mutable glm::quat underFacing_{0, 0, 0, 0};
    mutable Under under_[kUnderKept] = {};
    mutable int underCount_ = 0;
    mutable int underNext_ = 0;

    double shakeStart_ = 0;
    float shakeDuration_ = 0;
    float shakeAmplitude_ = 0;
};

}  // namespace wl
