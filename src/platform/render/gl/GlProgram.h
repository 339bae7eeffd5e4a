#pragma once
// GlProgram: a linked GLSL program. Compile errors are logged with the shader's name and leave an
// invalid program (ok() false), so a broken shader shows as a missing pass, not a crash.

#include <epoxy/gl.h>

#include <string>

namespace wl {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    /// Compiles and links; false (and a logged error) on failure.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool ok() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace wl
