/*
 * Periodically scans the car pickers and moves stray lot wrecks back inside the lot rectangle with
 * their motion cleared.
 */
#include "junk/WreckLotFence.h"

#include "junk/CarPicker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

constexpr float kCheckEvery = 1.0f;
constexpr float kBelowGround = -1.0f;

}  // namespace

void WreckLotFence::Update() {
    if ((checkIn_ -= world().time().deltaTime()) > 0) return;
    checkIn_ = kCheckEvery;
    // Half extents less the inset: a 40 by 4 lot gives 17.5 and, since 2 - 2.5 is negative, 0,
    // which puts the wreck on the centre line of that axis.
    const glm::vec2 half = glm::max(lotSize * 0.5f - kInset, glm::vec2(0));
    for (CarPicker* car : world().FindObjectsOfType<CarPicker>()) {
        if (!car->isWrecklot || car->isStacked || car->isDestroying || !car->isActiveAndEnabled()) continue;
        Transform& body = car->transform();
        const glm::vec3 at = body.position();
        const glm::vec2 offset = glm::vec2(at.x, at.z) - lotCenter;
        const bool outside = std::abs(offset.x) > lotSize.x * 0.5f || std::abs(offset.y) > lotSize.y * 0.5f;
        if (!outside && at.y >= kBelowGround) continue;
        // Each axis is clamped alone: with 17.5 on both, an offset of (23, 4) becomes (17.5, 4),
        // so the wreck returns near where it left.
        const glm::vec2 back = lotCenter + glm::clamp(offset, -half, half);
        body.SetPosition({back.x, 0.5f, back.y});
        if (RigidBody* rigid = car->GetComponent<RigidBody>()) {
            // Without this it would keep the speed that carried it out.
            rigid->SetVelocity(glm::vec3(0));
            rigid->SetAngularVelocity(glm::vec3(0));
        }
        Log::Info("WreckLotFence: '{}' left the lot at ({:.1f}, {:.1f}, {:.1f}); set back at ({:.1f}, {:.1f})",
                  car->gameObject().name, at.x, at.y, at.z, back.x, back.y);
    }
}

}  // namespace wl
