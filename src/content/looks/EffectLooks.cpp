/*
 * Fills in the particle settings of the game's effects and returns each set by value, so a caller
 * can change its copy freely. Fields a recipe doesn't name keep ParticleEffectDef's defaults. The
 * bursts emit once and set destroyWhenDone; the turbo trail emits at a steady rate, loops and
 * leaves that flag alone.
 */
#include "content/looks/EffectLooks.h"

namespace wl {

ParticleEffectDef EffectLooks::SmokePoof() {
    ParticleEffectDef def;
    def.burstCount = 18;
    def.color = {0.78f, 0.78f, 0.76f, 0.9f};
    def.startSpeed = 2.5f;
    def.startSize = 0.7f;
    def.endSizeScale = 2.2f;
    def.lifetime = 0.6f;
    def.gravity = -0.1f;
    def.radius = 0.8f;
    def.destroyWhenDone = true;
    return def;
}

ParticleEffectDef EffectLooks::Turbo() {
    ParticleEffectDef def;
    def.burstCount = 0;
    // 14 particles a second, each living 0.45 s, keep about 6 alive at once, well under the cap of
    // 40.
    def.rate = 14.0f;
    def.loop = true;
    def.color = {0.55f, 0.8f, 1.0f, 0.7f};
    def.startSpeed = 0.6f;
    def.startSize = 0.18f;
    def.endSizeScale = 2.0f;
    def.lifetime = 0.45f;
    def.gravity = -0.05f;
    def.spreadAngle = 30.0f;
    def.maxParticles = 40;
    return def;
}

ParticleEffectDef EffectLooks::Explosion(int stage) {
    ParticleEffectDef def;
    // Stage 0 gives grow 1.0, 14 particles and speed 4.0; stage 3 gives 2.35, 44 and 9.4.
    const float grow = 1.0f + 0.45f * static_cast<float>(stage);
    def.burstCount = 14 + 10 * stage;
    def.color = stage < 3 ? glm::vec4(1.0f, 0.55f, 0.15f, 1.0f) : glm::vec4(1.0f, 0.35f, 0.1f, 1.0f);
    def.startSpeed = 4.0f * grow;
    def.startSize = 0.35f * grow;
    def.endSizeScale = 0.2f;
    def.lifetime = 0.55f + 0.1f * static_cast<float>(stage);
    def.gravity = 0.6f;
    def.radius = 0.4f;
    // Stages 0 and 1 leave this off, though the amplitude below is filled in for them too; stage 2
    // gets 0.228 and stage 3 gets 0.282.
    def.shakeCamera = stage >= 2;
    def.shakeAmplitude = 0.12f * grow;
    def.destroyWhenDone = true;
    return def;
}

ParticleEffectDef EffectLooks::CrushDebris() {
    ParticleEffectDef def;
    def.burstCount = 30;
    def.color = {0.47f, 0.42f, 0.36f, 1.0f};  // rust, paint and grime: the colour of the lot
    def.startSpeed = 5.0f;
    def.startSize = 0.28f;
    def.endSizeScale = 2.4f;  // the chips fall and spread into dust
    def.lifetime = 1.0f;
    def.jitter = 0.5f;
    def.gravity = 0.8f;
    def.spreadAngle = 70.0f;  // thrown up and out of the machine, not into the ground
    def.radius = 0.9f;
    def.destroyWhenDone = true;
    return def;
}

ParticleEffectDef EffectLooks::CashFast() {
    ParticleEffectDef def;
    def.burstCount = 10;
    def.color = {0.3f, 0.85f, 0.35f, 1.0f};
    def.startSpeed = 4.5f;
    def.startSize = 0.35f;
    def.lifetime = 0.9f;
    def.gravity = -0.15f;
    def.spreadAngle = 25;
    def.destroyWhenDone = true;
    return def;
}

ParticleEffectDef EffectLooks::CashGroup() {
    // Colour, size, lifetime and self-removal follow any change made to CashFast. Gravity turns
    // from -0.15 to 0.5, so these notes drop where those rise.
    ParticleEffectDef def = CashFast();
    def.burstCount = 16;
    def.spreadAngle = 60;
    def.startSpeed = 5.5f;
    def.gravity = 0.5f;
    return def;
}

ParticleEffectDef EffectLooks::Upgrade() {
    ParticleEffectDef def;
    def.burstCount = 30;
    def.color = {0.55f, 0.85f, 1.0f, 1.0f};
    def.startSpeed = 3.5f;
    def.startSize = 0.25f;
    def.lifetime = 1.0f;
    def.gravity = -0.3f;
    def.radius = 1.0f;
    def.spreadAngle = 40;
    def.destroyWhenDone = true;
    return def;
}

}  // namespace wl
