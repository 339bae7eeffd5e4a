#include "content/looks/GroundLooks.h"

#include "content/looks/Shapes.h"

#include <cmath>

namespace wl {
namespace {

// A small deterministic sequence in [0, 1): every build of the lot spills the same stains.
class Spill {
public:
    explicit Spill(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ % 10000u) / 10000.0f;
    }
    float Between(float low, float high) { return low + (high - low) * Next(); }

private:
    uint32_t state_;
};

// A flat, uneven pool: an ellipse turned at random. Later pools lie a hair higher, so overlaps
// never flicker.
MeshShape Pool(glm::vec2 at, glm::vec2 size, float yawDegrees, float height, glm::vec4 color) {
    MeshShape pool = shapes::Post(1.0f, 0.004f, {at.x, height, at.y}, color, 11);
    pool.size = {size.x, 0.004f, size.y};
    pool.rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return pool;
}

}  // namespace

void GroundLooks::AddOilStain(Mesh& mesh, glm::vec2 centre, float size, uint32_t seed) {
    Spill spill(seed);
    const glm::vec4 oil = shapes::Rgb(0x2b2724);
    const glm::vec4 wet = shapes::Rgb(0x1d1a18);  // the deeper middle of the pools
    float height = 0.002f;
    auto pool = [&](glm::vec2 at, float across, glm::vec4 color) {
        const glm::vec2 shape(across * spill.Between(0.7f, 1.3f), across * spill.Between(0.5f, 1.0f));
        mesh.Add(Pool(centre + at, shape, spill.Between(0, 180), height, color));
        height += 0.0005f;
    };
    // The main pool, lobes around its rim, the darker middle, then splashes thrown a little way off.
    pool({0, 0}, size * 0.6f, oil);
    const int lobes = 3 + static_cast<int>(spill.Next() * 3);
    for (int i = 0; i < lobes; ++i) {
        const float angle = spill.Between(0, 6.2832f);
        const float reach = size * spill.Between(0.2f, 0.35f);
        pool({std::cos(angle) * reach, std::sin(angle) * reach}, size * spill.Between(0.25f, 0.45f), oil);
    }
    pool({size * spill.Between(-0.08f, 0.08f), size * spill.Between(-0.08f, 0.08f)}, size * 0.3f, wet);
    const int splashes = 2 + static_cast<int>(spill.Next() * 3);
    for (int i = 0; i < splashes; ++i) {
        const float angle = spill.Between(0, 6.2832f);
        const float reach = size * spill.Between(0.55f, 0.8f);
        pool({std::cos(angle) * reach, std::sin(angle) * reach}, size * spill.Between(0.06f, 0.14f), oil);
    }
}

}  // namespace wl
