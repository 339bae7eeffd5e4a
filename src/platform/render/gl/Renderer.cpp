#include "platform/render/gl/Renderer.h"

#include "platform/anim/ParticleEffect.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"
#include "platform/render/gl/SceneLabels.h"
#include "platform/render/gl/Shaders.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace wl {
namespace {}  // namespace

bool Renderer::Init() {
    const bool ok = meshProgram_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) &&
                    depthProgram_.Build("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment) &&
                    particles_.Init();
    if (ok) {
        meshProgram_.Use();
        glUniform1i(meshProgram_.Uniform("uShadowMap"), 1);
    }
    return ok;
}

void Renderer::FindCamera(int width, int height) {
    CameraView& c = camera_;
    c.width = width;
    c.height = height;
    if (Camera* camera = Camera::main()) {
        camera->SetScreenSize(width, height);
        const Transform& t = camera->transform();
        c.position = t.position();
        c.forward = t.forward();
        c.right = t.right();
        c.up = t.up();
        c.view = camera->viewMatrix();
        c.projection = camera->projectionMatrix();
        c.clearColor = camera->backgroundColor;
    } else {
        // A scene without a camera (an error in the scene, or a bare test scene): look down at
        // the origin from behind and above, so something is still visible.
        const glm::vec3 position(0, 14, -12);
        const glm::quat rotation = LookRotation(glm::normalize(-position));
        c.position = position;
        c.forward = rotation * glm::vec3(0, 0, 1);
        c.right = rotation * glm::vec3(1, 0, 0);
        c.up = rotation * glm::vec3(0, 1, 0);
        c.view = glm::inverse(glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation));
        c.projection = glm::perspectiveLH_NO(
            glm::radians(60.0f), static_cast<float>(width) / static_cast<float>(std::max(height, 1)), 0.3f, 1000.0f);
    }
    c.viewProjection = c.projection * c.view;
}

namespace {

/// The six planes of a view-projection's clip volume (OpenGL's -w..w depth), normals inward.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::mat4 m = glm::transpose(viewProjection);
        for (int i = 0; i < 3; ++i) {
            planes_[2 * i] = m[3] + m[i];
            planes_[2 * i + 1] = m[3] - m[i];
        }
        for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
    }
    /// False only when the sphere is wholly outside.
    bool Sees(glm::vec3 center, float radius) const {
        for (const glm::vec4& plane : planes_) {
            if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
        }
        return true;
    }

private:
    glm::vec4 planes_[6];
};

/// The light's view-projection of the grid's tile (x, y): the square of the map's size whose
/// texels are stored at the map's own.
glm::mat4 TileViewProjection(const glm::mat4& lightView, float distance, float depth, int x, int y) {
    const float left = -distance + 2.0f * distance * static_cast<float>(x);
    const float bottom = -distance + 2.0f * distance * static_cast<float>(y);
    return glm::ortho(left, left + 2.0f * distance, bottom, bottom + 2.0f * distance, 0.1f, depth) * lightView;
}

/// Adds `rect` to a short list of rectangles; past `cap` it joins the one it grows least, so
/// far-apart changes (the player's truck and a wreck across the view) are copied apart.
long Area(const TexelRect& r) {
    return r.empty() ? 0 : static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
}

void AddRect(std::vector<TexelRect>& rects, const TexelRect& rect, size_t cap = 8) {
    if (rect.empty()) return;
    if (rects.size() < cap) {
        rects.push_back(rect);
        return;
    }
    TexelRect* best = &rects.front();
    long growth = std::numeric_limits<long>::max();
    for (TexelRect& r : rects) {
        const long g = Area(r.Union(rect)) - Area(r);
        if (g < growth) {
            growth = g;
            best = &r;
        }
    }
    *best = best->Union(rect);
}

/// A span of `size` texels (or less) within [low, high) around its middle.
void CutTo(int size, int& low, int& high) {
    if (high - low <= size) return;
    low = (low + high) / 2 - size / 2;
    high = low + size;
}

}  // namespace

