#include "platform/anim/ParticleEffect.h"

#include "platform/camera/Camera.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace wl {
namespace {

class ParticleEffectTest : public test::WorldFixture {
protected:
    // The definition is set in the setup callback, so it is in place when the effect starts
    // playing by itself.
    ParticleEffect& MakeEffect(ParticleEffectDef def) {
        return Spawn<ParticleEffect>("FX", [&](ParticleEffect& e) { e.def = def; });
    }
};

TEST_F(ParticleEffectTest, ABurstLivesForItsLifetimeAndThenTheEffectHasStopped) {
    ParticleEffect& effect = MakeEffect({.burstCount = 30, .lifetime = 1.0f, .jitter = 0.0f});
    EXPECT_EQ(effect.particleCount(), 30);
    EXPECT_TRUE(effect.isPlaying());
    // Just short of the lifetime of 1, and the next step goes just beyond it. With no jitter all
    // 30 particles die together.
    RunFor(0.95);
    EXPECT_EQ(effect.particleCount(), 30);
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying());
    RunFor(0.1);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleEffectTest, JitteredLifetimesStayWithinTheirSpread) {
    // A jitter of 0.25 spreads lifetimes from 0.75 to 1.25, so at 0.7 all 200 are still alive and
    // at 1.3 none are.
    ParticleEffect& effect = MakeEffect({.burstCount = 200, .lifetime = 1.0f, .jitter = 0.25f});
    RunFor(0.7);
    EXPECT_EQ(effect.particleCount(), 200);
    RunFor(0.6);
    EXPECT_EQ(effect.particleCount(), 0);
}

TEST_F(ParticleEffectTest, ContinuousEmissionGivesRateTimesDuration) {
    // A rate of 40 for 0.5 seconds gives 20 particles, and a lifetime of 5 means none has died
    // when they are counted.
    ParticleEffect& effect = MakeEffect({.burstCount = 0, .rate = 40, .duration = 0.5f, .lifetime = 5.0f});
    RunFor(1.0);
    EXPECT_NEAR(effect.particleCount(), 20, 1);
    EXPECT_FALSE(effect.isEmitting());
}

TEST_F(ParticleEffectTest, ALoopingEffectEmitsUntilStoppedThenItsParticlesLiveOut) {
    ParticleEffect& effect = MakeEffect({.burstCount = 5, .duration = 0.25f, .loop = true, .lifetime = 0.5f, .jitter = 0});
    // Four times the particles' lifetime, so those still alive must come from later loops.
    RunFor(2.0);
    EXPECT_TRUE(effect.isEmitting());
    EXPECT_GT(effect.particleCount(), 0);
    // A plain Stop ends emission only; the living particles need up to 0.5 seconds more to die.
    // Stop(true) below removes them at once.
    effect.Stop();
    EXPECT_GT(effect.particleCount(), 0);
    RunFor(0.6);
    EXPECT_FALSE(effect.isPlaying());
    effect.Play();
    effect.Stop(true);
    EXPECT_EQ(effect.particleCount(), 0);
}

TEST_F(ParticleEffectTest, ParticlesFlyOutFromTheEmitterAndFallWithGravity) {
    ParticleEffectDef def{.burstCount = 50, .startSpeed = 2.0f, .lifetime = 3.0f, .jitter = 0, .gravity = 1.0f};
    def.spreadAngle = 0;  // straight up
    ParticleEffect& effect = Spawn<ParticleEffect>("FX", [&](ParticleEffect& e) {
        e.def = def;
        e.transform().SetPosition({4, 0, 0});
    });
    RunFor(1.0);
    for (const Particle& p : effect.particles()) {
        EXPECT_NEAR(p.position.x, 4.0f, 1e-3f);
        EXPECT_LT(p.velocity.y, 0);  // up at 2 m/s, then g took over
        // Opacity falls in a straight line over a particle's life: at age 1 of 3 it is about 0.67.
        EXPECT_NEAR(p.color.w, 1.0f - p.age / p.lifetime, 1e-4f);
    }
}

TEST_F(ParticleEffectTest, TheShakeSwitchShakesTheMainCamera) {
    Camera& camera = Spawn<Camera>("Main Camera");
    // An effect with the switch off goes first, to show that a burst by itself leaves the camera
    // still.
    MakeEffect({.burstCount = 10, .shakeCamera = false});
    RunFrames(2);
    EXPECT_EQ(camera.shakeOffset(), glm::vec3(0));
    MakeEffect({.burstCount = 10, .shakeCamera = true});
    RunFrames(2);
    EXPECT_GT(glm::length(camera.shakeOffset()), 0.0f);
}

TEST_F(ParticleEffectTest, PlayOnAwakeWaitsForItsObjectToBeShown) {
    ParticleEffect& effect = Spawn<ParticleEffect>("FX", [](ParticleEffect& e) {
        e.def.burstCount = 8;
        // Hidden before it could start, so the burst waits. Showing the object later emits it at
        // once, with no frame in between.
        e.gameObject().SetActive(false);
    });
    RunFrames(1);
    EXPECT_EQ(effect.particleCount(), 0);
    effect.gameObject().SetActive(true);
    EXPECT_EQ(effect.particleCount(), 8);
}

TEST_F(ParticleEffectTest, AnEffectMadeToDestroyItselfGoesWhenItsLastParticleDies) {
    ParticleEffect& effect = MakeEffect({.burstCount = 3, .lifetime = 0.2f, .jitter = 0, .destroyWhenDone = true});
    // Held as a Ref because the effect destroys its own object; the reference then reads as empty,
    // where a plain one would dangle.
    Ref<GameObject> object = effect.gameObject();
    RunFor(0.1);
    EXPECT_TRUE(object);
    RunFor(0.2);
    EXPECT_FALSE(object);
}

