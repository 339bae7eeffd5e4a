/*
 * Projects world points to window pixels through a perspective divide.
 */
#include "platform/render/gl/CameraView.h"

namespace wl {

glm::vec3 CameraView::WorldToScreen(glm::vec3 world) const {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // Dividing by a w near zero or below would give huge or mirrored positions.
    if (clip.w <= 1e-6f) return {0, 0, -1};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - ndc.y * 0.5f) * static_cast<float>(height),
            clip.w};
}

}  // namespace wl
