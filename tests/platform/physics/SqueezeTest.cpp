#include "support/WorldFixture.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace wl {
namespace {

// A wreck caught between a forklift (kinematic, driven on) and a machine's frame (static) must be
// pushed out, not fired away: the lot would lose it over the fence.
class PhysicsSqueezeTest : public test::WorldFixture {};

TEST_F(PhysicsSqueezeTest, ABodyPressedAgainstAWallByAKinematicMoverIsNotFlungAway) {
    world().EmplaceModule<Physics>();
    GameObject& ground = world().CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Collider>(ColliderDef{.size = {40, 1, 40}});
    GameObject& wall = world().CreateObject("Wall");
    wall.transform().SetPosition({0, 1, 3});
    wall.AddComponent<Collider>(ColliderDef{.size = {6, 2, 1}});

    GameObject& car = world().CreateObject("Car");
    car.transform().SetPosition({0, 0.5f, 1.5f});
    RigidBody& body = car.AddComponent<RigidBody>(RigidBodyDef{.mass = 40});
    car.AddComponent<Collider>(ColliderDef{.size = {1.5f, 1, 1.5f}});

    GameObject& fork = world().CreateObject("Fork");
    fork.transform().SetPosition({0, 0.5f, -1});
    fork.AddComponent<RigidBody>(RigidBodyDef{.isKinematic = true});
    fork.AddComponent<Collider>(ColliderDef{.size = {2, 1, 1}});

    float fastest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        // The fork drives on into the car and the wall behind it, further than there is room.
        glm::vec3 p = fork.transform().position();
        fork.transform().SetPosition({p.x, p.y, std::min(p.z + 0.05f, 1.6f)});
        RunFrames(1);
        fastest = std::max(fastest, glm::length(body.velocity()));
    }
    EXPECT_LT(fastest, 12.0f) << "squeezed out at a walking pace, not shot out";
    EXPECT_LT(glm::length(car.transform().position()), 10.0f) << "the car stays near where it was";
}

}  // namespace
}  // namespace wl