TEST_F(ParticleEffectTest, UnseenEffectsEndOnTheFrameADrawnOneWould) {
    // Bursts, a rate, a loop, then a stop: the frame of each count change and the end must not
    // depend on whether anything draws. (Each effect draws from a stream of its own, so two
    // effects' jittered lifetimes cannot be set side by side; these are not jittered.)
    const ParticleEffectDef def{.burstCount = 12, .rate = 30, .duration = 0.4f, .loop = true, .lifetime = 0.6f,
                                .jitter = 0.0f, .radius = 0.5f};
    auto counts = [&](bool drawn) {
        ResetWorld({.seed = 11});
        world().quality().drawn = drawn;
        ParticleEffect& effect = MakeEffect(def);
        std::vector<int> seen;
        for (int frame = 0; frame < 150; ++frame) {
            if (frame == 70) effect.Stop();
            RunFrames(1);
            seen.push_back(effect.particleCount());
        }
        EXPECT_FALSE(effect.isPlaying());
        return seen;
    };
    EXPECT_EQ(counts(false), counts(true));
}

TEST_F(ParticleEffectTest, UnseenParticlesHoldTheAgesDrawnOnesWouldFrameByFrame) {
    // Unseen effects keep their ages by counting frames; whatever the frame lengths, the switches
    // between drawn and not and the lengths of life, what they show must be the drawn walk's ages.
    struct Case {
        const char* name;
        ParticleEffectDef def;
        int unseenFrom;  // the frames [unseenFrom, unseenTo) are not drawn on the unseen side
        int unseenTo;
    };
    const Case cases[] = {
        {"a loop, never drawn", {.burstCount = 8, .rate = 25, .duration = 0.3f, .loop = true, .lifetime = 0.5f, .jitter = 0}, 0, 400},
        {"drawn part of the way", {.burstCount = 5, .rate = 40, .duration = 0.5f, .loop = true, .lifetime = 0.7f, .jitter = 0}, 30, 140},
        {"a life too long to count", {.burstCount = 3, .rate = 0, .lifetime = 2000.0f, .jitter = 0}, 0, 400},
    };
    // Steady frames, a long one, steady again, then another steady length.
    auto frameLength = [](int frame) { return frame == 60 ? 1 / 30.0f : frame < 200 ? 1 / 60.0f : 0.02f; };
    for (const Case& c : cases) {
        auto ages = [&](bool unseenSide) {
            ResetWorld({.seed = 4});
            world().quality().drawn = !(unseenSide && c.unseenFrom == 0);
            ParticleEffect& effect = MakeEffect(c.def);
            std::vector<std::vector<float>> seen;
            for (int frame = 0; frame < 400; ++frame) {
                world().quality().drawn = !(unseenSide && frame >= c.unseenFrom && frame < c.unseenTo);
                if (frame == 300) effect.Stop();
                effect.Simulate(frameLength(frame));
                std::vector<float>& now = seen.emplace_back();
                for (const Particle& p : effect.particles()) now.push_back(p.age);
            }
            return seen;
        };
        const std::vector<std::vector<float>> drawn = ages(false);
        const std::vector<std::vector<float>> unseen = ages(true);
        ASSERT_EQ(unseen.size(), drawn.size()) << c.name;
        for (size_t frame = 0; frame < drawn.size(); ++frame) {
            ASSERT_EQ(unseen[frame], drawn[frame]) << c.name << ", frame " << frame;
        }
    }
}

// Plays its effect from its own Update; made before the effect, it runs first in the step.
class EffectCue : public Component {
public:
    ParticleEffect* effect = nullptr;
    bool cue = false;
    void Update() override {
        if (cue && effect) effect->Play();
        cue = false;
    }
};

// A finished effect leaves the update step; each way of playing it again must bring it back at
// once, or its particles would freeze and never die.
TEST_F(ParticleEffectTest, AnEffectPlayedAgainAfterFinishingSimulatesAsBefore) {
    const ParticleEffectDef def{.burstCount = 6, .rate = 0, .lifetime = 0.3f, .jitter = 0.0f, .playOnAwake = false};
    for (const char* way : {"from outside", "from an earlier update", "on enable"}) {
        ResetWorld({.seed = 5});
        EffectCue& cue = Spawn<EffectCue>("Cue");
        ParticleEffect& effect = MakeEffect(def);
        cue.effect = &effect;
        effect.def.playOnAwake = std::string_view(way) == "on enable";
        if (!effect.def.playOnAwake) effect.Play();
        RunFor(0.5);
        ASSERT_FALSE(effect.isPlaying()) << way;

        if (std::string_view(way) == "from outside") {
            effect.Play();
            RunFrames(1);
        } else if (std::string_view(way) == "from an earlier update") {
            cue.cue = true;
            RunFrames(1);
        } else {
            effect.SetEnabled(false);
            effect.SetEnabled(true);
            RunFrames(1);
        }
        ASSERT_EQ(effect.particleCount(), 6) << way;
        // Played before the effect's place in this frame's step: its burst has aged one frame.
        EXPECT_NEAR(effect.particles()[0].age, kFrame, 1e-6f) << way;
        RunFor(0.3);
        EXPECT_FALSE(effect.isPlaying()) << way;
    }
}

TEST_F(ParticleEffectTest, AnIdleEffectMadeToDestroyItselfStillGoesAfterItsNextPlay) {
    ParticleEffect& effect = MakeEffect({.burstCount = 2, .lifetime = 0.1f, .jitter = 0, .playOnAwake = false,
                                         .destroyWhenDone = true});
    Ref<GameObject> object = effect.gameObject();
    RunFor(0.5);
    ASSERT_TRUE(object);  // never played: it waits
    effect.Play();
    RunFor(0.2);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace wl
