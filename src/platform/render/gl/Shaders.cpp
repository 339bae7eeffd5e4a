#include "platform/render/gl/Shaders.h"

#include <string>

namespace wl::shaders {

// Per instance, worked out once on the CPU rather than for every vertex: the camera's and the
// light's matrices with the model's folded in (3..6, 7..10), the normal's matrix (11..13: the
// model's rotation with its scale divided out twice, the inverse transpose of a TRS matrix; w of
// the first column is 1 when unlit) and the tint (14). A software renderer shades vertices on the
// main thread, so every product per vertex is paid for in the frame's wall time.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iClip0;
layout(location = 4) in vec4 iClip1;
layout(location = 5) in vec4 iClip2;
layout(location = 6) in vec4 iClip3;
layout(location = 7) in vec4 iLight0;
layout(location = 8) in vec4 iLight1;
layout(location = 9) in vec4 iLight2;
layout(location = 10) in vec4 iLight3;
layout(location = 11) in vec4 iNormal0;
layout(location = 12) in vec4 iNormal1;
layout(location = 13) in vec4 iNormal2;
layout(location = 14) in vec4 iTint;
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowBiasScale;  // the bias below in the map's depth units, however deep they run
// The meshes are flat shaded: a triangle's three vertices carry its one normal and colour
// (MeshGeometry), so everything but the shadow is the same over the whole triangle and is worked
// out here, once per vertex, and handed on flat (not interpolated per pixel).
flat out vec4 vAmbientLit;  // the colour lit by the sky (or, unlit, the colour itself); its alpha
flat out vec4 vSunLit;      // rgb: what the sun adds where it reaches; w: the shadow test's bias
out vec3 vLightPosition;    // in the map's texture space: the light's view is orthographic (w is 1)
void main() {
    vec4 position = vec4(aPosition, 1.0);
    vec4 color = aColor * iTint;
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    float ndotl = max(dot(n, -uLightDirection), 0.0);
    float sky = 0.85 + 0.15 * n.y;
    bool unlit = iNormal0.w > 0.5;
    vAmbientLit = vec4(unlit ? color.rgb : color.rgb * uAmbient * sky, color.a);
    vSunLit = vec4(unlit ? vec3(0.0) : color.rgb * uLightColor * ndotl, mix(0.0025, 0.0006, ndotl) * uShadowBiasScale);
    vLightPosition = (mat4(iLight0, iLight1, iLight2, iLight3) * position).xyz * 0.5 + 0.5;
    gl_Position = mat4(iClip0, iClip1, iClip2, iClip3) * position;
}
)";

const char* const kMeshFragment = R"(#version 330 core
// Every input but the flat ones is interpolated for every pixel, so only the shadow's is.
flat in vec4 vAmbientLit;
flat in vec4 vSunLit;
in vec3 vLightPosition;
uniform float uShadowStrength;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadowRect;  // the part of the map drawn for this view (uv: low x, y, high x, y)
out vec4 fragColor;
float Visibility(float bias) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLightPosition;
    if (any(lessThanEqual(p.xy, uShadowRect.xy)) || any(greaterThanEqual(p.xy, uShadowRect.zw)) || p.z >= 1.0) return 1.0;
    float lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
    return 1.0 - uShadowStrength * (1.0 - lit);
}
void main() {
    fragColor = vec4(vAmbientLit.rgb + vSunLit.rgb * Visibility(vSunLit.w), vAmbientLit.a);
}
)";

// The light's matrix of the grid's tile (0, 0) with the model folded in (per instance); another
// tile of the grid is the same orthographic view moved by whole clip widths.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 7) in vec4 iLight0;
layout(location = 8) in vec4 iLight1;
layout(location = 9) in vec4 iLight2;
layout(location = 10) in vec4 iLight3;
uniform vec2 uTileShift;
void main() {
    gl_Position = mat4(iLight0, iLight1, iLight2, iLight3) * vec4(aPosition, 1.0);
    gl_Position.xy -= uTileShift;
}
)";

// No colour output is needed: the rasteriser writes depth by itself, and ShadowMap's framebuffer
// has no colour attachment.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Particles: camera-facing quads, one instance each (centre + size, colour).
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vec3 world = iCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iCentreSize.w;
    vColor = iColor;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float d = dot(vCorner, vCorner) * 4.0;
    if (d > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - d * d));
}
)";

