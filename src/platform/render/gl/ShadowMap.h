#pragma once
// ShadowMap: a depth texture the sun renders into, compared in the main pass (hard shadows).
// Created on first use, so a game with shadows off never allocates it. Binding does not clear it:
// the renderer keeps what still casts from frame to frame and clears only what it redraws.

#include <epoxy/gl.h>

namespace wl {

class ShadowMap {
public:
    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    /// Binds the map for rendering depth (creating it the first time); false if unsupported.
    bool Bind(int size);
    GLuint texture() const { return texture_; }
    GLuint framebuffer() const { return framebuffer_; }
    int size() const { return size_; }

private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int size_ = 0;
    bool failed_ = false;
};

}  // namespace wl
