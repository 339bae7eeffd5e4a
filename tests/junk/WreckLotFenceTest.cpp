#include "junk/WreckLotFence.h"

#include "JunkFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace wl {
namespace {

class WreckLotFenceTest : public test::JunkFixture {
protected:
    void SetUp() override {
        JunkFixture::SetUp();
        Level();
        Spawn<WreckLotFence>("JunkCars", [](WreckLotFence& fence) {
            // Centre and size are given as x and z, so the lot runs from -20 to 20 on x and from
            // -65 to -35 on z.
            fence.lotCenter = {0, -50};
            fence.lotSize = {40, 30};
        });
    }
};

TEST_F(WreckLotFenceTest, AWreckOverTheFenceOrThroughTheGroundIsSetBackInsideAndOnesInsideStay) {
    struct Case {
        glm::vec3 at;
        glm::vec3 back;
    };
    // Only the coordinate that is out of bounds changes, and a wreck set back is put at y = 0.5.
    // The one inside keeps its 0.3, which shows that it was not touched.
    const Case cases[] = {
        {{30, 0.3f, -50}, {20 - WreckLotFence::kInset, 0.5f, -50}},   // over the east fence
        {{-5, 0.3f, -80}, {-5, 0.5f, -65 + WreckLotFence::kInset}},   // over the south fence
        {{4, -3.0f, -48}, {4, 0.5f, -48}},                              // fallen through the ground
        {{6, 0.3f, -44}, {6, 0.3f, -44}},                               // inside: left alone
    };
    std::vector<CarPicker*> cars;
    for (const Case& c : cases) cars.push_back(&LotCar(0, CarType::Standard, c.at));
    // Without gravity the cars stay at the height they were given, so any change of position is
    // the fence's doing.
    for (CarPicker* car : cars) {
        if (RigidBody* body = car->GetComponent<RigidBody>()) body->SetUseGravity(false);
    }
    RunFor(1.1);
    for (size_t i = 0; i < cars.size(); ++i) {
        const glm::vec3 now = cars[i]->transform().position();
        EXPECT_NEAR(now.x, cases[i].back.x, 1e-3f) << i;
        EXPECT_NEAR(now.y, cases[i].back.y, 1e-3f) << i;
        EXPECT_NEAR(now.z, cases[i].back.z, 1e-3f) << i;
    }
}

TEST_F(WreckLotFenceTest, AWreckOnAStackIsNotTheFencesToMove) {
    CarPicker& car = LotCar(0, CarType::Standard, {30, 0.3f, -50});
    // The same place as the first case above, which is set back; only this flag makes the
    // difference.
    car.isStacked = true;
    RunFor(1.1);
    EXPECT_EQ(car.transform().position(), glm::vec3(30, 0.3f, -50));
}

TEST_F(WreckLotFenceTest, AWreckIsSetDownOnOpenGroundNeverIntoOrOntoAHeap) {
    // A heap against the east fence, where the spot just inside the fence lies within it, and a
    // wreck resting on its top: both go to the ground beside the heap.
    world().EmplaceModule<Physics>();
    GameObject& ground = world().CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, -50});
    ground.AddComponent<Collider>(ColliderDef{.size = {60, 1, 50}, .navigationGeometry = true});
    GameObject& heap = world().CreateObject("Heap");
    heap.transform().SetPosition({14, 1.2f, -50});
    heap.AddComponent<Collider>(ColliderDef{.size = {12, 2.4f, 10}, .navigationGeometry = true});
    struct Case {
        const char* what;
        glm::vec3 at;
        double after;  // seconds: one check for a wreck outside, two for one up high
    };
    for (const Case c : {Case{"over the fence by the heap", {30, 0.3f, -50}, 1.1},
                         Case{"on the heap's top", {14, 2.4f, -49}, 2.1}}) {
        SCOPED_TRACE(c.what);
        CarPicker& car = LotCar(0, CarType::Standard, c.at);
        if (RigidBody* body = car.GetComponent<RigidBody>()) body->SetUseGravity(false);
        RunFor(c.after);
        const glm::vec3 now = car.transform().position();
        const bool inHeap = std::abs(now.x - 14) < 6 + 1 && std::abs(now.z + 50) < 5 + 1;
        EXPECT_FALSE(inHeap) << now.x << ", " << now.z;
        EXPECT_FLOAT_EQ(now.y, 0.5f);
        EXPECT_LE(std::abs(now.x), 20 - WreckLotFence::kInset + 1e-3f) << "inside the fence";
        EXPECT_LT(glm::distance(glm::vec2(now.x, now.z), glm::vec2(c.at.x, c.at.z)), 20.0f) << "near where it was";
        world().Destroy(car.gameObject());
        RunFrames(1);
    }
}

