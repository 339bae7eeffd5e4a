/*
 * Sends the scene through a multisampled framebuffer and brings the result back to the window.
 * Begin chooses the target and sets the viewport, the scene is drawn, then End resolves the
 * samples and leaves the window bound. With one sample or fewer, or when the framebuffers cannot
 * be completed, the scene goes straight to framebuffer 0 and End has nothing to copy. The GL
 * objects live across frames and are rebuilt when the size or the requested sample count changes.
 */
#include "platform/render/gl/SceneTarget.h"

#include "platform/core/Log.h"

namespace wl {

SceneTarget::~SceneTarget() {
    Release();
}

// Zeroes each handle after deleting it, so it can run repeatedly or before anything was created.
// The view size and active_ are left alone because Begin has already set them when it calls this.
void SceneTarget::Release() {
    if (msFramebuffer_) glDeleteFramebuffers(1, &msFramebuffer_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    GLuint renderbuffers[] = {msColor_, msDepth_};
    glDeleteRenderbuffers(2, renderbuffers);
    if (resolveTexture_) glDeleteTextures(1, &resolveTexture_);
    msFramebuffer_ = msColor_ = msDepth_ = resolveFramebuffer_ = resolveTexture_ = 0;
    width_ = height_ = requested_ = samples_ = 0;
}

void SceneTarget::Begin(int width, int height, int samples) {
    // Kept apart from width_ and height_, which describe the allocated buffers: End needs the view
    // size even when there are none.
    viewWidth_ = width;
    viewHeight_ = height;
    active_ = samples > 1;
    if (!active_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        return;
    }
    // Compares with the requested count, not the granted one. If 8 is asked and the driver gives
    // 4, a test against samples_ would rebuild the buffers every frame.
    if (width != width_ || height != height_ || samples != requested_) {
        Release();
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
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
        const bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

        width_ = width;
        height_ = height;
        requested_ = samples;
        if (!msOk || !resolveOk) {
            Log::Error("render: the multisampled framebuffer is incomplete; anti-aliasing stays off");
            Release();
            // Release cleared the size and the request, so they are stored again. The next frame
            // then skips the rebuild and falls back below, until the size or sample count changes.
            requested_ = samples;  // do not retry every frame
            width_ = width;
            height_ = height;
        } else {
            Log::Info("render: anti-aliasing with {} samples ({} asked)", samples_, samples);
        }
    }
    if (!msFramebuffer_) {
        // Makes End skip its copies and samples() report 0.
        active_ = false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
    glViewport(0, 0, width, height);
}

void SceneTarget::End() {
    if (active_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        // This blit merges the samples, which requires source and destination rectangles of equal
        // size. The second blit copies the plain pixels to the window. Only colour is copied, so
        // the window's depth buffer does not receive the scene's depth.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewWidth_, viewHeight_);
}

}  // namespace wl