void Renderer::Gather(World& world, const Sun& sun, bool shadows) {
    for (auto& [key, batch] : batches_) {
        batch.instances.clear();
        batch.far.clear();
        batch.settled.clear();
        batch.moving.clear();
        batch.movingFar.clear();
        batch.added.clear();
        batch.entry = nullptr;
    }
    const Frustum seen(camera_.viewProjection);
    const float texel = 2.0f * sun.distance / static_cast<float>(kShadowMapSize);
    movingTexels_.clear();
    if (shadows) {
        casterCache_.BeginFrame(frame_);
    } else {
        casterCache_.Invalidate();  // nothing is kept while shadows are off
    }
    for (MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->enabled() || renderer->mesh.empty() || renderer->material.color.w <= 0.0f) continue;
        const glm::mat4 toWorld = renderer->transform().localToWorldMatrix();
        const uint64_t key = renderer->mesh.key();
        auto found = batches_.find(key);
        Batch& batch = found != batches_.end() ? found->second : batches_[key];
        if (!batch.entry) batch.entry = &meshes_.Get(renderer->mesh, frame_);
        // Culled by a sphere around the mesh, moved and scaled as the object is.
        const glm::vec3 center(toWorld * glm::vec4(batch.entry->boundsCenter, 1));
        const float scale = std::max({glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                                      glm::length(glm::vec3(toWorld[2]))});
        const float radius = batch.entry->boundsRadius * scale;
        const bool inView = seen.Sees(center, radius);
        const bool casts = shadows && renderer->castShadows && !renderer->material.unlit;
        if (!inView && !casts) continue;
        // Made only for what is drawn (most of a big lot's casters are outside the map's region).
        auto instance = [&] {
            return MeshInstance(toWorld, camera_.viewProjection, sun.viewProjection, renderer->material.color,
                              renderer->material.unlit);
        };
        const bool far = batch.entry->coarse.vao && DrawnFar(center, radius);
        std::vector<MeshInstance>& seenList = far ? batch.far : batch.instances;
        if (inView) seenList.push_back(instance());
        if (!casts) continue;
        // The texels it can write: its sphere across the light's view, a texel to spare.
        const glm::vec2 across(sun.lightView * glm::vec4(center, 1));
        const glm::vec2 low = (across - radius + sun.distance) / texel - 1.0f;
        const glm::vec2 high = (across + radius + sun.distance) / texel + 1.0f;
        const TexelRect texels{static_cast<int>(std::floor(low.x)), static_cast<int>(std::floor(low.y)),
                               static_cast<int>(std::ceil(high.x)), static_cast<int>(std::ceil(high.y))};
        const bool inRegion = texels.Overlaps(sun.region);
        const ShadowCasterCache::Pose pose = casterCache_.Report(renderer, key, toWorld, texels, inRegion);
        // The kept map holds its casters at full detail whatever the view (it outlives the view
        // it was drawn for); the frame map is drawn again every frame, so its far casters are coarse.
        if (pose.settled) {
            const MeshInstance& drawn = inView ? seenList.back() : instance();
            batch.settled.push_back({drawn, texels});
            if (!pose.kept) batch.added.push_back({drawn, texels});
        } else if (texels.Overlaps(sun.view)) {
            (far ? batch.movingFar : batch.moving).push_back({inView ? seenList.back() : instance(), texels});
            AddRect(movingTexels_, texels.Intersect(sun.view));
        }
    }
    if (shadows) casterCache_.EndFrame();
    for (auto it = batches_.begin(); it != batches_.end();) {
        const Batch& batch = it->second;
        const bool used = !batch.instances.empty() || !batch.far.empty() || !batch.settled.empty() ||
                          !batch.moving.empty() || !batch.movingFar.empty();
        it = used ? std::next(it) : batches_.erase(it);
    }
}

