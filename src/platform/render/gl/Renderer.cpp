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

/// Texel rectangles as low x, y and high x, y (exclusive); empty when high <= low.
constexpr glm::ivec4 kNoTexels{0, 0, 0, 0};

glm::ivec4 Union(const glm::ivec4& a, const glm::ivec4& b) {
    if (a.z <= a.x) return b;
    if (b.z <= b.x) return a;
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

glm::ivec4 Clip(const glm::ivec4& a, const glm::ivec4& bounds) {
    const glm::ivec4 clipped(std::max(a.x, bounds.x), std::max(a.y, bounds.y), std::min(a.z, bounds.z),
                             std::min(a.w, bounds.w));
    return clipped.z > clipped.x && clipped.w > clipped.y ? clipped : kNoTexels;
}

}  // namespace

void Renderer::Gather(World& world, const Sun& sun, bool shadows) {
    for (auto& [key, batch] : batches_) {
        batch.instances.clear();
        batch.settled.clear();
        batch.moving.clear();
        batch.entry = nullptr;
    }
    const Frustum seen(camera_.viewProjection);
    const Frustum region(sun.regionViewProjection);
    const Frustum needed(sun.casterViewProjection);
    const float mapSize = static_cast<float>(kShadowMapSize);
    const float texelsPerMetre = mapSize / (2.0f * sun.distance);
    glm::ivec4 movingTexels = kNoTexels;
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
        const GlInstance instance{toWorld, renderer->material.color,
                                  glm::vec4(renderer->material.unlit ? 1.0f : 0.0f, 0, 0, 0)};
        if (seen.Sees(center, radius)) batch.instances.push_back(instance);
        if (!shadows || !renderer->castShadows || renderer->material.unlit) continue;
        // The view's part lies inside the region, so only what meets the region can be needed.
        const bool inRegion = region.Sees(center, radius);
        const ShadowCasterCache::Pose pose = casterCache_.Report(renderer, key, toWorld, inRegion);
        if (pose.settled) batch.settled.push_back(instance);
        if (!pose.kept && inRegion && needed.Sees(center, radius)) {
            batch.moving.push_back(instance);
            // The texels it can write: its sphere across the light's view, a texel to spare.
            const glm::vec2 middle = (glm::vec2(sun.viewProjection * glm::vec4(center, 1)) * 0.5f + 0.5f) * mapSize;
            const float reach = radius * texelsPerMetre + 1.0f;
            movingTexels = Union(movingTexels, glm::ivec4(glm::floor(middle - reach), glm::ceil(middle + reach)));
        }
    }
    movingTexels_ = Clip(movingTexels, glm::ivec4(0, 0, kShadowMapSize, kShadowMapSize));
    for (auto it = batches_.begin(); it != batches_.end();) {
        const Batch& batch = it->second;
        const bool used = !batch.instances.empty() || !batch.settled.empty() || !batch.moving.empty();
        it = used ? std::next(it) : batches_.erase(it);
    }
}

