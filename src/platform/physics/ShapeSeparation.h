#pragma once
// ShapeSeparation: how far apart two of the colliders' shapes are, for pairs that only need a yes
// or no (a trigger and what is in it). Bullet answers those with full contact manifolds
// (box-box clipping, GJK and EPA); a separating-axis test and a capsule's closest approach to a
// box give the same answer at a fraction of the cost. Internal to src/platform/physics.

#include <btBulletCollisionCommon.h>

#include <limits>
#include <optional>

namespace wl::physics {

/// The signed distance between the surfaces of two boxes, spheres or capsules as Bullet holds
/// them (margins included): positive apart, negative overlapping (about the depth). Box pairs
/// take the largest gap along the 15 separating axes, as Bullet's box-box test does; anything
/// round takes its exact closest approach. Nothing for a shape of any other kind. Shapes found
/// further apart than `enough` are not measured further: the answer is then only known to be
/// above it. A round shape found within `touching` of a box is not measured further either:
/// the answer is then only known to be at most that (a trigger asks no more).
std::optional<float> ShapeSeparation(const btCollisionShape& a, const btTransform& placeA, const btCollisionShape& b,
                                     const btTransform& placeB, float enough = std::numeric_limits<float>::infinity(),
                                     float touching = -std::numeric_limits<float>::infinity());

}  // namespace wl::physics
