#pragma once
// ParticleRenderer: soft round camera-facing quads, drawn after the opaque scene with blending
// and without depth writes. One instanced call for every particle of the frame.

#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <vector>

namespace wl {

struct ParticleQuad {
    glm::vec3 position;
    float size;
    glm::vec4 color;
};

class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;
    ~ParticleRenderer();

    bool Init();
    void Draw(const std::vector<ParticleQuad>& quads, const CameraView& camera);

private:
    GlProgram program_;
    GLuint vao_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
    size_t capacity_ = 0;
};

}  // namespace wl
