/*
 * Checks the rotation helpers on their own and then Transform inside a world, against values that
 * can be worked out by hand with z as forward and x as right. A child's world placement is its
 * local one scaled, turned and moved by each parent in turn, and setting a world value runs that
 * backwards. World values are cached once read, so the caching tests read, change something and
 * read again, with worldVersion telling whether a transform moved. Active state follows the same
 * parent links.
 */
#include <functional>

#include "platform/core/Rotations.h"
#include "support/WorldFixture.h"

namespace wl {
namespace {

using test::WorldFixture;

// Compares axis by axis, so a failure names the one that is off. The angle checks pass a wider
// tolerance because their values are in degrees and have been through trigonometry and back.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Rotations, YawNinetyTurnsForwardIntoRight) {
    ExpectNear(Euler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(Euler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});  // pitch down
}

TEST(Rotations, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {80, 270, 120}, {0, 180, 0}};
    for (glm::vec3 angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << "," << angles.y << "," << angles.z);
        const glm::quat back = Euler(ToEuler(Euler(angles)));
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good
        // as 1.
        EXPECT_NEAR(std::abs(glm::dot(back, Euler(angles))), 1.0f, 1e-5f);
        ExpectNear(ToEuler(Euler(angles)), angles, 1e-2f);
    }
}

TEST(Rotations, LookRotationFacesTheDirection) {
    ExpectNear(LookRotation({1, 0, 1}) * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, 0, 1)));
    ExpectNear(LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});  // parallel to up still works
    const glm::quat half = Slerp(glm::quat(1, 0, 0, 0), Euler({0, 90, 0}), 0.5f);
    ExpectNear(ToEuler(half), {0, 45, 0}, 1e-2f);
}

class TransformTest : public WorldFixture {};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    GameObject& truck = world().CreateObject("truck");
    GameObject& fork = world().CreateObject("fork", &truck.transform());
    truck.transform().SetPosition({10, 0, 0});
    truck.transform().SetEulerAngles({0, 90, 0});
    fork.transform().SetLocalPosition({0, 1, 2});
    // The truck's yaw of 90 turns the local (0, 1, 2) into (2, 1, 0), and its position adds (10,
    // 0, 0).
    ExpectNear(fork.transform().position(), {12, 1, 0});
    ExpectNear(fork.transform().forward(), {1, 0, 0});

    fork.transform().SetPosition({10, 0, 5});
    // The fork is now (0, 0, 5) from the truck in the world; undoing the yaw of 90 takes z to -x,
    // which gives (-5, 0, 0).
    ExpectNear(fork.transform().localPosition(), {-5, 0, 0});
    ExpectNear(truck.transform().InverseTransformPoint(fork.transform().position()), fork.transform().localPosition());
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalValues) {
    GameObject& holder = world().CreateObject("holder");
    holder.transform().SetPosition({0, 5, 0});
    holder.transform().SetLocalScale({2, 2, 2});
    GameObject& car = world().CreateObject("car");
    car.transform().SetPosition({1, 1, 1});

    car.transform().SetParent(&holder.transform(), true);
    ExpectNear(car.transform().position(), {1, 1, 1});
    ExpectNear(car.transform().lossyScale(), {1, 1, 1});
    // The holder's placement is undone to keep the car where it was: (1 - 0) / 2 = 0.5 and (1 - 5)
    // / 2 = -2.
    ExpectNear(car.transform().localPosition(), {0.5f, -2, 0.5f});

    car.transform().SetParent(nullptr, false);
    // With false the local values are kept, so what was local under the holder now reads as the
    // world position.
    ExpectNear(car.transform().position(), {0.5f, -2, 0.5f});

    car.transform().SetParent(&holder.transform());
    // The car already hangs from the holder, so this would make the holder its own ancestor, and
    // walking up the parents would never end.
    holder.transform().SetParent(&car.transform());
    EXPECT_EQ(holder.transform().parent(), nullptr) << "a loop is refused";
    EXPECT_TRUE(Logged("descendant", LogLevel::Error));
}

