/*
 * Folds the scene name, then the live objects in the order the world lists them, then the game's
 * counters if a controller exists, into one running hash. Order counts: the same objects listed
 * differently give another digest.
 */
#include "app/WorldChecksum.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#if WRECKLOT_HAS_GAME
#include "core/GameController.h"
#endif

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <string_view>

namespace wl {
namespace {

/// FNV-1a, 64 bits: simple and stable across builds and machines.
class Digest {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // Bytes go in as unsigned, since a negative signed char would be sign-extended and disturb
        // the upper bits.
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
    }
    void Add(std::string_view text) { Add(text.data(), text.size()); }
    // Hashes the raw bytes, so 0.0 and -0.0 count as different. T must hold no padding or
    // pointers, whose bytes can vary between equal runs.
    template <typename T>
    void AddValue(const T& value) {
        Add(&value, sizeof(value));
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t WorldChecksum(const World& world) {
    Digest digest;
    digest.Add(world.sceneName());
    for (const auto& object : world.objects()) {
        if (object->isBeingDestroyed()) continue;
        digest.Add(object->name);
        digest.AddValue(object->activeSelf());
        const glm::vec3 position = object->transform().localPosition();
        const glm::quat rotation = object->transform().localRotation();
        digest.AddValue(position);
        digest.AddValue(rotation);
    }
#if WRECKLOT_HAS_GAME
    if (const GameController* controller = GameController::Instance.Get()) {
        digest.AddValue(controller->cash);
        digest.AddValue(controller->level);
        digest.AddValue(controller->cantVehicles);
    }
#endif
    return digest.value();
}

}  // namespace wl
