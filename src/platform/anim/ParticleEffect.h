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
    bool isPlaying() const { return emitting_ || particleCount() > 0; }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const {
        if (counted_) WriteAges();
        return particles_;
    }
    int particleCount() const { return static_cast<int>(particles_.size() - deadKept_); }

    /// Advances the simulation; Update calls it with the frame time.
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);
    float Jittered(float value);
    // Unseen, ages are all a particle keeps, and every particle that has lived k frames of one
    // length holds the same age: ages_[k]. So while the frames keep that length, a particle's
    // death frame is known at its birth and a frame is a count rather than a walk over every
    // particle: the dead leave the list in batches (in order, as the walk would leave it), and
    // the ages are written into the particles only when someone looks at them.
    bool CountFrame(float dt);
    uint64_t DeathStep(uint64_t birth, float lifetime);
    void StopCounting();
    void WriteAges() const;
    void DropDead() const;

    // The particles; while they are counted, reading them drops the dead and writes the ages in.
    mutable std::vector<Particle> particles_;
    struct Due {
        uint64_t birth;  // steps_ when it was born
        uint64_t death;  // the step it dies at (kNotYet before the frame length is known)
    };
    bool counted_ = false;  // the ages are counted: due_ has one entry per particle
    float stepLength_ = 0;  // the frame length ages_ is for (0: none yet)
    std::vector<float> ages_{0.0f};
    mutable std::vector<Due> due_;
    std::vector<uint64_t> deaths_;  // a min-heap of the death steps not reached yet
    mutable size_t deadKept_ = 0;   // particles dead but still in the list
    uint64_t steps_ = 0;            // frames counted since the counting began
    std::minstd_rand random_;
    float cycleTime_ = 0;
    float emitCarry_ = 0;  // fractions of a particle owed by continuous emission
    bool emitting_ = false;
    bool playedOnce_ = false;
    bool drawn_ = true;  // the world is drawn (QualitySettings::drawn), as of the last step
};

}  // namespace wl
