/*
 * Draws integers and floats from a seeded engine; the static Range overloads use the current
 * world's engine, so they need a current world.
 */
#include "platform/core/Random.h"

#include "platform/core/World.h"

namespace wl {

int Random::Int(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both ends, hence b - 1: Int(0, 8) yields 0 to 7.
    std::uniform_int_distribution<int> distribution(a, b - 1);
    return distribution(engine_);
}

float Random::Float(float a, float b) {
    if (b <= a) return a;
    // 24 random bits give every float step in [0, 1] including both ends.
    const double unit = static_cast<double>(engine_() >> 40) / static_cast<double>((1ull << 24) - 1);
    return static_cast<float>(a + (b - a) * unit);
}

int Random::Range(int a, int b) { return World::Current().random().Int(a, b); }

float Random::Range(float a, float b) { return World::Current().random().Float(a, b); }

}  // namespace wl