Renderer::ShadowBox Renderer::ViewShadowBox(const glm::mat4& lightView, float distance) const {
    // What casts into the view, and what it casts on, stands at most this high (the machines are
    // about 7 m tall): only the slab of the view between the ground and that height takes shadows.
    constexpr float kCasterHeight = 8.0f;
    const glm::mat4 toWorld = glm::inverse(camera_.viewProjection);
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(-std::numeric_limits<float>::max());
    auto add = [&](glm::vec3 point) {
        const glm::vec2 p(lightView * glm::vec4(point, 1));
        low = glm::min(low, p);
        high = glm::max(high, p);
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
    return {low.x - margin, high.x + margin, low.y - margin, high.y + margin};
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
    auto snap = [texel, distance](float value, bool upward) {
        const float snapped = (upward ? std::ceil(value / texel) : std::floor(value / texel)) * texel;
        return std::clamp(snapped, -distance, distance);
    };
    auto cut = [&](const ShadowBox& b) {
        ShadowBox box{snap(b.left, false), snap(b.right, true), snap(b.bottom, false), snap(b.top, true)};
        if (!(box.left < box.right) || !(box.bottom < box.top)) box = {-distance, distance, -distance, distance};
        return box;
    };
    // The square (2 x distance across) stays where it was placed, and the kept map of still
    // casters with it, while the view's part stays inside the region the kept map covers (the
    // part as it was then, with room around it) and the light is the same.
    ShadowBox box{};
    bool keep = placement_.valid && placement_.direction == direction && placement_.distance == distance;
    if (keep) {
        const ShadowBox view = ViewShadowBox(placement_.lightView, distance);
        box = cut(view);
        // A view wider than the square is cut by it; then the square follows once the view's
        // middle has moved off its middle by the room.
        const float driftX = std::abs(view.left + view.right) * 0.5f;
        const float driftY = std::abs(view.bottom + view.top) * 0.5f;
        keep = placement_.region.Contains(box) && std::max(driftX, driftY) <= kShadowRoom;
    }
    if (!keep) {
        // Placed anew: looking at where the camera looks on the ground, then moved across the
        // light's view to the middle of what the view needs, on whole texels, so the texels stay
        // where they were in the world and shadow edges do not crawl as the camera moves.
        glm::vec3 focus = camera_.position + camera_.forward * distance;
        if (camera_.forward.y < -0.05f) {
            const float t = -camera_.position.y / camera_.forward.y;
            focus = camera_.position + camera_.forward * std::min(t, distance * 2.0f);
        }
        const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::mat4 lightView = glm::lookAt(focus - direction * distance * 2.0f, focus, up);
        const ShadowBox view = ViewShadowBox(lightView, distance);
        const glm::vec2 origin(lightView * glm::vec4(0, 0, 0, 1));
        const glm::vec2 middle((view.left + view.right) * 0.5f, (view.bottom + view.top) * 0.5f);
        const glm::vec2 shift = glm::round((origin - middle) / texel) * texel - origin;
        lightView = glm::translate(glm::mat4(1), glm::vec3(shift, 0)) * lightView;
        box = cut({view.left + shift.x, view.right + shift.x, view.bottom + shift.y, view.top + shift.y});
        // Room for the camera to move before the kept map is drawn again: a redraw costs about
        // what drawing every caster each frame did.
        auto grow = [&](float value, float by) { return snap(value + by, by > 0); };
        placement_ = {true, direction, distance, lightView,
                      ShadowBox{grow(box.left, -kShadowRoom), grow(box.right, kShadowRoom),
                                grow(box.bottom, -kShadowRoom), grow(box.top, kShadowRoom)}};
        casterCache_.Invalidate();
    }
    const glm::mat4& lightView = placement_.lightView;
    const float depth = distance * 4.0f;
    auto toTexel = [distance, texel](float value) { return static_cast<int>(std::lround((value + distance) / texel)); };
    auto viewport = [&](const ShadowBox& b) {
        return glm::ivec4(toTexel(b.left), toTexel(b.bottom), toTexel(b.right) - toTexel(b.left),
                          toTexel(b.top) - toTexel(b.bottom));
    };
    // Parts cut on whole texels of the square, so a texel of a part is a texel of the whole map.
    sun.casterViewProjection = glm::ortho(box.left, box.right, box.bottom, box.top, 0.1f, depth) * lightView;
    sun.casterViewport = viewport(box);
    const ShadowBox& region = placement_.region;
    sun.regionViewProjection =
        glm::ortho(region.left, region.right, region.bottom, region.top, 0.1f, depth) * lightView;
    sun.regionViewport = viewport(region);
    const glm::vec4 rect(sun.casterViewport.x, sun.casterViewport.y, sun.casterViewport.x + sun.casterViewport.z,
                         sun.casterViewport.y + sun.casterViewport.w);
    sun.shadowRect = rect / static_cast<float>(kShadowMapSize);
    sun.viewProjection = glm::ortho(-distance, distance, -distance, distance, 0.1f, depth) * lightView;
    return sun;
}

void Renderer::DrawCasters(std::vector<GlInstance> Batch::*list, const glm::mat4& viewProjection,
                           const glm::ivec4& viewport) {
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glUniformMatrix4fv(depthProgram_.Uniform("uLightViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    for (auto& [key, batch] : batches_) {
        const std::vector<GlInstance>& casters = batch.*list;
        if (casters.empty()) continue;
        meshes_.UploadInstances(*batch.entry, casters);
        glBindVertexArray(batch.entry->vao);
        glDrawElementsInstanced(GL_TRIANGLES, batch.entry->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(casters.size()));
        ++stats_.drawCalls;
    }
}

void Renderer::DrawShadowPass(const Sun& sun) {
    shadowTexture_ = 0;
    constexpr glm::ivec4 kWholeMap{0, 0, kShadowMapSize, kShadowMapSize};
    const bool redraw = casterCache_.NeedsRedraw();
    bool anyMoving = false;
    for (auto& [key, batch] : batches_) {
        anyMoving = anyMoving || !batch.moving.empty();
        stats_.movingCasters += static_cast<int>(batch.moving.size());
    }
    if (!keptMap_.Bind(kShadowMapSize)) return;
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
    if (redraw) {
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(&Batch::settled, sun.regionViewProjection, sun.regionViewport);
        casterCache_.Redrawn();
        stats_.shadowMapRedrawn = true;
    }
    shadowTexture_ = keptMap_.texture();
    if (redraw) frameMapDirty_ = kWholeMap;
    // The frame map is the kept map with this frame's moving casters drawn over it. Only what the
    // last frame's moving casters covered is copied back from the kept map (all of it after a
    // redraw), then the moving casters are drawn again where they are now.
    const bool dirty = frameMapDirty_.z > frameMapDirty_.x;
    if ((anyMoving || dirty) && frameMap_.Bind(kShadowMapSize)) {
        if (dirty) {
            const glm::ivec4& d = frameMapDirty_;
            glBindFramebuffer(GL_READ_FRAMEBUFFER, keptMap_.framebuffer());
            glBlitFramebuffer(d.x, d.y, d.z, d.w, d.x, d.y, d.z, d.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, frameMap_.framebuffer());
        }
        DrawCasters(&Batch::moving, sun.casterViewProjection, sun.casterViewport);
        frameMapDirty_ = movingTexels_;
        shadowTexture_ = frameMap_.texture();
    }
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
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &camera_.viewProjection[0][0]);
    glUniformMatrix4fv(meshProgram_.Uniform("uLightViewProjection"), 1, GL_FALSE, &sun.viewProjection[0][0]);
    glUniform4fv(meshProgram_.Uniform("uShadowRect"), 1, &sun.shadowRect[0]);
    glUniform3fv(meshProgram_.Uniform("uLightDirection"), 1, &sun.direction[0]);
    glUniform3fv(meshProgram_.Uniform("uLightColor"), 1, &sun.color[0]);
    glUniform3fv(meshProgram_.Uniform("uAmbient"), 1, &sun.ambient[0]);
    glUniform1f(meshProgram_.Uniform("uShadowStrength"), sun.shadowStrength);
    glUniform1i(meshProgram_.Uniform("uShadows"), shaded ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shaded ? shadowTexture_ : 0);
    glActiveTexture(GL_TEXTURE0);
    for (auto& [key, batch] : batches_) {
        if (batch.instances.empty()) continue;  // a caster out of sight
        meshes_.UploadInstances(*batch.entry, batch.instances);
        glBindVertexArray(batch.entry->vao);
        glDrawElementsInstanced(GL_TRIANGLES, batch.entry->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(batch.instances.size());
    }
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