// Scene labels: UI shapes and glyphs placed in the world, tinted, from ImGui's font atlas.
const char* const kSceneLabelVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// ImGui points the UVs of solid shapes at a white texel of the atlas, so one multiplication serves
// both shapes and glyphs.
const char* const kSceneLabelFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uAtlas, vUv);
}
)";

// Anti-aliasing by an edge filter over the drawn scene: a full-screen triangle from the vertex
// index, halfway into the depth range. Where the four diagonal neighbours differ enough in
// brightness, the pixel is blended with samples taken along the edge (across the gradient's
// normal), up to four pixels each way; the wider blend is kept unless it overshoots the
// neighbourhood's range. Flat areas stay as drawn.
//
// In two passes: the first copies every pixel and marks the edge pixels in the window's depth
// (near for an edge, far for a flat pixel), the second blends only where the depth test passes.
// A software renderer runs every branch of a shader for every pixel, but skips the shader where
// the early depth test fails for a whole group of pixels, so the four filtered reads along the
// edge are paid for near edges only.
const char* const kEdgeFilterVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

namespace {

// Whole texels for the neighbours (cheaper than filtered reads on a software renderer), held
// inside the texture at the window's edges.
const char* const kEdgeNeighbourhood = R"(
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float Neighbour(ivec2 at, ivec2 step, ivec2 last) { return Luma(texelFetch(uScene, clamp(at + step, ivec2(0), last), 0).rgb); }
void Neighbourhood(out vec3 centre, out float lnw, out float lne, out float lsw, out float lse, out float low, out float high) {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    centre = texelFetch(uScene, at, 0).rgb;
    float lc = Luma(centre);
    lnw = Neighbour(at, ivec2(-1, 1), last);
    lne = Neighbour(at, ivec2(1, 1), last);
    lsw = Neighbour(at, ivec2(-1, -1), last);
    lse = Neighbour(at, ivec2(1, -1), last);
    low = min(lc, min(min(lnw, lne), min(lsw, lse)));
    high = max(lc, max(max(lnw, lne), max(lsw, lse)));
}
bool Flat(float low, float high) { return high - low < max(0.04, high * 0.125); }
)";

// The two passes' sources, each its own declarations, then the shared neighbourhood, then its main.
const std::string kEdgeMaskSource = std::string(R"(#version 330 core
uniform sampler2D uScene;
out vec4 fragColor;
)") + kEdgeNeighbourhood + R"(
void main() {
    vec3 centre;
    float lnw, lne, lsw, lse, low, high;
    Neighbourhood(centre, lnw, lne, lsw, lse, low, high);
    fragColor = vec4(centre, 1.0);
    gl_FragDepth = Flat(low, high) ? 1.0 : 0.0;
}
)";

const std::string kEdgeFilterSource = std::string(R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
)") + kEdgeNeighbourhood + R"(
void main() {
    vec3 centre;
    float lnw, lne, lsw, lse, low, high;
    Neighbourhood(centre, lnw, lne, lsw, lse, low, high);
    if (Flat(low, high)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    // Along the edge: perpendicular to the brightness gradient of the diagonals.
    vec2 along = vec2((lsw + lse) - (lnw + lne), (lnw + lsw) - (lne + lse));
    float damp = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    along *= 1.0 / (min(abs(along.x), abs(along.y)) + damp);
    along = clamp(along, vec2(-4.0), vec2(4.0)) * uTexel;
    vec3 near = 0.5 * (texture(uScene, vUv - along * (1.0 / 6.0)).rgb + texture(uScene, vUv + along * (1.0 / 6.0)).rgb);
    vec3 wide = 0.5 * near + 0.25 * (texture(uScene, vUv - along * 0.5).rgb + texture(uScene, vUv + along * 0.5).rgb);
    float lw = Luma(wide);
    fragColor = vec4(lw < low || lw > high ? near : wide, 1.0);
}
)";

}  // namespace

const char* const kEdgeMaskFragment = kEdgeMaskSource.c_str();
const char* const kEdgeFilterFragment = kEdgeFilterSource.c_str();

}  // namespace wl::shaders
