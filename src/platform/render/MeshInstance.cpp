#include "platform/render/MeshInstance.h"

#include <algorithm>

namespace wl {

MeshInstance::MeshInstance(const glm::mat4& model, const glm::mat4& viewProjection,
                           const glm::mat4& lightViewProjection, const glm::vec4& tint, bool unlit)
    : clip(viewProjection * model), light(lightViewProjection * model), tint(tint) {
    // A TRS matrix's inverse transpose is its rotation with each axis divided by its squared
    // scale; a collapsed axis is held off zero rather than dividing by it.
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(model[i]);
        normal[i] = glm::vec4(column / std::max(glm::dot(column, column), 1e-8f), 0.0f);
    }
    normal[0].w = unlit ? 1.0f : 0.0f;
}

}  // namespace wl
