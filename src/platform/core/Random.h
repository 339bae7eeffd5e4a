#pragma once
// Random: the world's seedable random numbers, so a seeded run replays the same game.

#include <cstdint>
#include <random>

namespace wl {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed) {
        seed_ = seed;
        engine_.seed(seed);
    }
    uint64_t seed() const { return seed_; }

    /// An integer in [a, b); a when b <= a.
    int Int(int a, int b);
    /// A float in [a, b].
    float Float(float a, float b);

    /// The current world's generator: Random::Range(0, 8) and Random::Range(1.0f, 1.5f).
    static int Range(int a, int b);
    static float Range(float a, float b);

private:
    uint64_t seed_ = 1;
    std::mt19937_64 engine_;
};

}  // namespace wl
