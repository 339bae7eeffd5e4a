/*
 * Checks ShapeSeparation, which gives a signed distance between two placed shapes: positive for a
 * gap, negative for a depth, empty for a pair it does not measure. One test draws random shapes
 * and poses from a seeded generator and compares the sign with the contacts Bullet reports for the
 * same two objects. The other places shapes by hand, where the distance can be worked out on
 * paper.
 */
#include "platform/physics/ShapeSeparation.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace wl::physics {
namespace {

enum class Kind { Box, Sphere, Capsule };

std::unique_ptr<btCollisionShape> MakeShape(Kind kind, std::mt19937& random) {
    std::uniform_real_distribution<float> size(0.1f, 2.0f);
    switch (kind) {
        case Kind::Box: {
            auto box = std::make_unique<btBoxShape>(btVector3(size(random), size(random), size(random)));
            // On a btBoxShape the margin lies inside the half extents, so setting it leaves the
            // outer size as drawn.
            box->setMargin(0.04f);
            return box;
        }
        case Kind::Sphere:
            return std::make_unique<btSphereShape>(size(random));
        case Kind::Capsule:
        default:
            return std::make_unique<btCapsuleShape>(size(random) * 0.5f, size(random) * 2);
    }
}

btTransform RandomPlace(std::mt19937& random, float spread) {
    std::uniform_real_distribution<float> unit(-1, 1);
    // The last component falls between 0.5 and 2.5, so the quaternion is never near zero length
    // and can be normalized.
    btQuaternion rotation(unit(random), unit(random), unit(random), unit(random) + 1.5f);
    rotation.normalize();
    return btTransform(rotation, btVector3(unit(random), unit(random), unit(random)) * spread);
}

/// Bullet's own answer: the deepest contact its narrowphase finds, or nothing.
struct Deepest : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*, int,
                             int) override {
        // Penetration is a negative distance, so the minimum is the deepest point. With no contact
        // reported the value stays at 1e9, which the check for shapes apart accepts.
        deepest = std::min(deepest, point.getDistance());
        return 0;
    }
    float deepest = 1e9f;
};

// Over random sizes and poses our test and Bullet's narrowphase agree on overlapping or apart
// wherever either is clear of the surface by more than a contact's tolerance.
TEST(ShapeSeparationTest, AgreesWithBulletsNarrowphaseOnWhatOverlaps) {
    struct Case {
        const char* name;
        Kind a;
        Kind b;
    };
    const Case cases[] = {
        {"box and box", Kind::Box, Kind::Box},           {"capsule and box", Kind::Capsule, Kind::Box},
        {"box and sphere", Kind::Box, Kind::Sphere},     {"capsule and capsule", Kind::Capsule, Kind::Capsule},
        {"sphere and capsule", Kind::Sphere, Kind::Capsule}, {"sphere and sphere", Kind::Sphere, Kind::Sphere},
    };
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld bullet(&dispatcher, &broadphase, &configuration);
    // One generator runs through all the cases, so adding or reordering one changes the shapes and
    // poses of those after it.
    std::mt19937 random(11);
    constexpr float kTolerance = 0.01f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int overlapping = 0, apart = 0;
        for (int i = 0; i < 400; ++i) {
            // The collision objects hold plain pointers to these shapes, so the shapes are
            // declared first and destroyed last.
            const auto shapeA = MakeShape(c.a, random);
            const auto shapeB = MakeShape(c.b, random);
            btCollisionObject a, b;
            a.setCollisionShape(shapeA.get());
            b.setCollisionShape(shapeB.get());
            a.setWorldTransform(RandomPlace(random, 0.5f));
            b.setWorldTransform(RandomPlace(random, 2.5f));
            const std::optional<float> ours = ShapeSeparation(*shapeA, a.getWorldTransform(), *shapeB, b.getWorldTransform());
            ASSERT_TRUE(ours.has_value());
            // Told when to stop measuring (far enough, or touching enough), it still tells near
            // from far and touching from not the same way.
            const float cut =
                *ShapeSeparation(*shapeA, a.getWorldTransform(), *shapeB, b.getWorldTransform(), kTolerance, kTolerance / 2);
            // Only the side of each limit has to match, not the value: for a true gap of 0.8 the
            // cut result may be anything above 0.01.
            EXPECT_EQ(cut > kTolerance, *ours > kTolerance) << "case " << i;
            EXPECT_EQ(cut <= kTolerance / 2, *ours <= kTolerance / 2) << "case " << i;
            Deepest theirs;
            bullet.contactPairTest(&a, &b, theirs);
            // Results from -0.01 to 0.01 are counted on neither side, as the two methods may
            // differ that close to touching.
            if (*ours < -kTolerance) {
                ++overlapping;
                EXPECT_LT(theirs.deepest, 0.0f) << "case " << i << ": ours " << *ours;
            } else if (*ours > kTolerance) {
                ++apart;
                EXPECT_GT(theirs.deepest, -1e-3f) << "case " << i << ": ours " << *ours;
            }
        }
        // Without these counts the test could pass with nearly every pose on one side or inside
        // the tolerance band.
        EXPECT_GT(overlapping, 50) << "the poses cover overlaps";
        EXPECT_GT(apart, 50) << "and gaps";
    }
}

TEST(ShapeSeparationTest, MeasuresTheGapBetweenFacingShapes) {
    btBoxShape box(btVector3(1, 1, 1));
    btCapsuleShape capsule(0.5f, 1);  // reaches 1 m from its centre along Y
    btSphereShape sphere(0.5f);
    const btTransform origin = btTransform::getIdentity();
    auto at = [](float x, float y) { return btTransform(btQuaternion::getIdentity(), btVector3(x, y, 0)); };
    // A box turned 45 degrees about Y: its edge points at the other box's face.
    const btTransform turned(btQuaternion(btVector3(0, 1, 0), SIMD_PI / 4), btVector3(3, 0, 0));
    EXPECT_NEAR(*ShapeSeparation(box, origin, box, at(2.5f, 0)), 0.5f, 1e-4f);
    // The turned box reaches sqrt(2) towards the other, whose face is at 1: 3 - 1 - 1.414 leaves
    // about 0.586.
    EXPECT_NEAR(*ShapeSeparation(box, origin, box, turned), 2 - std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(*ShapeSeparation(box, origin, capsule, at(0, 2.25f)), 0.25f, 1e-3f);
    EXPECT_NEAR(*ShapeSeparation(capsule, at(1.75f, 0), box, origin), 0.25f, 1e-3f);
    // The sphere's centre is inside the box, 0.75 below the top face; adding the radius of 0.5
    // gives a depth of 1.25.
    EXPECT_NEAR(*ShapeSeparation(box, origin, sphere, at(0, 0.25f)), -1.25f, 1e-3f);
    EXPECT_NEAR(*ShapeSeparation(capsule, origin, sphere, at(0, 1.75f)), 0.25f, 1e-4f);
    btCylinderShape cylinder(btVector3(1, 1, 1));
    EXPECT_FALSE(ShapeSeparation(cylinder, origin, box, at(0, 3)).has_value()) << "left to Bullet";
}

}  // namespace
}  // namespace wl::physics
