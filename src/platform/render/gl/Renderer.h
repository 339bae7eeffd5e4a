#pragma once
// Renderer: draws a world's scene with OpenGL 3.3. Per frame: gather the active MeshRenderers,
// group them by mesh, draw the sun's shadow map (when shadows are on), then the scene into the
// scene target (anti-aliased when asked) and onto the window. The UI is
// drawn afterwards by UiRenderer on top.

#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/ParticleRenderer.h"
#include "platform/render/gl/SceneTarget.h"
#include "platform/render/gl/ShadowMap.h"

#include <glm/glm.hpp>

#include <unordered_map>
#include <vector>

namespace wl {

class SceneLabels;
class World;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int meshes = 0;
    int samples = 0;        // of multisampled anti-aliasing
    bool filtered = false;  // anti-aliased by the edge filter instead
    bool shadows = false;
};

class Renderer {
public:
    /// Compiles the shaders; false (logged) if the GL driver cannot run them.
    bool Init();
    /// Draws the scene from Camera::main() (which is told the window size); the window
    /// framebuffer is bound afterwards.
    void Render(World& world, int width, int height);

    /// Labels painted into the scene (Canvas::inScene), drawn after the opaque meshes; may be null.
    void SetSceneLabels(SceneLabels* labels) { sceneLabels_ = labels; }

    const CameraView& camera() const { return camera_; }
    const RenderStats& stats() const { return stats_; }

private:
    struct Batch {
        GlMeshCache::Entry* entry = nullptr;
        std::vector<GlInstance> instances;
        std::vector<GlInstance> casters;  // those that cast shadows into the light's view
        bool castersAreInstances = true;  // the same list: the shadow pass's upload serves both
    };

    /// The light of this frame, with the matrix of its shadow map (a square around where the
    /// camera looks, snapped to whole texels so shadow edges do not crawl).
    struct Sun {
        glm::vec3 direction{0, -1, 0};
        glm::vec3 color{1};
        glm::vec3 ambient{0.4f};
        float shadowStrength = 0;
        glm::mat4 viewProjection{1};  // the whole map's square, as the shading samples it
        /// The part of the map the camera's view needs: its projection (casters are culled to
        /// it and drawn with it) and its rectangle of texels in the map.
        glm::mat4 casterViewProjection{1};
        glm::ivec4 casterViewport{0, 0, 2048, 2048};
    };

    void FindCamera(int width, int height);
    Sun FindSun(World& world) const;
    /// The part of the light's square (light-view x, y) the camera's view needs shadows in.
    struct ShadowBox {
        float left, right, bottom, top;
    };
    ShadowBox FitShadowBox(const glm::mat4& lightView, float distance, float texel) const;
    static constexpr int kShadowMapSize = 2048;
    /// Batches the mesh renderers seen by the camera, and the shadow casters seen by the light.
    void Gather(World& world, const glm::mat4& lightViewProjection);
    void DrawShadowPass(const Sun& sun);
    void GatherParticles(World& world);

    GlProgram meshProgram_;
    GlProgram depthProgram_;
    GlMeshCache meshes_;
    ShadowMap shadowMap_;
    SceneTarget target_;
    ParticleRenderer particles_;
    CameraView camera_;
    RenderStats stats_;
    std::unordered_map<uint64_t, Batch> batches_;
    std::vector<ParticleQuad> particleQuads_;
    long frame_ = 0;
    SceneLabels* sceneLabels_ = nullptr;
};

}  // namespace wl