TEST_F(TransformTest, CachedWorldValuesFollowEveryKindOfChangeAboveThem) {
    // Each change is made after the world values were read (so they are cached) and must show in
    // the grandchild at once, with a new world version.
    GameObject& root = world().CreateObject("root");
    GameObject& middle = world().CreateObject("middle", &root.transform());
    GameObject& leaf = world().CreateObject("leaf", &middle.transform());
    leaf.transform().SetLocalPosition({0, 0, 1});
    GameObject& other = world().CreateObject("other");
    other.transform().SetLocalPosition({0, 10, 0});

    struct Case {
        const char* change;
        std::function<void()> apply;
        glm::vec3 leafPosition;
    };
    // The cases build on one another, so their order matters. With the leaf one unit ahead, the
    // root's turn swings it from (5, 0, 1) to (6, 0, 0), the doubled scale stretches that to (7,
    // 0, 0), and turning the middle back gives (5, 0, 2). Under the other parent the middle keeps
    // its own turn of -90 and scale of 2, so the leaf lands at (-2, 10, 0).
    const Case cases[] = {
        {"root moves", [&] { root.transform().SetPosition({5, 0, 0}); }, {5, 0, 1}},
        {"root turns", [&] { root.transform().SetLocalEulerAngles({0, 90, 0}); }, {6, 0, 0}},
        {"middle grows", [&] { middle.transform().SetLocalScale(glm::vec3(2)); }, {7, 0, 0}},
        {"middle turns back", [&] { middle.transform().Rotate({0, 1, 0}, -90); }, {5, 0, 2}},
        {"middle moves to another parent", [&] { middle.transform().SetParent(&other.transform(), false); }, {-2, 10, 0}},
        {"leaf moves itself", [&] { leaf.transform().SetPosition({1, 2, 3}); }, {1, 2, 3}},
        // A top-level parent keeps its matrix for its children: one that was a child keeps no
        // matrix of its old chain, and one that moves makes it again.
        {"middle leaves for the top level", [&] { middle.transform().SetParent(nullptr, false); }, {1, -8, 3}},
        {"middle moves at the top level", [&] { middle.transform().SetLocalPosition({0, 0, 5}); }, {1, -8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const uint32_t before = leaf.transform().worldVersion();
        const uint32_t otherBefore = other.transform().worldVersion();
        c.apply();
        ExpectNear(leaf.transform().position(), c.leafPosition);
        // Column 3 of a glm matrix holds the translation, so the matrix and the position must
        // agree after each change.
        ExpectNear(leaf.transform().localToWorldMatrix()[3], c.leafPosition);
        // Asks for a different version and not for the next number, since one change may raise it
        // more than once.
        EXPECT_NE(leaf.transform().worldVersion(), before);
        EXPECT_EQ(other.transform().worldVersion(), otherBefore);  // untouched objects keep theirs
    }
    // Reading the position again must not count as a move, or whoever compares versions would see
    // movement in a still scene.
    const uint32_t settled = leaf.transform().worldVersion();
    (void)leaf.transform().position();
    EXPECT_EQ(leaf.transform().worldVersion(), settled);
    ExpectNear(leaf.transform().InverseTransformPoint(leaf.transform().TransformPoint({1, 1, 1})), {1, 1, 1});
}

TEST_F(TransformTest, WritingTheValuesAlreadyThereMovesNothing) {
    // Objects set to where they are every frame (a billboard facing a still camera, a player
    // held at its height) must not mark their subtree as moved.
    GameObject& root = world().CreateObject("root");
    root.transform().SetPosition({1, 2, 3});
    root.transform().SetLocalEulerAngles({0, 30, 0});
    GameObject& leaf = world().CreateObject("leaf", &root.transform());
    leaf.transform().SetLocalPosition({0, 0, 1});
    leaf.transform().SetLocalEulerAngles({0, 10, 0});
    const uint32_t rootVersion = root.transform().worldVersion();
    const uint32_t leafVersion = leaf.transform().worldVersion();
    // The root has no parent, so its world position is its local one and the value written back is
    // exactly the value held.
    root.transform().SetPosition(root.transform().position());
    root.transform().SetLocalEulerAngles({0, 30, 0});
    root.transform().SetLocalScale(root.transform().localScale());
    leaf.transform().SetLocalPosition(leaf.transform().localPosition());
    leaf.transform().SetLocalEulerAngles({0, 10, 0});
    EXPECT_EQ(root.transform().worldVersion(), rootVersion);
    EXPECT_EQ(leaf.transform().worldVersion(), leafVersion);
    // The control for the checks above: a version that never changed would pass them all, so a
    // real move has to alter the child's.
    root.transform().SetPosition({1, 2, 4});
    EXPECT_NE(leaf.transform().worldVersion(), leafVersion) << "a real move still reaches the child";
}

TEST_F(TransformTest, DeactivatingAParentDeactivatesItsChildrenInTheHierarchy) {
    GameObject& parent = world().CreateObject("parent");
    GameObject& child = world().CreateObject("child", &parent.transform());
    parent.SetActive(false);
    // The child's own flag is untouched; activeInHierarchy also asks the parents. That is why
    // leaving the inactive parent is enough to make it active again, without a SetActive call.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    child.transform().SetParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
}

}  // namespace
}  // namespace wl
