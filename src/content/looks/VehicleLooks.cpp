/*
 * Builds the player's walking figure and vehicle bodies out of simple shapes. A forklift's
 * capacity level is turned into a growth factor, a paint and a class, and the seat, fork and stack
 * points come from the same level, so the mesh and the points that other code asks for agree. The
 * bigger forklifts are ordinary forklift bodies at a fixed level with one more slab.
 */
#include "content/looks/VehicleLooks.h"

#include "content/looks/Shapes.h"

#include <algorithm>

namespace wl {
namespace {

using namespace shapes;

const glm::vec4 kTyre = Rgb(0x26262a);
const glm::vec4 kSteel = Rgb(0x5b6068);
const glm::vec4 kSeat = Rgb(0x303238);

// Three classes of forklift, as the stack containers: levels 0-10, 11-15, 16-20.
int ClassOf(int level) { return level <= 10 ? 0 : (level <= 15 ? 1 : 2); }

// Growth jumps at each class and then adds 0.025 per level inside it. Level 10 gives 1.0 + 0.25 =
// 1.25, level 11 gives 1.35, and level 20 gives 1.7 + 0.1 = 1.8. Levels outside 0 to 20 are
// clamped, so 25 also gives 1.8.
float GrowthOf(int level) {
    level = std::clamp(level, 0, 20);
    const float classBase[3] = {1.0f, 1.35f, 1.7f};
    const int firstOfClass[3] = {0, 11, 16};
    const int cls = ClassOf(level);
    return classBase[cls] + 0.025f * static_cast<float>(level - firstOfClass[cls]);
}

glm::vec4 PaintOf(int level) {
    const int paints[3] = {0xf2b32e, 0xe2672a, 0x3f8fd9};
    // The class is 0, 1 or 2 for any integer, so the index stays inside the array even without a
    // clamp.
    return Rgb(paints[ClassOf(level)]);
}

}  // namespace

Mesh VehicleLooks::Character() {
    Mesh mesh;
    const glm::vec4 skin = Rgb(0xe8b98f);
    const glm::vec4 vest = Rgb(0xff7a1a);
    const glm::vec4 jeans = Rgb(0x2f4a7a);
    mesh.Add(Rounded({0.22f, 0.8f, 0.26f}, {-0.16f, 0.4f, 0}, jeans, 0.08f));
    mesh.Add(Rounded({0.22f, 0.8f, 0.26f}, {0.16f, 0.4f, 0}, jeans, 0.08f));
    mesh.Add(Rounded({0.62f, 0.7f, 0.36f}, {0, 1.15f, 0}, vest, 0.1f));
    mesh.Add(Rounded({0.16f, 0.62f, 0.18f}, {-0.4f, 1.12f, 0}, vest, 0.07f));
    mesh.Add(Rounded({0.16f, 0.62f, 0.18f}, {0.4f, 1.12f, 0}, vest, 0.07f));
    mesh.Add(Rounded({0.34f, 0.34f, 0.34f}, {0, 1.7f, 0}, skin, 0.14f));
    mesh.Add(Rounded({0.38f, 0.14f, 0.40f}, {0, 1.88f, 0.02f}, Rgb(0xf5d02a), 0.06f));  // hard hat
    return mesh;
}

Mesh VehicleLooks::ForkLift(int capacityLevel) {
    const float g = GrowthOf(capacityLevel);
    const glm::vec4 paint = PaintOf(capacityLevel);
    Mesh mesh;
    mesh.Add(Rounded({1.7f * g, 0.8f * g, 2.6f * g}, {0, 0.75f * g, -0.2f * g}, paint, 0.15f));
    mesh.Add(Box({1.5f * g, 0.7f * g, 0.7f * g}, {0, 0.95f * g, -1.45f * g}, kSteel));  // counterweight
    // The seat is where the character's sitting pose lands for this class (VehicleLooks::SeatOf).
    const glm::vec3 seat = SeatOf(capacityLevel);
    const float deck = 1.15f * g;
    // The deck is the chassis top, 0.75g + 0.4g. A block fills the gap up to the seat only where
    // there is one: level 0 needs 1.255 - 1.15 = 0.105, but at level 10 the deck has risen to
    // 1.4375, above 1.255, and the block's height would be negative.
    if (seat.y - 0.12f > deck) {
        mesh.Add(Box({1.2f * g, seat.y - 0.12f - deck, 1.0f}, {0, (seat.y - 0.12f + deck) * 0.5f, seat.z}, paint));
    }
    mesh.Add(Box({0.7f, 0.25f, 0.7f}, {0, seat.y - 0.12f, seat.z}, kSeat));
    mesh.Add(Box({0.7f, 0.8f, 0.15f}, {0, seat.y + 0.3f, seat.z - 0.4f}, kSeat));
    // The cage over the seat.
    const float roof = seat.y + 1.3f;
    for (float x : {-0.75f, 0.75f}) {
        for (float z : {seat.z - 0.6f, seat.z + 0.8f}) {
            mesh.Add(Box({0.08f, roof - deck, 0.08f}, {x * g, (roof + deck) * 0.5f, z}, kSteel));
        }
    }
    mesh.Add(Box({1.6f * g, 0.08f, 1.6f}, {0, roof, seat.z + 0.1f}, kSteel));
    // The mast in front; its rails grow with the class, as the stacks it carries do.
    const float mast = 2.6f * g + 0.6f * static_cast<float>(ClassOf(capacityLevel));
    // Height follows both growth and class: 2.6 at level 0, and 2.6 * 1.8 + 1.2 = 5.88 at level
    // 20.
    for (float x : {-0.55f, 0.55f}) mesh.Add(Box({0.14f * g, mast, 0.14f * g}, {x * g, mast * 0.5f, 1.2f * g}, kSteel));
    mesh.Add(Box({1.24f * g, 0.12f * g, 0.12f * g}, {0, mast, 1.2f * g}, kSteel));
    const glm::vec3 fork = ForkSize(capacityLevel);
    const glm::vec3 forkCenter = ForkCenter(capacityLevel);
    for (float x : {-0.4f, 0.4f}) mesh.Add(Box({0.16f * g, fork.y, fork.z}, {x * g, forkCenter.y, forkCenter.z}, kSteel));
    for (float x : {-0.8f, 0.8f}) {
        // Each wheel's centre is half its diameter up, so the tyres touch y 0 at every growth
        // factor.
        mesh.Add(AxleX(0.75f * g, 0.35f * g, {x * g, 0.375f * g, 0.7f * g}, kTyre));
        mesh.Add(AxleX(0.6f * g, 0.3f * g, {x * g, 0.3f * g, -1.2f * g}, kTyre));
    }
    return mesh;
}

glm::vec3 VehicleLooks::SeatOf(int capacityLevel) {
    const glm::vec3 seats[3] = {{0, 1.375f, -0.4f}, {0, 2.16f, -1.15f}, {0, 3.1f, -1.6f}};
    // Seats are fixed per class and do not scale with growth, so within a class the chassis grows
    // around an unmoving seat.
    return seats[ClassOf(capacityLevel)];
}

glm::vec3 VehicleLooks::ForkCenter(int capacityLevel) {
    const float g = GrowthOf(capacityLevel);
    // The forks start at 1.25g, just ahead of the mast's centre at 1.2g, and 0.8g is half their
    // length. With g = 1 they run from z 1.25 to 2.85. Change this together with the length in
    // ForkSize.
    return {0, 0.25f, 1.25f * g + 0.8f * g};
}

glm::vec3 VehicleLooks::ForkSize(int capacityLevel) {
    const float g = GrowthOf(capacityLevel);
    return {1.2f * g, 0.12f, 1.6f * g};
}

glm::vec3 VehicleLooks::StackBase(int capacityLevel) {
    const glm::vec3 fork = ForkCenter(capacityLevel);
    // The fork plates are 0.12 thick, so their top is 0.06 above centre; 0.1 leaves the stack 0.04
    // clear of them.
    return {0, fork.y + 0.1f, fork.z};
}

Mesh VehicleLooks::Shredder() {
    Mesh mesh;
    const glm::vec4 paint = Rgb(0x4caf50);
    mesh.Add(Rounded({2.2f, 1.2f, 4.4f}, {0, 1.1f, 0}, paint, 0.2f));
    mesh.Add(Box({2.4f, 0.9f, 0.9f}, {0, 0.7f, 2.6f}, kSteel));
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.4f, 1.2f}) mesh.Add(AxleX(0.9f, 0.4f, {x, 0.45f, z}, kTyre));
    }
    return mesh;
}

Mesh VehicleLooks::BigForkLift() {
    Mesh mesh = ForkLift(10);
    mesh.Add(Box({2.0f, 0.3f, 3.0f}, {0, 0.2f, -0.2f}, Rgb(0xc0392b)));
    return mesh;
}

Mesh VehicleLooks::SuperForkLift() {
    Mesh mesh = ForkLift(20);
    mesh.Add(Box({2.6f, 0.3f, 3.6f}, {0, 0.25f, -0.2f}, Rgb(0x8e44ad)));
    return mesh;
}

}  // namespace wl
