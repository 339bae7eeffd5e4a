#pragma once
// Renderer: draws a world's scene with OpenGL 3.3. Per frame: gather the active MeshRenderers,
// group them by mesh, bring the sun's shadow map up to date (when shadows are on), then draw the
// scene into the scene target (anti-aliased when asked) and onto the window. The UI is drawn
// afterwards by UiRenderer on top.
//
// The shadow map keeps the casters that stand still (nearly all of a lot of parked wrecks) from
// frame to frame, mended only where a kept caster moved and drawn only where the camera's region
// newly reaches; those that move are drawn each frame, over a copy of it that is mended where
// they were the frame before.

#include "platform/render/ShadowCasterCache.h"
#include "platform/render/TexelRect.h"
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
    int coarseInstances = 0;  // of them, drawn with the coarse mesh (a few pixels large)
    int meshes = 0;
    int samples = 0;        // of multisampled anti-aliasing
    bool filtered = false;  // anti-aliased by the edge filter instead
    bool shadows = false;
    bool shadowMapRedrawn = false;  // the kept map of still casters was drawn whole this frame
    int shadowRectsDrawn = 0;       // rectangles of it drawn anew (mended or newly covered)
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
    /// An instance with the shadow-map texels it can cover.
    struct Caster {
        MeshInstance instance;
        TexelRect texels;
    };
    struct Batch {
        GlMeshCache::Entry* entry = nullptr;
        std::vector<MeshInstance> instances;  // seen by the camera
        std::vector<MeshInstance> far;        // seen by the camera a few pixels large: drawn coarse
        std::vector<Caster> settled;        // still casters of the kept map's region (all of them)
        std::vector<Caster> moving;         // casters into the view's part of the map not kept in it
        std::vector<Caster> movingFar;      // of them, those a few pixels large in the view: drawn coarse
        std::vector<Caster> added;          // settled casters taken into the kept map this frame
        std::vector<MeshInstance> drawn;      // scratch: the casters of one piece of the map
    };

    /// The light of this frame and where its shadow map stands. The map holds the light's texel
    /// grid (fixed in the world: the world's origin is a texel corner) wrapped around its size;
    /// the region it keeps follows the camera, so only the texels the region newly covers are
    /// drawn as the camera moves.
    struct Sun {
        glm::vec3 direction{0, -1, 0};
        glm::vec3 color{1};
        glm::vec3 ambient{0.4f};
        float shadowStrength = 0;
        float distance = 30.0f;  // half the map's width in metres
        glm::mat4 lightView{1};
        glm::mat4 viewProjection{1};  // the grid's tile (0, 0), as the shading samples it
        /// The part of the grid the camera's view needs: casters that move are culled to it;
        /// the shading reads the map only inside it (as uv of tile (0, 0): low x, y, high x, y).
        TexelRect view{};
        glm::vec4 shadowRect{0, 0, 1, 1};
        TexelRect region{};  // the part the kept map of still casters covers
    };

    /// The light's view the grid is placed in, and the region the kept map covers; the view is
    /// kept while the light stays the same and the camera's slab of the scene stays inside its
    /// depth range.
    struct ShadowPlacement {
        bool valid = false;
        glm::vec3 direction{0};
        float distance = 0;
        glm::mat4 lightView{1};
        TexelRect region{};
    };
    /// The part of the light's view the camera's view needs shadows in (x, y, with a margin) and
    /// the light-view depths it spans.
    struct ViewSlab {
        glm::vec2 low{0}, high{0};
        float nearDepth = 0, farDepth = 0;
    };

    void FindCamera(int width, int height);
    Sun FindSun(World& world);
    ViewSlab ViewShadowSlab(const glm::mat4& lightView, float distance) const;
    static constexpr int kShadowMapSize = 2048;
    /// The map's depths span this many times the shadow distance along the light: deep enough
    /// for the view to travel a long way before the light's view (and the whole map) is placed
    /// again. The shading's depth bias was tuned for kShadowBiasDepthRange and is scaled to keep
    /// its size in metres.
    static constexpr float kShadowDepthRange = 8.0f;
    static constexpr float kShadowBiasDepthRange = 4.0f;
    /// Metres the view's part of the map may move before the region follows it.
    static constexpr float kShadowRoom = 8.0f;
    /// Batches the mesh renderers seen by the camera, and (with shadows) the casters the light's
    /// map needs, telling the still from the moving.
    void Gather(World& world, const Sun& sun, bool shadows);
    /// Leaves in `shadowTexture_` the map to shade with: the kept map of still casters (drawn or
    /// mended where it has to be), or a copy of it with the moving casters over.
    void DrawShadowPass(const Sun& sun);
    /// Draws the casters of `list` that meet `rect` (of the grid), and any of `meeting` when
    /// given, into the bound map, cut to `rect`, coarse when asked; the instances drawn.
    int DrawCasters(std::vector<Caster> Batch::*list, const TexelRect& rect, const std::vector<TexelRect>* meeting,
                    bool coarse = false);
    /// Where a metre at the nearest of a sphere is drawn fewer pixels large than this, the coarse
    /// mesh is drawn: a 1 000-car lot seen whole from above, a car 12 to 20 pixels long (3 to 5
    /// pixels a metre). A level's opening view, where a car is 20 to 40 pixels long (5 to 9 a
    /// metre), and its playing view (15 or more) stay at full detail.
    static constexpr float kCoarsePixelsPerMetre = 5.0f;
    bool DrawnFar(glm::vec3 center, float radius) const;
    void ClearMap(const TexelRect& rect);
    void CopyMap(const ShadowMap& from, const ShadowMap& to, const TexelRect& rect);
    void GatherParticles(World& world);

    GlProgram meshProgram_;
    GlProgram depthProgram_;
    GlMeshCache meshes_;
    ShadowMap keptMap_;   // the still casters of the region, drawn again only when it changes
    ShadowMap frameMap_;  // this frame's copy of the kept map with the moving casters over it
    GLuint shadowTexture_ = 0;
    std::vector<TexelRect> movingTexels_;   // what this frame's moving casters can write
    std::vector<TexelRect> frameMapDirty_;  // where the frame map may differ from the kept map
    std::vector<TexelRect> copiedRects_;    // of it copied back this frame
    std::vector<TexelRect> redrawnRects_;   // scratch: what of the kept map is drawn anew
    TexelRect keptRegion_{};     // the region the kept map holds
    bool keptMapEmpty_ = true;   // no caster drawn into the kept map since it was last drawn whole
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
