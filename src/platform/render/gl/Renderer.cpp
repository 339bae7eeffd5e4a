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

}  // namespace

void Renderer::Gather(World& world, const glm::mat4& lightViewProjection) {
    for (auto& [key, batch] : batches_) {
        batch.instances.clear();
        batch.casters.clear();
        batch.castersAreInstances = true;
        batch.entry = nullptr;
    }
    const Frustum seen(camera_.viewProjection);
    const Frustum lit(lightViewProjection);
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
        const bool visible = seen.Sees(center, radius);
        const bool casts = renderer->castShadows && !renderer->material.unlit && lit.Sees(center, radius);
        if (!visible && !casts) continue;
        const GlInstance instance{toWorld, renderer->material.color,
                                  glm::vec4(renderer->material.unlit ? 1.0f : 0.0f, 0, 0, 0)};
        if (visible) batch.instances.push_back(instance);
        if (casts) batch.casters.push_back(instance);
        batch.castersAreInstances = batch.castersAreInstances && visible && casts;
    }
    for (auto it = batches_.begin(); it != batches_.end();) {
        const Batch& batch = it->second;
        it = batch.instances.empty() && batch.casters.empty() ? batches_.erase(it) : std::next(it);
    }
}

Renderer::ShadowBox Renderer::FitShadowBox(const glm::mat4& lightView, float distance, float texel) const {
    // What casts into the view stands at most this high (the machines are about 7 m tall).
    constexpr float kCasterHeight = 8.0f;
    const glm::mat4 toWorld = glm::inverse(camera_.viewProjection);
    glm::vec2 low(distance);
    glm::vec2 high(-distance);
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
        add(from);
        add(ground);
        add(ground + glm::vec3(0, kCasterHeight, 0));
    }
    const float margin = 2.0f;
    auto snap = [texel, distance](float value, bool upward) {
        const float snapped = (upward ? std::ceil(value / texel) : std::floor(value / texel)) * texel;
        return std::clamp(snapped, -distance, distance);
    };
    ShadowBox box{snap(low.x - margin, false), snap(high.x + margin, true), snap(low.y - margin, false),
                  snap(high.y + margin, true)};
    if (!(box.left < box.right) || !(box.bottom < box.top)) box = {-distance, distance, -distance, distance};
    return box;
}

Renderer::Sun Renderer::FindSun(World& world) const {
    Sun sun;
    float distance = 30.0f;
    Light* light = world.FindObjectOfType<Light>();
    if (light && light->enabled()) {
        sun.direction = glm::normalize(light->transform().forward());
        sun.color = light->color * light->intensity;
        sun.ambient = light->ambient;
        sun.shadowStrength = light->shadowStrength;
        distance = light->shadowDistance;
    } else {
        const Light defaults;
        sun.direction = glm::normalize(Euler({50, -30, 0}) * glm::vec3(0, 0, 1));
        sun.color = defaults.color * defaults.intensity;
        sun.ambient = defaults.ambient;
        sun.shadowStrength = defaults.shadowStrength;
    }
    const glm::vec3 direction = sun.direction;
    // The map covers a square around where the camera looks on the ground.
    glm::vec3 focus = camera_.position + camera_.forward * distance;
    if (camera_.forward.y < -0.05f) {
        const float t = -camera_.position.y / camera_.forward.y;
        focus = camera_.position + camera_.forward * std::min(t, distance * 2.0f);
    }
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAt(focus - direction * distance * 2.0f, focus, up);
    // Snap the map to whole texels so the shadow edges do not crawl as the camera moves.
    const float texel = 2.0f * distance / static_cast<float>(kShadowMapSize);
    glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
    lightView = glm::translate(glm::mat4(1), glm::vec3(std::round(origin.x / texel) * texel - origin.x,
                                                       std::round(origin.y / texel) * texel - origin.y, 0)) *
                lightView;
    const glm::mat4 lightProjection = glm::ortho(-distance, distance, -distance, distance, 0.1f, distance * 4.0f);
    // The map covers a square of 2 x distance around the focus; within it, only what the camera
    // sees of the ground (and what stands on it) needs shadows. Casters are drawn into that part
    // of the map only, cut on whole texels, so a texel stays where it was and edges do not crawl.
    const ShadowBox box = FitShadowBox(lightView, distance, texel);
    sun.casterViewProjection = glm::ortho(box.left, box.right, box.bottom, box.top, 0.1f, distance * 4.0f) * lightView;
    auto toTexel = [distance, texel](float value) { return static_cast<int>(std::lround((value + distance) / texel)); };
    sun.casterViewport = {toTexel(box.left), toTexel(box.bottom), toTexel(box.right) - toTexel(box.left),
                          toTexel(box.top) - toTexel(box.bottom)};
    sun.viewProjection = lightProjection * lightView;
    return sun;
}

void Renderer::DrawShadowPass(const Sun& sun) {
    if (!shadowMap_.BeginPass(kShadowMapSize)) return;
    glViewport(sun.casterViewport.x, sun.casterViewport.y, sun.casterViewport.z, sun.casterViewport.w);
    depthProgram_.Use();
    glUniformMatrix4fv(depthProgram_.Uniform("uLightViewProjection"), 1, GL_FALSE, &sun.casterViewProjection[0][0]);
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
    for (auto& [key, batch] : batches_) {
        if (batch.casters.empty()) continue;
        meshes_.UploadInstances(*batch.entry, batch.casters);
        glBindVertexArray(batch.entry->vao);
        glDrawElementsInstanced(GL_TRIANGLES, batch.entry->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.casters.size()));
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

void Renderer::Render(World& world, int width, int height) {
    ++frame_;
    stats_ = {};
    FindCamera(width, height);
    const Sun sun = FindSun(world);
    Gather(world, sun.casterViewProjection);

    const QualitySettings& quality = world.quality();
    const bool shadows = quality.shadows && depthProgram_.ok();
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

    meshProgram_.Use();
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &camera_.viewProjection[0][0]);
    glUniformMatrix4fv(meshProgram_.Uniform("uLightViewProjection"), 1, GL_FALSE, &sun.viewProjection[0][0]);
    glUniform3fv(meshProgram_.Uniform("uLightDirection"), 1, &sun.direction[0]);
    glUniform3fv(meshProgram_.Uniform("uLightColor"), 1, &sun.color[0]);
    glUniform3fv(meshProgram_.Uniform("uAmbient"), 1, &sun.ambient[0]);
    glUniform1f(meshProgram_.Uniform("uShadowStrength"), sun.shadowStrength);
    glUniform1i(meshProgram_.Uniform("uShadows"), shadows ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    for (auto& [key, batch] : batches_) {
        if (batch.instances.empty()) continue;  // a caster out of sight
        // The shadow pass already streamed them when the two lists are one.
        if (!shadows || !batch.castersAreInstances) meshes_.UploadInstances(*batch.entry, batch.instances);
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
    stats_.shadows = shadows;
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
