#pragma once
// MeshInstance: what the mesh shaders read for one drawn instance of a mesh, laid out as the
// instance buffer holds it. The products with the model matrix are made once per instance here,
// not for every vertex in the shader: a software renderer shades vertices on the main thread.

#include <glm/glm.hpp>

namespace wl {

struct MeshInstance {
    glm::mat4 clip;   // the camera's view-projection times the model matrix
    glm::mat4 light;  // the light's view-projection (the shadow grid's tile 0, 0) times the model
    glm::vec4 normal[3];  // xyz: the normal's matrix (the model's inverse transpose); normal[0].w: 1 when unlit
    glm::vec4 tint;

    MeshInstance(const glm::mat4& model, const glm::mat4& viewProjection, const glm::mat4& lightViewProjection,
                 const glm::vec4& tint, bool unlit);
};

}  // namespace wl
