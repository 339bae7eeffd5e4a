#include "support/WorldFixture.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

class CharacterControllerTest : public test::WorldFixture {
protected:
    CharacterControllerTest() {
        world().EmplaceModule<Physics>();
        Static("Ground", {0, -0.5f, 0}, {40, 1, 40});
        // A wall whose near face is the plane x = 2.
        Static("Wall", {2.5f, 1.5f, 0}, {1, 3, 40});
        GameObject& player = world().CreateObject("Player");
        player.tag = "MainCharacter";
        character = &player.AddComponent<CharacterController>(CharacterControllerDef{.radius = 0.5f, .height = 2, .center = {0, 1, 0}});
        RunFrames(1);
    }

    void Static(const std::string& name, glm::vec3 position, glm::vec3 size) {
        GameObject& object = world().CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<Collider>(ColliderDef{.size = size});
    }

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

}  // namespace
}  // namespace wl
