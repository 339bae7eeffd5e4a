/*
 * Ray and overlap queries run against a small fixed scene that the fixture's constructor builds
 * from two solid boxes and one trigger. Each object is tagged with its own name, so a result is
 * identified by its tag. The constructor runs one frame before a test body queries anything, and
 * the tests leave the scene as it is, so the expected hits follow from the positions and sizes
 * given there.
 */
#include "support/WorldFixture.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>

namespace wl {
namespace {

class PhysicsQueryTest : public test::WorldFixture {
protected:
    PhysicsQueryTest() : physics(world().EmplaceModule<Physics>()) {
        Make("Wall", {0, 1, 10}, ColliderDef{.size = {10, 2, 1}});
        Make("Pad", {0, 0, 5}, ColliderDef{.size = {2, 1, 2}, .isTrigger = true});
        Make("Car", {6, 0.5f, 0}, ColliderDef{.size = {2, 1, 4}});
        RunFrames(1);
    }

    GameObject& Make(const std::string& name, glm::vec3 position, ColliderDef def) {
        GameObject& object = world().CreateObject(name);
        object.tag = name;
        object.transform().SetPosition(position);
        object.AddComponent<Collider>(def);
        return object;
    }

    static bool Has(const std::vector<Collider*>& found, const std::string& tag) {
        return std::any_of(found.begin(), found.end(), [&tag](Collider* c) { return c->gameObject().tag == tag; });
    }

    Physics& physics;
};

TEST_F(PhysicsQueryTest, ARayStopsAtTheFirstSolidColliderAndPassesTriggersUnlessAsked) {
    std::optional<RaycastHit> hit = physics.Raycast({0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().tag, "Wall");
    // The wall is centred at z 10 and is 1 thick, so its near face lies at 9.5.
    EXPECT_NEAR(hit->point.z, 9.5f, 0.05f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3);

    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 1}, 5.0f)) << "the wall is beyond the distance";
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, -1})) << "nothing behind";

    // At y 0.2 the ray runs through the pad, which spans y -0.5 to 0.5 and lies in front of the
    // wall.
    std::optional<RaycastHit> withTriggers = physics.Raycast({0, 0.2f, 0}, {0, 0, 1}, 100, QueryTriggers::Collide);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->collider->gameObject().tag, "Pad");
}

TEST_F(PhysicsQueryTest, OverlapsFindEveryColliderTouchingTheShapeOnce) {
    const std::vector<Collider*> nearPad = physics.OverlapSphere({0, 0, 5}, 1.5f);
    EXPECT_EQ(nearPad.size(), 1u);
    EXPECT_TRUE(Has(nearPad, "Pad"));
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 5}, 1.5f, QueryTriggers::Ignore).empty());

    // The second argument acts as half extents: the box covers z -1 to 11 and so reaches the wall
    // at 9.5. Taken as full sizes it would end at z 8.
    const std::vector<Collider*> wide = physics.OverlapBox({3, 0.5f, 5}, {4, 1, 6});
    EXPECT_TRUE(Has(wide, "Pad"));
    EXPECT_TRUE(Has(wide, "Car"));
    EXPECT_TRUE(Has(wide, "Wall"));
    EXPECT_EQ(wide.size(), 3u);
    EXPECT_TRUE(physics.OverlapSphere({-20, 0, -20}, 1).empty());
}

}  // namespace
}  // namespace wl