// The lot of the other tests with its north fence and a heap standing 1 m short of it, as a
// level's heap wall and fence can: the crack between them is narrower than any vehicle.
class WreckLotCrackTest : public WreckLotFenceTest {
protected:
    void SetUp() override {
        WreckLotFenceTest::SetUp();
        world().EmplaceModule<Physics>();
        Wall("Ground", {0, -0.5f, -50}, {60, 1, 50});
        Wall("NorthFence", {0, 0.8f, -34.5f}, {42, 1.6f, 1});
        Wall("Heap", {10, 1.2f, -45}, {16, 2.4f, 18});  // x 2 to 18, z -54 to -36
    }
    void Wall(const char* name, glm::vec3 at, glm::vec3 size) {
        GameObject& wall = world().CreateObject(name);
        wall.transform().SetPosition(at);
        wall.AddComponent<Collider>(ColliderDef{.size = size, .navigationGeometry = true});
    }
    /// A lot wreck with a wreck's solid body (and no rigid body: it lies exactly where put).
    CarPicker& Wreck(glm::vec3 at, glm::vec3 degrees) {
        CarPicker& car = LotCar(0, CarType::Standard, at);
        car.transform().SetEulerAngles(degrees);
        car.gameObject().AddComponent<Collider>(ColliderDef{.size = {2, 1.5f, 4}, .center = {0, 0.75f, 0}});
        RunFrames(1);
        return car;
    }
    bool InAWall(glm::vec3 at) const {
        const bool heap = std::abs(at.x - 10) < 8 + 1 && std::abs(at.z + 45) < 9 + 1;
        return heap || at.z > -35 - 2;
    }
};

TEST_F(WreckLotCrackTest, AWreckWedgedInACrackIsSetBackWhereAForkReachesItAndOnesWithinReachStay) {
    struct Case {
        const char* what;
        glm::vec3 at;
        float heading;
        bool setBack;
    };
    const Case cases[] = {
        // Lengthwise in the crack, touching the heap and the fence, as a shove leaves it.
        {"wedged in the crack", {10.2f, 0, -35.57f}, 91.6f, true},
        {"side-on against the fence", {-10, 0, -36.2f}, 90, false},
        {"in the corner of the fence and the heap", {0.8f, 0, -37.2f}, 0, false},
        {"half into the crack from its mouth", {1.5f, 0, -35.5f}, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CarPicker& car = Wreck(c.at, {0, c.heading, 0});
        RunFor(2.1);  // two checks: a wreck is wedged once it has stayed so
        const glm::vec3 now = car.transform().position();
        if (c.setBack) {
            EXPECT_FALSE(InAWall(now)) << now.x << ", " << now.z;
            EXPECT_FLOAT_EQ(now.y, 0.5f);
            EXPECT_LT(glm::distance(glm::vec2(now.x, now.z), glm::vec2(c.at.x, c.at.z)), 20.0f) << "near where it was";
            EXPECT_NEAR(car.transform().eulerAngles().y, c.heading, 0.1f) << "its heading kept";
            const glm::vec3 stays = now;
            RunFor(2.0);
            EXPECT_EQ(car.transform().position(), stays) << "where it was set down is within reach";
        } else {
            EXPECT_EQ(now, c.at);
        }
        world().Destroy(car.gameObject());
        RunFrames(1);
    }
}

TEST_F(WreckLotCrackTest, AWreckOnItsRoofIsWithinReachAndOneOverTheFenceComesBackRightSideUp) {
    // On its roof the wreck's own base is up where the roof would be; the forks take it there.
    CarPicker& onItsRoof = Wreck({-10, 1.5f, -45}, {0, 30, 180});
    CarPicker& over = Wreck({-30, 1.5f, -50}, {0, 30, 180});
    RunFor(4.1);
    EXPECT_EQ(onItsRoof.transform().position(), glm::vec3(-10, 1.5f, -45)) << "not moved back and forth";
    const glm::vec3 back = over.transform().position();
    EXPECT_NEAR(back.x, -20 + WreckLotFence::kInset, 1e-3f);
    EXPECT_FLOAT_EQ(back.y, 0.5f);
    EXPECT_NEAR(over.transform().up().y, 1.0f, 1e-4f);
    EXPECT_NEAR(over.transform().eulerAngles().y, 30.0f, 0.1f);
}

TEST_F(WreckLotCrackTest, WrecksSetBackInTheSameCheckAreSetDownApart) {
    CarPicker& first = Wreck({-30, 0.3f, -50}, {0, 0, 0});
    CarPicker& second = Wreck({-30.5f, 0.3f, -50.5f}, {0, 0, 0});
    RunFor(1.1);
    const glm::vec2 a{first.transform().position().x, first.transform().position().z};
    const glm::vec2 b{second.transform().position().x, second.transform().position().z};
    EXPECT_LT(a.x, -10.0f) << "the first was set back";
    EXPECT_GT(glm::max(std::abs(a.x - b.x), std::abs(a.y - b.y)), 4.0f) << "not one onto the other";
}

TEST_F(WreckLotFenceTest, AWreckUpHighOnlyOnceIsLeftToFall) {
    CarPicker& car = LotCar(0, CarType::Standard, {4, 2.4f, -48});
    if (RigidBody* body = car.GetComponent<RigidBody>()) body->SetUseGravity(false);
    RunFor(1.1);
    EXPECT_EQ(car.transform().position(), glm::vec3(4, 2.4f, -48)) << "one look may catch it mid-bounce";
    RunFor(1.0);
    EXPECT_FLOAT_EQ(car.transform().position().y, 0.5f);
}

}  // namespace
}  // namespace wl
