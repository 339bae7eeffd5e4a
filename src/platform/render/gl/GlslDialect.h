#pragma once
// GlslDialect: the shading language of the GL the renderer runs on. The shaders are written once,
// for OpenGL 3.3 core ("#version 330 core"); a browser's WebGL2 takes GLSL ES 3.00, which also
// wants default precisions. Its differences from 3.30 core are kept out of the shaders (no
// implicit int to float, no clamp-to-border), so swapping the first line is all it takes.

#include <string>
#include <string_view>

namespace wl {

class GlslDialect {
public:
    /// The source for this GL: a leading "#version 330 core" line becomes this GL's preamble.
    static std::string Adapt(std::string_view source);
};

}  // namespace wl
