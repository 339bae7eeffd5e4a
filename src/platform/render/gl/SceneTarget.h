#pragma once
// SceneTarget: where the 3D scene is drawn. With anti-aliasing on it is a multisampled
// framebuffer resolved into a texture framebuffer (the GLES-portable path), then copied to the
// window; with it off the scene goes straight to the window's framebuffer.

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
    /// Resolves (if multisampled) and leaves the window framebuffer bound with the scene in it.
    void End();
    /// The samples the driver actually gave (llvmpipe turns a request for 2 into 4); 0 when off.
    int samples() const { return active_ ? samples_ : 0; }

private:
    void Release();

    GLuint msFramebuffer_ = 0, msColor_ = 0, msDepth_ = 0;
    GLuint resolveFramebuffer_ = 0, resolveTexture_ = 0;
    int width_ = 0, height_ = 0, requested_ = 0, samples_ = 0;
    int viewWidth_ = 0, viewHeight_ = 0;
    bool active_ = false;
};

}  // namespace wl
