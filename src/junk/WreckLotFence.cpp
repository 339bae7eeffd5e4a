#include "junk/WreckLotFence.h"

#include "junk/CarPicker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <glm/gtc/quaternion.hpp>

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
constexpr int kSearchRings = 14;     // metres out from the spot the search for open ground goes first

// The room a vehicle needs to come up to one side of a wreck: a lane out from that side, as wide
// as the player's body with a margin (its forks pass through walls, its body does not), and as
// deep as the forks reach ahead of it. A wall in every lane leaves no way to take the wreck.
constexpr float kLaneGap = 0.2f;        // off the wreck's side, so walls it touches do not count
constexpr float kLaneDepth = 3.0f;
constexpr float kLaneHalfWidth = 0.8f;
constexpr float kLaneHeight = 0.8f;     // the lane's middle above the ground, clear of it
constexpr float kLaneHalfHeight = 0.5f;

bool AtRest(const CarPicker& car) {
    const RigidBody* body = car.GetComponent<RigidBody>();
    return !body || body->IsSleeping() || glm::length(body->velocity()) < kAtRest;
}

// A wall: what stops a vehicle for good (a fence, a heap, a machine), not a wreck it can shove.
bool IsWall(const Collider& collider) {
    return !collider.isTrigger() && collider.definition().navigationGeometry && !collider.attachedRigidbody();
}

// Where a wreck's body lies: its solid box on the ground plan, how it is turned about +Y, and how
// high the lowest corner of the box is. A wreck without a solid box is taken as a point.
struct Body {
    glm::vec2 center{0};
    glm::vec2 half{0};    // half extents along its own x and z
    float heading = 0;    // radians about +Y
    float lowest = 0;

    static Body Of(const CarPicker& car) {
        const Transform& transform = car.transform();
        Body body;
        const glm::vec3 forward = transform.forward();
        const glm::vec3 right = transform.right();
        // A wreck standing on its nose still has its sides level.
        body.heading = glm::length(glm::vec2(forward.x, forward.z)) > 0.3f ? std::atan2(forward.x, forward.z)
                                                                            : std::atan2(right.x, right.z) - 1.5707963f;
        const glm::vec3 at = transform.position();
        body.center = {at.x, at.z};
        body.lowest = at.y;
        for (const Collider* collider : car.gameObject().GetComponents<Collider>()) {
            const ColliderDef& def = collider->definition();
            if (collider->isTrigger() || def.shape != ColliderShape::Box) continue;
            const glm::vec3 middle = transform.TransformPoint(def.center);
            body.center = {middle.x, middle.z};
            body.half = glm::vec2(def.size.x, def.size.z) * glm::vec2(transform.lossyScale().x, transform.lossyScale().z) * 0.5f;
            body.lowest = middle.y;
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 sign{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
                body.lowest = std::min(body.lowest, transform.TransformPoint(def.center + sign * def.size * 0.5f).y);
            }
            break;
        }
        return body;
    }
};

glm::quat Yaw(float heading) { return glm::angleAxis(heading, glm::vec3(0, 1, 0)); }

bool WallIn(const Physics& physics, glm::vec2 center, glm::vec3 half, float heading) {
    for (const Collider* collider :
         physics.OverlapBox({center.x, kLaneHeight, center.y}, half, Yaw(heading), QueryTriggers::Ignore)) {
        if (IsWall(*collider)) return true;
    }
    return false;
}

// Whether a vehicle can come up to some side of a wreck lying at `center` with `half` and
// `heading`: a lane out from one of its four sides, in its middle or at either corner (the forks
// take a wreck by its corner as well), is free of walls.
bool RoomToComeUp(const Physics& physics, glm::vec2 center, glm::vec2 half, float heading) {
    constexpr float kOut = kLaneGap + kLaneDepth;
    // Most wrecks lie far from every wall: one look around settles it.
    if (!WallIn(physics, center, {half.x + kOut, kLaneHalfHeight, half.y + kOut}, heading)) return true;
    const glm::vec2 across{std::cos(heading), -std::sin(heading)};  // its own x on the plan
    const glm::vec2 along{std::sin(heading), std::cos(heading)};    // its own z
    for (const float side : {1.0f, -1.0f}) {
        for (const float slide : {0.0f, 1.0f, -1.0f}) {
            const glm::vec2 sideLane = center + across * side * (half.x + kLaneGap + kLaneDepth * 0.5f) + along * slide * half.y;
            if (!WallIn(physics, sideLane, {kLaneDepth * 0.5f, kLaneHalfHeight, kLaneHalfWidth}, heading)) return true;
            const glm::vec2 endLane = center + along * side * (half.y + kLaneGap + kLaneDepth * 0.5f) + across * slide * half.x;
            if (!WallIn(physics, endLane, {kLaneHalfWidth, kLaneHalfHeight, kLaneDepth * 0.5f}, heading)) return true;
        }
    }
    return false;
}

}  // namespace

