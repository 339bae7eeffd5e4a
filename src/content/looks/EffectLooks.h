#pragma once
// EffectLooks: the one-shot effects. Each is a particle burst that removes its object once the
// last particle is gone, so a spawned effect never has to be cleaned up by its spawner.

#include "platform/anim/ParticleEffect.h"

namespace wl {

class EffectLooks {
public:
    /// The grey puff of a vehicle taken or first touched by the grinder.
    static ParticleEffectDef SmokePoof();
    /// The turbo wheels' thin trail, looping while they are fitted.
    static ParticleEffectDef Turbo();
    /// The three damage stages and the final blast (`stage` 0 low, 1 mid, 2 heavy, 3 final).
    static ParticleEffectDef Explosion(int stage);
    /// Bits of body and dust thrown up as a machine finishes crushing a car (FX/fxCrushDebris).
    static ParticleEffectDef CrushDebris();
    /// Green notes rising over the player as a machine pays (UI/CashFast).
    static ParticleEffectDef CashFast();
    /// The burst of notes over a finished vehicle (the game controller's CashGroup).
    static ParticleEffectDef CashGroup();
    /// The sparkle of an upgrade bought (FX/fxUpgrade).
    static ParticleEffectDef Upgrade();
};

}  // namespace wl
