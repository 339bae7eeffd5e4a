#pragma once
// SceneTarget: where the 3D scene is drawn. With anti-aliasing off the scene goes straight to the
// window's framebuffer. With it on, a GPU draws into a multisampled framebuffer, resolved into a
// texture framebuffer (the GLES-portable path) and copied to the window. A software rasterizer
// (llvmpipe, SwiftShader) pays for every sample on the CPU, several times the cost of the whole
// scene, so there the scene is drawn once into a texture and an edge filter smooths it into the
// window instead: a pass that copies it and marks its edges in the window's depth, then the
// filter over the marked pixels only.

#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>

namespace wl {

class SceneTarget {
public:
    SceneTarget() = default;
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget();

    /// Binds the framebuffer to draw the scene into, (re)creating it for this size and sample count.
    void Begin(int width, int height, int samples);
    /// Resolves or filters (when anti-aliased) and leaves the window framebuffer bound with the
    /// scene in it.
    void End();
    /// The samples the driver actually gave (llvmpipe turns a request for 2 into 4); 0 when off
    /// or filtered.
    int samples() const { return active_ && !filtered_ ? samples_ : 0; }
    /// True when this frame was smoothed by the edge filter rather than multisampled.
    bool filtered() const { return active_ && filtered_; }

private:
    void Release();
    bool CreateMultisampled(int width, int height, int samples);
    bool CreateFiltered(int width, int height);
    void Filter();

    GLuint msFramebuffer_ = 0, msColor_ = 0, msDepth_ = 0;
    GLuint resolveFramebuffer_ = 0, resolveTexture_ = 0;
    GLuint filterVao_ = 0;
    GlProgram maskProgram_;  // marks the pixels on edges, which alone are filtered
    GlProgram filterProgram_;
    int width_ = 0, height_ = 0, requested_ = 0, samples_ = 0;
    int viewWidth_ = 0, viewHeight_ = 0;
    bool active_ = false;
    bool filtered_ = false;
    bool methodChosen_ = false;
};

}  // namespace wl