void WreckLotFence::Update() {
    if ((checkIn_ -= world().time().deltaTime()) > 0) return;
    checkIn_ = kCheckEvery;
    const glm::vec2 half = glm::max(lotSize * 0.5f - kInset, glm::vec2(0));
    std::vector<Ref<CarPicker>> stranded;
    std::vector<glm::vec2> given;  // spots handed out in this check: the physics sees them next step
    for (CarPicker* car : world().FindObjectsOfType<CarPicker>()) {
        if (!car->isWrecklot || car->isStacked || car->isDestroying || !car->isActiveAndEnabled()) continue;
        Transform& transform = car->transform();
        const glm::vec3 at = transform.position();
        const glm::vec2 offset = glm::vec2(at.x, at.z) - lotCenter;
        const bool outside = std::abs(offset.x) > lotSize.x * 0.5f || std::abs(offset.y) > lotSize.y * 0.5f;
        const Body body = Body::Of(*car);
        const char* why = outside || at.y < kBelowGround ? "left the lot" : nullptr;
        if (!why && AtRest(*car)) {
            const bool upHigh = body.lowest > kOutOfReach;
            if (upHigh || !Approachable(*car)) {
                // On one check it may be mid-bounce or mid-shove; on two in a row it has settled.
                if (std::find(strandedBefore_.begin(), strandedBefore_.end(), Ref<CarPicker>(car)) != strandedBefore_.end()) {
                    why = upHigh ? "lay out of reach" : "lay wedged where no fork reaches";
                } else {
                    stranded.emplace_back(car);
                }
            }
        }
        if (!why) continue;
        const glm::vec2 back = OpenGround(lotCenter + glm::clamp(offset, -half, half), *car, body.heading, given);
        given.push_back(back);
        transform.SetPosition({back.x, 0.5f, back.y});
        // Right side up: a wreck that tumbled over the fence would otherwise lie on its roof.
        transform.SetRotation(Yaw(body.heading));
        if (RigidBody* rigid = car->GetComponent<RigidBody>()) {
            rigid->SetVelocity(glm::vec3(0));
            rigid->SetAngularVelocity(glm::vec3(0));
        }
        Log::Info("WreckLotFence: '{}' {} at ({:.1f}, {:.1f}, {:.1f}); set back at ({:.1f}, {:.1f})", car->gameObject().name,
                  why, at.x, at.y, at.z, back.x, back.y);
    }
    strandedBefore_ = std::move(stranded);
    // Wrecks taken or gone since drop out.
    std::erase_if(reach_, [](const auto& entry) { return !entry.second.car; });
}

bool WreckLotFence::Approachable(const CarPicker& car) {
    const Physics* physics = Physics::Of(world());
    if (!physics) return true;
    const Transform& transform = car.transform();
    Reach& known = reach_[&car];
    if (known.car.Get() == &car && known.at == transform.position() && known.rotation == transform.rotation()) {
        return known.approachable;
    }
    const Body body = Body::Of(car);
    known = {Ref<CarPicker>(const_cast<CarPicker*>(&car)), transform.position(), transform.rotation(),
             RoomToComeUp(*physics, body.center, body.half, body.heading)};
    return known.approachable;
}

glm::vec2 WreckLotFence::OpenGround(glm::vec2 plan, const CarPicker& car, float heading, const std::vector<glm::vec2>& given) {
    const Physics* physics = Physics::Of(world());
    if (!physics) return plan;
    const glm::vec2 half = glm::max(lotSize * 0.5f - kInset, glm::vec2(0));
    const glm::vec2 footprint = Body::Of(car).half;
    const GameObject& self = car.gameObject();
    const auto open = [&](glm::vec2 spot) {
        if (glm::any(glm::greaterThan(glm::abs(spot - lotCenter), half))) return false;
        for (const glm::vec2 other : given) {
            if (glm::all(glm::lessThan(glm::abs(spot - other), glm::vec2(kRoom.x, kRoom.z) * 2.0f))) return false;
        }
        for (const Collider* collider :
             physics->OverlapBox({spot.x, kRoomHeight, spot.y}, kRoom, glm::quat(1, 0, 0, 0), QueryTriggers::Ignore)) {
            const GameObject& object = collider->gameObject();
            if (&object != &self && !object.transform().IsChildOf(self.transform())) return false;
        }
        return RoomToComeUp(*physics, spot, footprint, heading);
    };
    // Ring by ring outward, each ring walked in the same order, so a run sets its wrecks back
    // the same way every time. Past the first rings the search goes on over the whole lot: a
    // wreck wedged deep between heaps may have open ground only far away.
    const int rings = std::max(kSearchRings, static_cast<int>(std::ceil(glm::length(lotSize))));
    for (int ring = 0; ring <= rings; ++ring) {
        const int steps = ring == 0 ? 1 : 8 * ring;
        for (int i = 0; i < steps; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
            const glm::vec2 spot = plan + glm::vec2(std::cos(angle), std::sin(angle)) * static_cast<float>(ring);
            if (open(spot)) return spot;
        }
    }
    Log::Warning("WreckLotFence: no open ground in the lot for '{}'; set down at ({:.1f}, {:.1f})", self.name, plan.x, plan.y);
    return plan;
}

}  // namespace wl
