#include "junk/WreckLotFence.h"

#include "junk/CarPicker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

constexpr float kCheckEvery = 1.0f;
constexpr float kBelowGround = -1.0f;
constexpr float kAtRest = 0.3f;      // metres per second: a wreck slower than this lies where it is
// The room a wreck needs, as half extents of a box standing clear of the ground: nothing solid
// in it (a heap, the fence, a machine, another wreck) means open ground.
constexpr glm::vec3 kRoom{2.3f, 0.6f, 2.3f};
constexpr float kRoomHeight = 1.0f;
constexpr int kSearchRings = 14;     // metres out from the spot the search for open ground goes

bool AtRest(const CarPicker& car) {
    const RigidBody* body = car.GetComponent<RigidBody>();
    return !body || body->IsSleeping() || glm::length(body->velocity()) < kAtRest;
}

}  // namespace

void WreckLotFence::Update() {
    if ((checkIn_ -= world().time().deltaTime()) > 0) return;
    checkIn_ = kCheckEvery;
    const glm::vec2 half = glm::max(lotSize * 0.5f - kInset, glm::vec2(0));
    std::vector<Ref<CarPicker>> upHigh;
    for (CarPicker* car : world().FindObjectsOfType<CarPicker>()) {
        if (!car->isWrecklot || car->isStacked || car->isDestroying || !car->isActiveAndEnabled()) continue;
        Transform& body = car->transform();
        const glm::vec3 at = body.position();
        const glm::vec2 offset = glm::vec2(at.x, at.z) - lotCenter;
        const bool outside = std::abs(offset.x) > lotSize.x * 0.5f || std::abs(offset.y) > lotSize.y * 0.5f;
        bool stranded = false;
        if (!outside && at.y > kOutOfReach && AtRest(*car)) {
            // Up there on one check may be a wreck in mid-bounce; on two in a row it has settled.
            stranded = std::find(upHigh_.begin(), upHigh_.end(), Ref<CarPicker>(car)) != upHigh_.end();
            if (!stranded) upHigh.emplace_back(car);
        }
        if (!outside && !stranded && at.y >= kBelowGround) continue;
        const glm::vec2 back = OpenGround(lotCenter + glm::clamp(offset, -half, half));
        body.SetPosition({back.x, 0.5f, back.y});
        if (RigidBody* rigid = car->GetComponent<RigidBody>()) {
            rigid->SetVelocity(glm::vec3(0));
            rigid->SetAngularVelocity(glm::vec3(0));
        }
        Log::Info("WreckLotFence: '{}' {} at ({:.1f}, {:.1f}, {:.1f}); set back at ({:.1f}, {:.1f})",
                  car->gameObject().name, stranded ? "lay out of reach" : "left the lot", at.x, at.y, at.z, back.x,
                  back.y);
    }
    upHigh_ = std::move(upHigh);
}

glm::vec2 WreckLotFence::OpenGround(glm::vec2 plan) {
    const Physics* physics = Physics::Of(world());
    if (!physics) return plan;
    const glm::vec2 half = glm::max(lotSize * 0.5f - kInset, glm::vec2(0));
    const auto open = [&](glm::vec2 spot) {
        if (glm::any(glm::greaterThan(glm::abs(spot - lotCenter), half))) return false;
        return physics->OverlapBox({spot.x, kRoomHeight, spot.y}, kRoom, glm::quat(1, 0, 0, 0), QueryTriggers::Ignore).empty();
    };
    // Ring by ring outward, each ring walked in the same order, so a run sets its wrecks back
    // the same way every time.
    for (int ring = 0; ring <= kSearchRings; ++ring) {
        const int steps = ring == 0 ? 1 : 8 * ring;
        for (int i = 0; i < steps; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
            const glm::vec2 spot = plan + glm::vec2(std::cos(angle), std::sin(angle)) * static_cast<float>(ring);
            if (open(spot)) return spot;
        }
    }
    return plan;
}

}  // namespace wl