Renderer::ViewSlab Renderer::ViewShadowSlab(const glm::mat4& lightView, float distance) const {
    // What casts into the view, and what it casts on, stands at most this high (the machines are
    // about 7 m tall): only the slab of the view between the ground and that height takes shadows.
    constexpr float kCasterHeight = 8.0f;
    const glm::mat4 toWorld = glm::inverse(camera_.viewProjection);
    ViewSlab slab{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(-std::numeric_limits<float>::max()),
                  std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    auto add = [&](glm::vec3 point) {
        const glm::vec3 p(lightView * glm::vec4(point, 1));
        slab.low = glm::min(slab.low, glm::vec2(p));
        slab.high = glm::max(slab.high, glm::vec2(p));
        slab.nearDepth = std::min(slab.nearDepth, -p.z);
        slab.farDepth = std::max(slab.farDepth, -p.z);
    };
    for (int corner = 0; corner < 4; ++corner) {
        const float x = corner % 2 ? 1.0f : -1.0f;
        const float y = corner / 2 ? 1.0f : -1.0f;
        const glm::vec4 nearPoint = toWorld * glm::vec4(x, y, -1, 1);
        const glm::vec4 farPoint = toWorld * glm::vec4(x, y, 1, 1);
        const glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
        const glm::vec3 ray = glm::normalize(glm::vec3(farPoint) / farPoint.w - from);
        // Where the corner's ray meets the ground, or as far as the map reaches when it does not.
        const float reach = 4.0f * distance;
        const float along = ray.y < -1e-3f ? std::min(-from.y / ray.y, reach) : reach;
        const glm::vec3 ground = from + ray * along;
        add(ground);
        add(ground + glm::vec3(0, kCasterHeight, 0));
        // Where it enters the slab; from the camera itself only when that stands inside it.
        if (from.y <= kCasterHeight || ray.y > -1e-3f) {
            add(from);
        } else {
            add(from + ray * std::min((kCasterHeight - from.y) / ray.y, reach));
        }
    }
    const float margin = 2.0f;
    slab.low -= margin;
    slab.high += margin;
    return slab;
}

Renderer::Sun Renderer::FindSun(World& world) {
    Sun sun;
    Light* light = world.FindObjectOfType<Light>();
    if (light && light->enabled()) {
        sun.direction = glm::normalize(light->transform().forward());
        sun.color = light->color * light->intensity;
        sun.ambient = light->ambient;
        sun.shadowStrength = light->shadowStrength;
        sun.distance = light->shadowDistance;
    } else {
        const Light defaults;
        sun.direction = glm::normalize(Euler({50, -30, 0}) * glm::vec3(0, 0, 1));
        sun.color = defaults.color * defaults.intensity;
        sun.ambient = defaults.ambient;
        sun.shadowStrength = defaults.shadowStrength;
    }
    const glm::vec3 direction = sun.direction;
    const float distance = sun.distance;
    const float texel = 2.0f * distance / static_cast<float>(kShadowMapSize);
    // The light's view stays while the light is the same and the middle of the view's slab stays
    // within a quarter of the depth range of the middle, where it was put when placed.
    const float middleDepth = distance * kShadowDepthRange * 0.5f;
    ViewSlab slab{};
    bool keep = placement_.valid && placement_.direction == direction && placement_.distance == distance;
    if (keep) {
        slab = ViewShadowSlab(placement_.lightView, distance);
        keep = std::abs((slab.nearDepth + slab.farDepth) * 0.5f - middleDepth) <= middleDepth * 0.5f;
    }
    if (!keep) {
        // Placed looking at where the camera looks on the ground, moved across the light's view
        // so the world's origin is a texel corner: texels stay where they were in the world and
        // shadow edges do not crawl as the camera moves.
        glm::vec3 focus = camera_.position + camera_.forward * distance;
        if (camera_.forward.y < -0.05f) {
            const float t = -camera_.position.y / camera_.forward.y;
            focus = camera_.position + camera_.forward * std::min(t, distance * 2.0f);
        }
        const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::mat4 lightView = glm::lookAt(focus - direction * distance * 2.0f, focus, up);
        const glm::vec2 origin(lightView * glm::vec4(0, 0, 0, 1));
        const glm::vec2 shift = glm::round(origin / texel) * texel - origin;
        lightView = glm::translate(glm::mat4(1), glm::vec3(shift, 0)) * lightView;
        // Along the light, the middle of the view's slab goes to the middle of the depth range,
        // which leaves the view the most room to move before the light's view is placed again.
        slab = ViewShadowSlab(lightView, distance);
        const float along = (slab.nearDepth + slab.farDepth) * 0.5f - middleDepth;
        lightView = glm::translate(glm::mat4(1), glm::vec3(0, 0, along)) * lightView;
        slab.nearDepth -= along;
        slab.farDepth -= along;
        placement_ = {true, direction, distance, lightView, TexelRect{}};
        casterCache_.Invalidate();
    }
    auto toTexel = [distance, texel](float value, bool upward) {
        const float t = (value + distance) / texel;
        return static_cast<int>(upward ? std::ceil(t) : std::floor(t));
    };
    const TexelRect full{toTexel(slab.low.x, false), toTexel(slab.low.y, false), toTexel(slab.high.x, true),
                         toTexel(slab.high.y, true)};
    // The region keeps room around the view, so the camera can move a while before it moves (and
    // the kept map draws what it newly covers). A view wider than the map is cut by the region
    // (shadows beyond stay off); then the region follows once the view's middle has moved off the
    // region's middle by the room.
    const int room = static_cast<int>(std::lround(kShadowRoom / texel));
    auto holds = [&](int low, int high, int regionLow, int regionHigh) {
        if (high - low <= kShadowMapSize) return regionLow <= low && high <= regionHigh;
        return std::abs((low + high) / 2 - (regionLow + regionHigh) / 2) <= room;
    };
    const TexelRect& kept = placement_.region;
    if (kept.empty() || !holds(full.x0, full.x1, kept.x0, kept.x1) || !holds(full.y0, full.y1, kept.y0, kept.y1)) {
        TexelRect region{full.x0 - room, full.y0 - room, full.x1 + room, full.y1 + room};
        CutTo(kShadowMapSize, region.x0, region.x1);
        CutTo(kShadowMapSize, region.y0, region.y1);
        placement_.region = region;
    }
    const TexelRect view = full.Intersect(placement_.region);
    sun.lightView = placement_.lightView;
    sun.viewProjection = TileViewProjection(sun.lightView, distance, distance * kShadowDepthRange, 0, 0);
    sun.view = view;
    sun.region = placement_.region;
    sun.shadowRect = glm::vec4(view.x0, view.y0, view.x1, view.y1) / static_cast<float>(kShadowMapSize);
    return sun;
}

bool Renderer::DrawnFar(glm::vec3 center, float radius) const {
    // Clip w is the distance along the view (1 for an orthographic camera), and a metre there is
    // projection[1][1] / w of half the window's height.
    const glm::mat4& m = camera_.viewProjection;
    const float w = m[0][3] * center.x + m[1][3] * center.y + m[2][3] * center.z + m[3][3];
    const float nearest = camera_.projection[3][3] == 0.0f ? w - radius : w;
    if (nearest <= 0.0f) return false;
    const float pixelsPerMetre = camera_.projection[1][1] * 0.5f * static_cast<float>(camera_.height) / nearest;
    return pixelsPerMetre < kCoarsePixelsPerMetre;
}

int Renderer::DrawCasters(std::vector<Caster> Batch::*list, const TexelRect& rect,
                          const std::vector<TexelRect>* meeting, bool coarse) {
    int drawn = 0;
    const TexelRect::Pieces pieces = rect.Wrapped(kShadowMapSize);
    for (int i = 0; i < pieces.count; ++i) {
        const TexelRect::Piece& piece = pieces.pieces[i];
        const TexelRect stored = piece.Stored(kShadowMapSize);
        glScissor(stored.x0, stored.y0, stored.x1 - stored.x0, stored.y1 - stored.y0);
        // The instances carry tile (0, 0)'s projection; the tiles are whole clip widths apart.
        glUniform2f(depthProgram_.Uniform("uTileShift"), 2.0f * static_cast<float>(piece.tileX),
                    2.0f * static_cast<float>(piece.tileY));
        for (auto& [key, batch] : batches_) {
            batch.drawn.clear();
            for (const Caster& caster : batch.*list) {
                if (!caster.texels.Overlaps(piece.grid)) continue;
                if (meeting && std::none_of(meeting->begin(), meeting->end(),
                                            [&](const TexelRect& r) { return caster.texels.Overlaps(r); })) {
                    continue;
                }
                batch.drawn.push_back(caster.instance);
            }
            if (batch.drawn.empty()) continue;
            meshes_.UploadInstances(*batch.entry, batch.drawn);
            const GlMeshCache::Geometry& geometry = batch.entry->Detail(coarse);
            glBindVertexArray(geometry.vao);
            glDrawElementsInstanced(GL_TRIANGLES, geometry.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(batch.drawn.size()));
            ++stats_.drawCalls;
            drawn += static_cast<int>(batch.drawn.size());
        }
    }
    return drawn;
}

void Renderer::ClearMap(const TexelRect& rect) {
    const TexelRect::Pieces pieces = rect.Wrapped(kShadowMapSize);
    for (int i = 0; i < pieces.count; ++i) {
        const TexelRect stored = pieces.pieces[i].Stored(kShadowMapSize);
        glScissor(stored.x0, stored.y0, stored.x1 - stored.x0, stored.y1 - stored.y0);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

void Renderer::CopyMap(const ShadowMap& from, const ShadowMap& to, const TexelRect& rect) {
    glDisable(GL_SCISSOR_TEST);  // a blit is cut by the scissor too
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer());
    const TexelRect::Pieces pieces = rect.Wrapped(kShadowMapSize);
    for (int i = 0; i < pieces.count; ++i) {
        const TexelRect r = pieces.pieces[i].Stored(kShadowMapSize);
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer());
    glEnable(GL_SCISSOR_TEST);
}

void Renderer::DrawShadowPass(const Sun& sun) {
    shadowTexture_ = 0;
    bool anyMoving = false;
    for (auto& [key, batch] : batches_) {
        anyMoving = anyMoving || !batch.moving.empty() || !batch.movingFar.empty();
        stats_.movingCasters += static_cast<int>(batch.moving.size() + batch.movingFar.size());
    }
    if (!keptMap_.Bind(kShadowMapSize)) {
        casterCache_.Invalidate();
        return;
    }
    depthProgram_.Use();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    // Only the faces turned away from the sun go into the map: half the fill, and a lit face
    // never compares against itself (no acne). The light's view is right-handed, so outward faces
    // wind counter-clockwise there. A plane seen from above still casts: its one face is culled
    // only when the sun is below it.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_FRONT);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glEnable(GL_SCISSOR_TEST);
    const TexelRect& region = sun.region;
    // What of the kept map changes this frame is also where the frame map may differ from it.
    std::vector<TexelRect>& redrawn = redrawnRects_;
    redrawn.clear();
    if (casterCache_.NeedsFullDraw()) {
        redrawn.push_back(region);
        stats_.shadowMapRedrawn = true;
    } else {
        // What the region newly covers (its texels in the map stood for others), and where a
        // kept caster is no longer.
        const TexelRect::Parts covered = region.Minus(keptRegion_);
        for (int i = 0; i < covered.count; ++i) redrawn.push_back(covered.rects[i]);
        for (const TexelRect& damaged : casterCache_.damage()) {
            if (damaged.Overlaps(region)) redrawn.push_back(damaged.Intersect(region));
        }
    }
    // Cleared, then drawn from the settled casters that meet them, each mesh once for all of
    // them: over their bounds, which redraws some kept casters where they already are (the same
    // depths, so nothing changes) but takes one draw per mesh, not one per rectangle.
    TexelRect bounds{};
    for (const TexelRect& r : redrawn) {
        ClearMap(r);
        AddRect(frameMapDirty_, r);
        bounds = bounds.Union(r);
        ++stats_.shadowRectsDrawn;
    }
    // Whether the kept map holds any caster inside the region: a whole drawing starts it empty.
    if (stats_.shadowMapRedrawn) keptMapEmpty_ = true;
    if (!bounds.empty() && DrawCasters(&Batch::settled, bounds, &redrawn) > 0) keptMapEmpty_ = false;
    if (!stats_.shadowMapRedrawn) {
        // Casters settled since are drawn over what the map held already.
        const TexelRect held = region.Intersect(keptRegion_);
        if (DrawCasters(&Batch::added, held, nullptr) > 0) keptMapEmpty_ = false;
        for (auto& [key, batch] : batches_) {
            for (const Caster& caster : batch.added) AddRect(frameMapDirty_, caster.texels.Intersect(held));
        }
    }
    casterCache_.Drawn();
    keptRegion_ = region;
    shadowTexture_ = keptMap_.texture();
    // The frame map is the kept map with this frame's moving casters drawn over it. Only where
    // the kept map changed and where the last frame's moving casters were is copied back from the
    // kept map, then the moving casters are drawn where they are now.
    if (anyMoving && frameMap_.Bind(kShadowMapSize)) {
        // The rectangles, merged to a few, overlap; where they add up to more than their bounds
        // the bounds are copied once instead. Copied one by one, the overlaps were copied again
        // and again: at a level's start, while every caster still moves, three times the whole
        // map each frame, the slowest frames of the level.
        std::vector<TexelRect>& copies = copiedRects_;
        copies.clear();
        TexelRect copyBounds{};
        long area = 0;
        for (const TexelRect& dirty : frameMapDirty_) {
            const TexelRect inRegion = dirty.Intersect(region);
            if (inRegion.empty()) continue;
            copies.push_back(inRegion);
            copyBounds = copyBounds.Union(inRegion);
            area += Area(inRegion);
        }
        if (area > Area(copyBounds)) copies.assign(1, copyBounds);
        // While the kept map holds nothing (a level's first frames, before any caster has been
        // still long enough to settle, every caster in view moves), what would be copied back is
        // cleared depth: a clear writes it without reading the kept map.
        for (const TexelRect& r : copies) {
            if (keptMapEmpty_) {
                ClearMap(r);
            } else {
                CopyMap(keptMap_, frameMap_, r);
            }
        }
        DrawCasters(&Batch::moving, sun.view, nullptr);
        DrawCasters(&Batch::movingFar, sun.view, nullptr, true);
        frameMapDirty_ = movingTexels_;
        shadowTexture_ = frameMap_.texture();
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

void Renderer::Render(World& world, int width, int height) {
    ++frame_;
    stats_ = {};
    FindCamera(width, height);
    const Sun sun = FindSun(world);
    const QualitySettings& quality = world.quality();
    const bool shadows = quality.shadows && depthProgram_.ok();
    Gather(world, sun, shadows);

    if (shadows) DrawShadowPass(sun);

    target_.Begin(width, height, quality.antiAliasing);
    glClearColor(camera_.clearColor.x, camera_.clearColor.y, camera_.clearColor.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Outward faces wind counter-clockwise in plain vector maths, which the camera's left-handed
    // projection shows clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    const bool shaded = shadows && shadowTexture_ != 0;
    meshProgram_.Use();
    glUniform4fv(meshProgram_.Uniform("uShadowRect"), 1, &sun.shadowRect[0]);
    glUniform3fv(meshProgram_.Uniform("uLightDirection"), 1, &sun.direction[0]);
    glUniform3fv(meshProgram_.Uniform("uLightColor"), 1, &sun.color[0]);
    glUniform3fv(meshProgram_.Uniform("uAmbient"), 1, &sun.ambient[0]);
    glUniform1f(meshProgram_.Uniform("uShadowStrength"), sun.shadowStrength);
    glUniform1f(meshProgram_.Uniform("uShadowBiasScale"), kShadowBiasDepthRange / kShadowDepthRange);
    glUniform1i(meshProgram_.Uniform("uShadows"), shaded ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shaded ? shadowTexture_ : 0);
    glActiveTexture(GL_TEXTURE0);
    for (auto& [key, batch] : batches_) {
        for (const bool coarse : {false, true}) {
            const std::vector<MeshInstance>& seen = coarse ? batch.far : batch.instances;
            if (seen.empty()) continue;  // a caster out of sight
            meshes_.UploadInstances(*batch.entry, seen);
            const GlMeshCache::Geometry& geometry = batch.entry->Detail(coarse);
            glBindVertexArray(geometry.vao);
            glDrawElementsInstanced(GL_TRIANGLES, geometry.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(seen.size()));
            ++stats_.drawCalls;
            stats_.instances += static_cast<int>(seen.size());
            if (coarse) stats_.coarseInstances += static_cast<int>(seen.size());
        }
    }
    glBindVertexArray(0);
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);

    if (sceneLabels_) sceneLabels_->Draw(world, camera_);

    particleQuads_.clear();
    GatherParticles(world);
    particles_.Draw(particleQuads_, camera_);

    target_.End();
    stats_.meshes = static_cast<int>(batches_.size());
    stats_.samples = target_.samples();
    stats_.filtered = target_.filtered();
    stats_.shadows = shaded;
    if (frame_ % 600 == 0) meshes_.Collect(frame_);
}

void Renderer::GatherParticles(World& world) {
    for (ParticleEffect* effect : world.FindObjectsOfType<ParticleEffect>()) {
        for (const Particle& p : effect->particles()) {
            if (p.color.w > 0.0f && p.size > 0.0f) particleQuads_.push_back({p.position, p.size, p.color});
        }
    }
}

}  // namespace wl
