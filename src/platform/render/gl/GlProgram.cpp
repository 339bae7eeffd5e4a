/*
 * Turns a pair of GLSL sources into one linked GL program. Each source goes through the dialect
 * step and is compiled on its own, then both are attached and linked, and the result replaces the
 * held program only once linking has worked. A GL context must be current for building and for
 * destruction.
 */
#include "platform/render/gl/GlProgram.h"

#include "platform/core/Log.h"
#include "platform/render/gl/GlslDialect.h"

#include <vector>

namespace wl {
namespace {

// Returns 0 on failure, with the half-made shader already deleted, so the caller owns only a
// nonzero result.
GLuint Compile(const std::string& name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    const std::string text = GlslDialect::Adapt(source);
    const char* adapted = text.c_str();
    glShaderSource(shader, 1, &adapted, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so an empty log still prints as a valid string.
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        Log::Error("render: the {} shader of '{}' does not compile: {}",
                   type == GL_VERTEX_SHADER ? "vertex" : "fragment", name, text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Checked after both compiles, so errors in both stages are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program, length, nullptr, text.data());
        Log::Error("render: the shaders of '{}' do not link: {}", name, text.data());
        glDeleteProgram(program);
        return false;
    }
    // Swapped last: a failed rebuild leaves the earlier program in place.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

}  // namespace wl
