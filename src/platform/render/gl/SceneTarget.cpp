/*
 * Frames are drawn between Begin and End: Begin binds a framebuffer for the scene, and End brings
 * its colour into window framebuffer 0. Begin chooses between drawing straight to the window,
 * multisampling and filtering, and rebuilds its objects only when the size or the requested sample
 * count changes. A non-zero resolveFramebuffer_ is the sign that a usable target exists. End
 * relies on the state the preceding Begin left, and both, like the destructor, need the GL context
 * current.
 */
#include "platform/render/gl/SceneTarget.h"

#include "platform/core/Log.h"
#include "platform/render/gl/Shaders.h"

#include <string_view>

namespace wl {
namespace {

/// True for the CPU rasterizers a desktop without a GPU (or a headless browser) falls back to.
bool IsSoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string_view renderer(name);
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
        if (renderer.find(software) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

SceneTarget::~SceneTarget() {
    Release();
    // The vertex array does not depend on the window's size, so Release leaves it alone on a
    // resize and it goes only here.
    if (filterVao_) glDeleteVertexArrays(1, &filterVao_);
}

void SceneTarget::Release() {
    if (msFramebuffer_) glDeleteFramebuffers(1, &msFramebuffer_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    GLuint renderbuffers[] = {msColor_, msDepth_};
    // GL ignores zero names here, so a filtered target, which has no msColor_, and a half-built
    // one are released the same way.
    glDeleteRenderbuffers(2, renderbuffers);
    if (resolveTexture_) glDeleteTextures(1, &resolveTexture_);
    // Zeroed names let Release run again without deleting twice and tell Begin that there is no
    // target.
    msFramebuffer_ = msColor_ = msDepth_ = resolveFramebuffer_ = resolveTexture_ = 0;
    width_ = height_ = requested_ = samples_ = 0;
}

void SceneTarget::Begin(int width, int height, int samples) {
    // Kept apart from width_ and height_, which describe the allocated target: End restores the
    // viewport even when the scene went straight to the window.
    viewWidth_ = width;
    viewHeight_ = height;
    active_ = samples > 1;
    // Decided once, in the first anti-aliased frame. If the filter's shader does not build,
    // filtered_ stays false and a software renderer is multisampled too.
    if (active_ && !methodChosen_) {
        methodChosen_ = true;
        filtered_ = IsSoftwareRenderer() &&
                    filterProgram_.Build("edge filter", shaders::kEdgeFilterVertex, shaders::kEdgeFilterFragment);
        if (filtered_) {
            filterProgram_.Use();
            glUniform1i(filterProgram_.Uniform("uScene"), 0);
            // A core profile draws nothing without a bound vertex array, even though the shader
            // makes its corners from gl_VertexID alone.
            glGenVertexArrays(1, &filterVao_);
            // Without the mask the filter still runs alone over every pixel.
            if (maskProgram_.Build("edge mask", shaders::kEdgeFilterVertex, shaders::kEdgeMaskFragment)) {
                maskProgram_.Use();
                glUniform1i(maskProgram_.Uniform("uScene"), 0);
            }
        }
    }
    if (!active_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        return;
    }
    // Compared with the count asked for, not the one given: a request for 2 answered with 4 would
    // otherwise rebuild the target every frame.
    if (width != width_ || height != height_ || samples != requested_) {
        Release();
        const bool ok = filtered_ ? CreateFiltered(width, height) : CreateMultisampled(width, height, samples);
        if (!ok) {
            Log::Error("render: the anti-aliased framebuffer is incomplete; anti-aliasing stays off");
            Release();
        } else if (filtered_) {
            Log::Info("render: anti-aliasing by an edge filter (a software renderer; {} samples asked)", samples);
        } else {
            Log::Info("render: anti-aliasing with {} samples ({} asked)", samples_, samples);
        }
        // Not retried every frame when it failed.
        requested_ = samples;
        width_ = width;
        height_ = height;
    }
    // After a failed creation Release has left this zero, so frames go to the window until the
    // size or the sample count changes and creation runs again.
    if (!resolveFramebuffer_) {
        active_ = false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, filtered_ ? resolveFramebuffer_ : msFramebuffer_);
    glViewport(0, 0, width, height);
}

bool SceneTarget::CreateMultisampled(int width, int height, int samples) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 where the driver allows 4 gives 4; a count above the limit would be a GL error.
    const int count = samples < maxSamples ? samples : maxSamples;

    glGenRenderbuffers(1, &msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &msFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    const bool msOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples_);

    glGenTextures(1, &resolveTexture_);
    glBindTexture(GL_TEXTURE_2D, resolveTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture_, 0);
    return msOk && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool SceneTarget::CreateFiltered(int width, int height) {
    // One sample: the scene's colour in a texture the filter reads between texels (linear).
    glGenTextures(1, &resolveTexture_);
    glBindTexture(GL_TEXTURE_2D, resolveTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Keeps reads beyond the border on the nearest edge texel instead of wrapping to the opposite
    // side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void SceneTarget::End() {
    if (active_ && filtered_) {
        Filter();
    } else if (active_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewWidth_, viewHeight_);
}

void SceneTarget::Filter() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resolveTexture_);
    glBindVertexArray(filterVao_);
    if (maskProgram_.ok()) {
        // Every window pixel is written, its depth with the mark: nothing old is tested.
        glEnable(GL_DEPTH_TEST);
        // Depth is written only while the test is enabled, so the test is on but passes
        // everything.
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
        maskProgram_.Use();
        // The three corners land at (-1, -1), (3, -1) and (-1, 3) in clip space, one triangle over
        // the whole window.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // The filter's triangle stands halfway: in front of the flat pixels' mark, behind the edges'.
        glDepthFunc(GL_GREATER);
        // The triangle's depth is 0.5 in the default range: greater than an edge's 0, so it is
        // drawn there, and not greater than a flat pixel's 1, so it is skipped.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    filterProgram_.Use();
    glUniform2f(filterProgram_.Uniform("uTexel"), 1.0f / static_cast<float>(width_),
                1.0f / static_cast<float>(height_));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Depth writes must be on again, or the next depth clear would do nothing. Blending and
    // culling are left off.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace wl
