#include "support/WorldFixture.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

class CharacterControllerTest : public test::WorldFixture {
protected:
    CharacterControllerTest() {
        world().EmplaceModule<Physics>();
        ground = &Static("Ground", {0, -0.5f, 0}, {40, 1, 40});
        // A wall whose near face is the plane x = 2.
        Static("Wall", {2.5f, 1.5f, 0}, {1, 3, 40});
        GameObject& player = world().CreateObject("Player");
        player.tag = "MainCharacter";
        character = &player.AddComponent<CharacterController>(CharacterControllerDef{.radius = 0.5f, .height = 2, .center = {0, 1, 0}});
        RunFrames(1);
    }

    GameObject& Static(const std::string& name, glm::vec3 position, glm::vec3 size) {
        GameObject& object = world().CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<Collider>(ColliderDef{.size = size});
        return object;
    }

    /// Stands still for a few frames, as a player not touching the stick does.
    void Stand(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            character->Move(glm::vec3(0));
            RunFrames(1);
        }
    }

    GameObject* ground = nullptr;
    CharacterController* character = nullptr;
};

TEST_F(CharacterControllerTest, SlidesAlongAWallAndStopsAtIt) {
    Transform& transform = character->transform();
    // Walk diagonally into the wall for a second at 6 m/s on each axis.
    for (int frame = 0; frame < 60; ++frame) {
        character->Move({0.1f, 0, 0.1f});
        RunFrames(1);
    }
    const glm::vec3 p = transform.position();
    EXPECT_LE(p.x, 1.5f + 1e-3f) << "the capsule's side stops at the wall";
    EXPECT_GT(p.x, 1.4f) << "it reaches the wall rather than stopping short";
    EXPECT_GT(p.z, 5.5f) << "the part of the motion along the wall is kept";
    EXPECT_NEAR(p.y, 0.0f, 0.02f) << "sliding along the wall neither lifts nor sinks it";
    EXPECT_TRUE(character->collisionFlags() & CollidedSides);

    // Straight into the wall, and a single long step that would jump it: neither gets through.
    character->Move({0.5f, 0, 0});
    EXPECT_LE(transform.position().x, 1.5f + 1e-3f);
    character->Move({10, 0, 0});
    EXPECT_LE(transform.position().x, 1.5f + 1e-3f);
    EXPECT_NEAR(transform.position().z, p.z, 1e-3f) << "a move straight into the wall has nothing to slide along";

    // Walking away is free again.
    character->Move({-1, 0, 0});
    EXPECT_NEAR(transform.position().x, p.x - 1, 0.05f);
    EXPECT_EQ(character->collisionFlags(), CollidedNone);
}

// One long move hits a wall at an angle and slides off sideways, out of the straight path, into a
// fence: the slide still meets the fence (a move's queries cover everything its slides can reach).
TEST_F(CharacterControllerTest, ASlideOffAnAngledWallStopsAtWhatItLeadsInto) {
    GameObject& angled = Static("Angled", {-4, 1.5f, 0}, {1, 3, 20});
    angled.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    Static("Fence", {-5, 1.5f, -2}, {10, 3, 1});  // near face: the plane z = -1.5
    RunFrames(1);

    character->Move({-8, 0, 0});
    const glm::vec3 p = character->transform().position();
    EXPECT_LT(p.z, -0.5f) << "the angled wall turned the move sideways";
    EXPECT_GE(p.z, -1.0f - 1e-3f) << "the capsule's side stops at the fence";
    EXPECT_TRUE(character->collisionFlags() & CollidedSides);
}

// A character standing still asks the world the same each frame; whatever changes around it -
// something close by grown into it, a body near it driven into it, the ground going - still
// reaches it.
TEST_F(CharacterControllerTest, AStandingCharacterHearsOfEveryChangeAroundIt) {
    Transform& transform = character->transform();
    Stand(5);
    ASSERT_TRUE(character->isGrounded());
    EXPECT_NEAR(transform.position().y, 0.0f, 0.02f);

    // A crate 3 cm from the capsule's side, then grown into it.
    float x = transform.position().x;
    GameObject& crate = Static("Crate", {x + 1.03f, 1, 0}, {1, 1, 1});
    Stand(3);
    EXPECT_FLOAT_EQ(transform.position().x, x) << "the crate is not in the way yet";
    crate.GetComponent<Collider>()->SetDefinition(ColliderDef{.size = {1.2f, 1, 1}});
    Stand(1);
    EXPECT_LT(transform.position().x, x - 0.05f) << "pushed away from the grown crate";
    world().Destroy(crate);
    Stand(3);

    // A kinematic body 3 cm away, then driven into it while it stands.
    x = transform.position().x;
    GameObject& fork = world().CreateObject("Fork");
    fork.transform().SetPosition({x - 1.03f, 1, 0});
    fork.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = true});
    fork.AddComponent<Collider>(ColliderDef{.size = {1, 0.5f, 1}});
    Stand(3);
    EXPECT_FLOAT_EQ(transform.position().x, x) << "the fork is not in the way yet";
    fork.transform().SetPosition({x - 0.85f, 1, 0});
    RunFrames(1);
    Stand(1);
    EXPECT_GT(transform.position().x, x + 0.1f) << "pushed by the fork";
    world().Destroy(fork);
    Stand(3);

    // The ground goes: standing on nothing, it is no longer grounded.
    ASSERT_TRUE(character->isGrounded());
    world().Destroy(*ground);
    RunFrames(1);
    Stand(1);
    EXPECT_FALSE(character->isGrounded());
}

}  // namespace
}  // namespace wl
