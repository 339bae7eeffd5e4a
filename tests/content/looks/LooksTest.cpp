/*
 * Checks the generated car and fork lift models against the rules that other code relies on when
 * it places them. The tests compare outline keys, list entries and the bounds of built meshes, so
 * no world or scene is needed.
 */
#include "content/looks/CarLooks.h"
#include "content/looks/VehicleLooks.h"
#include "platform/scene/MeshGeometry.h"

#include <gtest/gtest.h>

#include <set>

namespace wl {
namespace {

TEST(CarLooks, EveryTypeHasItsOwnOutlineAndTheListsMatchTheRegistry) {
    // The second argument is the same for all six, so only the type can make the keys differ; two
    // equal outlines would shrink the set below 6.
    std::set<uint64_t> outlines;
    for (CarType type : {CarType::Car, CarType::F1, CarType::Sport, CarType::Truck, CarType::Van, CarType::Galileo}) {
        outlines.insert(CarLooks::Model(type, glm::vec4(1)).key());
    }
    EXPECT_EQ(outlines.size(), 6u);
    // Four cars, four F1, two sport, five trucks, three vans, four Galileo, as the registry loads them.
    EXPECT_EQ(CarLooks::Models().size(), 22u);
    // Index 3 is the last of the four cars. Index 14 is the last of the five trucks, since 4 + 4 +
    // 2 + 5 = 15 entries end there.
    EXPECT_EQ(CarLooks::Models()[3].path, "Vehicles/Car_Taxi");
    EXPECT_EQ(CarLooks::Models()[14].path, "Vehicles/Truck_Yellow");
    std::set<std::string> paths;
    for (const CarLooks::ModelEntry& entry : CarLooks::Models()) paths.insert(entry.path);
    EXPECT_EQ(paths.size(), 22u);
    EXPECT_EQ(CarLooks::Paints().size(), 8u);
}

TEST(CarLooks, ListedModelsLieAlongXAtTwoThirdsOfTheStandardCar) {
    // The junk vehicle spawns them turned 90 degrees at 1.5 times their scale.
    const MeshGeometry standard = MeshGeometry::Build(CarLooks::Standard());
    const MeshGeometry model = MeshGeometry::Build(CarLooks::Model(CarType::Car, glm::vec4(1)));
    const glm::vec3 standardSize = standard.boundsMax - standard.boundsMin;
    const glm::vec3 modelSize = model.boundsMax - model.boundsMin;
    // The standard car is longest along z and the listed model along x, which is what the quarter
    // turn makes up for. The scale of 1.5 then cancels the two thirds.
    EXPECT_GT(standardSize.z, standardSize.x);
    EXPECT_GT(modelSize.x, modelSize.z);
    EXPECT_NEAR(modelSize.x * 1.5f, standardSize.z, 0.05f);
}

TEST(VehicleLooks, TheForkLiftGrowsWithItsCapacityLevelAndSeatsTheCharacterWherePlayerCtrlPutsIt) {
    float lastLength = 0;
    for (int level = 0; level <= 20; ++level) {
        const MeshGeometry body = MeshGeometry::Build(VehicleLooks::ForkLift(level));
        const float length = body.boundsMax.z - body.boundsMin.z;
        // Each level must be strictly longer than the one before, so two levels of equal length
        // fail too.
        EXPECT_GT(length, lastLength) << "level " << level;
        lastLength = length;
    }
    // The character's seat by class (levels up to 10, 11 to 15, 16 on) and the sitting pose's feet.
    struct Seat {
        int level;
        glm::vec3 character;
    };
    for (const Seat& seat : {Seat{0, {0, -1.32f, 1.1f}}, Seat{11, {0, -0.531f, 0.352f}}, Seat{16, {0, 0.43f, -0.1f}}}) {
        // Adds up where the character's hips end up, with 0.75 as their height above the feet.
        // Each sampled level is the first of its class, so an error at a class boundary shows.
        const glm::vec3 hips = seat.character + VehicleLooks::kSittingOffset + glm::vec3(0, 0.75f, 0);
        const glm::vec3 top = VehicleLooks::SeatOf(seat.level);
        EXPECT_NEAR(hips.y, top.y, 0.05f) << "level " << seat.level;
        EXPECT_NEAR(hips.z, top.z, 0.05f) << "level " << seat.level;
    }
}

}  // namespace
}  // namespace wl
