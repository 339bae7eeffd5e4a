#pragma once
// The renderer's GLSL sources (GL 3.3 core, kept to the GLES 3.0 subset so a port only swaps
// the version line).

namespace wl::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kSceneLabelVertex;
extern const char* const kSceneLabelFragment;
extern const char* const kEdgeFilterVertex;
extern const char* const kEdgeMaskFragment;
extern const char* const kEdgeFilterFragment;

}  // namespace wl::shaders
