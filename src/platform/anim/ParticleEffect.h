#pragma once
// ParticleEffect: a simple emitter that simulates its particles itself, headless too, so the
// renderer only draws the positions, sizes and colours it finds here. Particles live in world space
// (they stay behind when the emitter moves), start at the emitter, fly out within a cone around its
// up axis, fall with gravity and fade out over their life.
//
// One cycle: a burst of `burstCount` at the start, plus `rate` per second for `duration` seconds
// (a lone burst without a rate or loop stops emitting at once). With `loop` the cycle repeats until
// Stop. Stop ends emission; the particles already out live on
// (Stop(true) clears them too). isPlaying() stays true until the last particle has died.
// In a world nothing draws (a headless run) only the particles' ages are kept.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace wl {

struct ParticleEffectDef {
    int burstCount = 20;
    float rate = 0.0f;      // particles per second during a cycle
    float duration = 1.0f;  // seconds of emission per cycle
    bool loop = false;
    glm::vec4 color{1, 1, 1, 1};
    bool fadeOut = true;    // alpha falls to 0 over each particle's life
    float startSpeed = 4.0f;
    float startSize = 0.25f;
    float endSizeScale = 1.0f;  // size at death, as a multiple of the start size
    float lifetime = 1.0f;
    float jitter = 0.25f;       // +- fraction of random variation in speed, size and lifetime
    float gravity = 1.0f;       // multiple of 9.81 m/s^2, downwards
    float spreadAngle = 180.0f; // half-angle of the emission cone around up; 180 = every direction
    float radius = 0.0f;        // particles start anywhere within this sphere
    int maxParticles = 500;
    bool playOnAwake = true;    // plays whenever the object becomes active
    bool shakeCamera = false;   // each Play shakes the main camera
    float shakeAmplitude = 0.3f;
    float shakeDuration = 0.35f;
    bool destroyWhenDone = false;  // destroys its object once it has stopped playing
};

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec4 color;
    float size;
    float startSize;
    float age;
    float lifetime;
};

class ParticleEffect : public Component {
public:
    ParticleEffectDef def;

    ParticleEffect() = default;
    explicit ParticleEffect(ParticleEffectDef definition) : def(definition) {}

    /// Starts a new cycle (a burst now); particles already alive keep flying.
    void Play();
    void Stop(bool clear = false);
    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    /// Advances the simulation; Update calls it with the frame time.
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);
    float Jittered(float value);

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    float cycleTime_ = 0;
    float emitCarry_ = 0;  // fractions of a particle owed by continuous emission
    bool emitting_ = false;
    bool playedOnce_ = false;
    bool drawn_ = true;  // the world is drawn (QualitySettings::drawn), as of the last step
};

}  // namespace wl
