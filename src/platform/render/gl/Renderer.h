#pragma once
// Renderer: draws a world's scene with OpenGL 3.3. Per frame: gather the active MeshRenderers,
// group them by mesh, bring the sun's shadow map up to date (when shadows are on), then draw the
// scene into the scene target (anti-aliased when asked) and onto the window. The UI is drawn
// afterwards by UiRenderer on top.
//
// The shadow map keeps the casters that stand still (nearly all of a lot of parked wrecks) from
// frame to frame; only those that move are drawn each frame, over a copy of it that is mended
// where they were the frame before.

#include "platform/render/ShadowCasterCache.h"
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
    bool shadowMapRedrawn = false;  // the kept map of still casters was drawn this frame
    int movingCasters = 0;          // drawn over a copy of the kept map this frame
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
        std::vector<GlInstance> instances;  // seen by the camera
        std::vector<GlInstance> settled;    // still casters in the kept shadow map's region
        std::vector<GlInstance> moving;     // casters into the view's part of the map not kept in it
    };

    /// A rectangle of the light's square in light-view x, y, on whole texels.
    struct ShadowBox {
        float left, right, bottom, top;
        bool Contains(const ShadowBox& other) const {
            return other.left >= left && other.right <= right && other.bottom >= bottom && other.top <= top;
        }
    };

    /// The light of this frame, with the matrices of its shadow map: a square around where the
    /// camera looked when the map was placed, snapped to whole texels so shadow edges do not crawl.
    struct Sun {
        glm::vec3 direction{0, -1, 0};
        glm::vec3 color{1};
        glm::vec3 ambient{0.4f};
        float shadowStrength = 0;
        float distance = 30.0f;
        glm::mat4 viewProjection{1};  // the whole map's square, as the shading samples it
        /// The part of the map the camera's view needs: casters that move are culled to it and
        /// drawn with it; the shading reads the map only inside it (uv rectangle).
        glm::mat4 casterViewProjection{1};
        glm::ivec4 casterViewport{0, 0, 2048, 2048};
        glm::vec4 shadowRect{0, 0, 1, 1};
        /// The part the kept map of still casters covers: the view's part with room around it,
        /// so the camera can move a while before the map has to be placed and drawn again.
        glm::mat4 regionViewProjection{1};
        glm::ivec4 regionViewport{0, 0, 2048, 2048};
    };

    /// Where the shadow map's square stands and which part of it the kept map covers; kept while
    /// the view's part stays inside that region and the light does not change.
    struct ShadowPlacement {
        bool valid = false;
        glm::vec3 direction{0};
        float distance = 0;
        glm::mat4 lightView{1};
        ShadowBox region{};
    };

    void FindCamera(int width, int height);
    Sun FindSun(World& world);
    /// The part of the light's view (x, y) the camera's view needs shadows in: where it sees the
    /// ground and what stands on it, with a margin, not yet snapped or cut to the map's square.
    ShadowBox ViewShadowBox(const glm::mat4& lightView, float distance) const;
    static constexpr int kShadowMapSize = 2048;
    /// Metres the view's part of the map may move before the kept map is placed and drawn again.
    static constexpr float kShadowRoom = 8.0f;
    /// Batches the mesh renderers seen by the camera, and (with shadows) the casters the light's
    /// map needs, telling the still from the moving.
    void Gather(World& world, const Sun& sun, bool shadows);
    /// Leaves in `shadowTexture_` the map to shade with: the kept map of still casters (drawn
    /// again when it has to be), or a copy of it with the moving casters over.
    void DrawShadowPass(const Sun& sun);
    void DrawCasters(std::vector<GlInstance> Batch::*list, const glm::mat4& viewProjection, const glm::ivec4& viewport);
    void GatherParticles(World& world);

    GlProgram meshProgram_;
    GlProgram depthProgram_;
    GlMeshCache meshes_;
    ShadowMap keptMap_;   // the still casters of the region, drawn again only when it changes
    ShadowMap frameMap_;  // this frame's copy of the kept map with the moving casters over it
    GLuint shadowTexture_ = 0;
    glm::ivec4 movingTexels_{0};   // what this frame's moving casters can write (low x, y, high x, y)
    glm::ivec4 frameMapDirty_{0};  // where the frame map differs from the kept map
    ShadowCasterCache casterCache_;
    ShadowPlacement placement_;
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
