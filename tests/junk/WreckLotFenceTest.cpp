/*
 * Puts wrecks outside a fenced lot, below its ground and inside it, then checks where they are
 * after the fence has had time to act. Strays must come back just inside the nearest edge, while
 * wrecks inside the lot or on a stack keep their place.
 */
#include "junk/WreckLotFence.h"

#include "JunkFixture.h"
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

}  // namespace
}  // namespace wl
