#include "platform/anim/ParticleEffect.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wl {
namespace {

constexpr float kGravity = 9.81f;
uint32_t effectCounter = 0;  // gives every effect its own random stream without drawing on the world's

}  // namespace

void ParticleEffect::Awake() {
    // Seeded from the world's seed, so a seeded run replays its effects too.
    random_.seed(static_cast<uint32_t>(world().random().seed() * 2654435761u) ^ (++effectCounter * 40503u) ^ 0x9E37u);
}

void ParticleEffect::OnEnable() {
    if (def.playOnAwake) Play();
}

// Clearing here keeps old particles from reappearing when the object is enabled again.
void ParticleEffect::OnDisable() { Stop(true); }

void ParticleEffect::Play() {
    SetIdle(false);
    drawn_ = world().quality().drawn;
    emitting_ = true;
    playedOnce_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    Emit(def.burstCount);
    // A lone burst has nothing more to emit; only a rate or a loop keeps the cycle going.
    if (def.rate <= 0 && !def.loop) emitting_ = false;
    if (def.shakeCamera) {
        if (Camera* camera = Camera::main()) camera->Shake(def.shakeAmplitude, def.shakeDuration);
    }
}

void ParticleEffect::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleEffect::Update() { Simulate(world().time().deltaTime()); }

void ParticleEffect::Simulate(float dt) {
    if (!(dt > 0)) return;
    drawn_ = world().quality().drawn;
    if (drawn_) {
        const glm::vec3 fall{0, -kGravity * def.gravity * dt, 0};
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity += fall;
            p.position += p.velocity * dt;
            const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            p.size = p.startSize * (1.0f + (def.endSizeScale - 1.0f) * life);
            if (def.fadeOut) p.color.w = def.color.w * (1.0f - life);
        }
    } else {
        // Unseen, only the ages matter: they decide when the effect ends.
        for (Particle& p : particles_) p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float cycle = std::max(0.0f, def.duration);
        const float before = cycleTime_;
        cycleTime_ += dt;
        const float emitting = std::min(cycleTime_, cycle) - std::min(before, cycle);
        emitCarry_ += std::max(0.0f, def.rate) * emitting;
        const int due = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(due);
        Emit(due);
        if (cycleTime_ >= cycle) {
            if (def.loop && cycle > 0) {
                cycleTime_ -= cycle;
                Emit(def.burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (isPlaying()) return;
    if (def.destroyWhenDone && playedOnce_ && !gameObject().isBeingDestroyed()) Destroy(gameObject());
    // Nothing alive and nothing to emit: until the next Play its Update would change nothing
    // (Play reads the drawn setting afresh), so it leaves the update step to the busy ones.
    SetIdle(true);
}

float ParticleEffect::Jittered(float value) {
    std::uniform_real_distribution<float> spread(-def.jitter, def.jitter);
    return value * (1.0f + spread(random_));
}

void ParticleEffect::Emit(int count) {
    count = std::min(count, std::max(0, def.maxParticles) - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    if (!drawn_) {
        // Unseen: the same draws in the same order (so the lifetimes, and the end, are those of
        // a drawn run), without the flight they would have given.
        for (int i = 0; i < count; ++i) {
            unit(random_);
            unit(random_);
            if (def.radius > 0) unit(random_);
            Jittered(def.startSize);
            Jittered(def.startSpeed);
            particles_.push_back({glm::vec3(0), glm::vec3(0), def.color, 0.0f, 0.0f, 0.0f, std::max(1e-3f, Jittered(def.lifetime))});
        }
        return;
    }
    const Transform& emitter = transform();
    const glm::vec3 origin = emitter.position();
    const glm::quat rotation = emitter.rotation();
    const float cosSpread = std::cos(glm::radians(std::clamp(def.spreadAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count; ++i) {
        // Uniform over the cone's cap: cos(theta) uniform in [cos(spread), 1].
        const float cosTheta = 1.0f - unit(random_) * (1.0f - cosSpread);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = unit(random_) * 2.0f * std::numbers::pi_v<float>;
        const glm::vec3 direction = rotation * glm::vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        const glm::vec3 offset = def.radius > 0 ? direction * (def.radius * std::cbrt(unit(random_))) : glm::vec3(0);
        const float size = std::max(0.0f, Jittered(def.startSize));
        particles_.push_back({origin + offset, direction * Jittered(def.startSpeed), def.color, size, size, 0.0f,
                              std::max(1e-3f, Jittered(def.lifetime))});
    }
}

}  // namespace wl
