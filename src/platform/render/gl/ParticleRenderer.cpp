/*
 * Draws a frame's particles as instances of one shared square. Init records two buffers in a
 * vertex array, the fixed corners and the per-particle data; Draw refills the second, passes the
 * camera's axes to the shader and issues a single call. Init must succeed first, since Draw does
 * nothing without a linked program.
 */
#include "platform/render/gl/ParticleRenderer.h"

#include "platform/render/gl/Shaders.h"

#include <cstddef>

namespace wl {

ParticleRenderer::~ParticleRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GLuint buffers[] = {cornerBuffer_, instanceBuffer_};
    glDeleteBuffers(2, buffers);
}

bool ParticleRenderer::Init() {
    if (!program_.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment)) return false;
    // Two triangles forming a unit square centred on the origin.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &cornerBuffer_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glEnableVertexAttribArray(1);
    // Four floats starting at a vec3: the fourth is size, which must stay directly after position
    // in ParticleQuad.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleQuad),
                          reinterpret_cast<void*>(offsetof(ParticleQuad, position)));
    // Advances once per instance rather than per vertex, so all six corners read the same
    // particle.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleQuad),
                          reinterpret_cast<void*>(offsetof(ParticleQuad, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

void ParticleRenderer::Draw(const std::vector<ParticleQuad>& quads, const CameraView& camera) {
    if (quads.empty() || !program_.ok()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (quads.size() > capacity_) {
        // Doubling leaves room to grow: 100 quads allocate 200, and the next allocation waits for
        // 201. The buffer never shrinks.
        capacity_ = quads.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(ParticleQuad)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quads.size() * sizeof(ParticleQuad)), quads.data());

    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, &camera.viewProjection[0][0]);
    glUniform3fv(program_.Uniform("uCameraRight"), 1, &camera.right[0]);
    glUniform3fv(program_.Uniform("uCameraUp"), 1, &camera.up[0]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are still depth-tested against the scene but do not hide one another. They blend
    // in the order given, as nothing here sorts them.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(quads.size()));
    glBindVertexArray(0);
    // glClear obeys the depth mask too, so leaving it off could keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace wl
