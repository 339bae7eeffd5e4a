#pragma once
// CameraView: where the scene is seen from in one frame, in GL terms.

#include <glm/glm.hpp>

namespace wl {

/// Where the scene is seen from this frame (also used to place world-space UI).
struct CameraView {
    glm::mat4 view{1};  // world to the camera's own (left-handed) axes
    glm::mat4 projection{1};
    glm::mat4 viewProjection{1};
    glm::vec3 position{0};
    glm::vec3 forward{0, 0, 1};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec4 clearColor{0.53f, 0.75f, 0.92f, 1.0f};
    int width = 1;
    int height = 1;

    /// A world point in window pixels (origin top left); z < 0 when it is behind the camera.
    glm::vec3 WorldToScreen(glm::vec3 world) const;
};

}  // namespace wl
