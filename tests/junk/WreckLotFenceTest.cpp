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
    const Case cases[] = {
        {{30, 0.3f, -50}, {20 - WreckLotFence::kInset, 0.5f, -50}},   // over the east fence
        {{-5, 0.3f, -80}, {-5, 0.5f, -65 + WreckLotFence::kInset}},   // over the south fence
        {{4, -3.0f, -48}, {4, 0.5f, -48}},                              // fallen through the ground
        {{6, 0.3f, -44}, {6, 0.3f, -44}},                               // inside: left alone
    };
    std::vector<CarPicker*> cars;
    for (const Case& c : cases) cars.push_back(&LotCar(0, CarType::Standard, c.at));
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
