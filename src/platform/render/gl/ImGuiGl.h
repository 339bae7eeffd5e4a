#pragma once
// ImGuiGl: draws Dear ImGui's draw lists with GL, in place of the OpenGL 3 back end that comes
// with ImGui. That back end reads the GL state back before it draws and puts it back after
// (about twenty glGet calls a frame); in a browser each read is a synchronous trip to the GPU
// process, some 5 ms a frame in all. Here the state is ours to know: the UI pass sets what it
// needs and leaves what a frame starts from (no blending, no scissor, depth test on, no program,
// no vertex array), so it reads nothing back.

#include <epoxy/gl.h>

#include "platform/render/gl/GlProgram.h"

struct ImDrawData;

namespace wl {

class ImGuiGl {
public:
    ImGuiGl() = default;
    ImGuiGl(const ImGuiGl&) = delete;
    ImGuiGl& operator=(const ImGuiGl&) = delete;
    ~ImGuiGl();

    /// The program, the buffers and the font atlas's texture (the atlas must be built); false
    /// (logged) when the shaders do not build.
    bool Init();
    void Shutdown();
    /// Draws into the bound framebuffer.
    void Render(const ImDrawData& data);

private:
    void SetUp(const ImDrawData& data, int framebufferWidth, int framebufferHeight);

    GlProgram program_;
    GLint projection_ = -1;
    GLint texture_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLuint fontTexture_ = 0;
};

}  // namespace wl
