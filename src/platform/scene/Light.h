#pragma once
// Light: the scene's one directional light (the sun), shining along its object's forward axis,
// with the ambient light that fills the shade. The first active light found is used; without
// one the renderer uses a default sun from above and behind the camera's usual view.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace wl {

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 0.75f;
    glm::vec3 ambient{0.45f, 0.47f, 0.52f};
    /// How dark a shadow is: 0 none, 1 only ambient left.
    float shadowStrength = 0.65f;
    /// Half the side of the square around the camera's focus that the shadow map covers.
    float shadowDistance = 30.0f;
};

}  // namespace wl
