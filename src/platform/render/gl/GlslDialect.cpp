#include "platform/render/gl/GlslDialect.h"

namespace wl {
namespace {

constexpr std::string_view kDesktopLine = "#version 330 core";
#ifdef __EMSCRIPTEN__
// High precision throughout: positions and shadow depths need it, and every WebGL2 device has it.
constexpr std::string_view kPreamble =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2DShadow;";
#else
constexpr std::string_view kPreamble = kDesktopLine;
#endif

}  // namespace

std::string GlslDialect::Adapt(std::string_view source) {
    if (!source.starts_with(kDesktopLine)) return std::string(source);
    std::string adapted(kPreamble);
    adapted += source.substr(kDesktopLine.size());
    return adapted;
}

}  // namespace wl
