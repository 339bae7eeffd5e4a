/*
 * Builds the junk vehicles from simple shapes in code. Each builder lays one outline along Z,
 * front towards +Z, and has Wheels add the corners at ground level. Model picks the builder by
 * type, hands it dulled paint and sends the result through TurnToX, which shrinks it and lays it
 * along X. Standard skips both steps and stays white, because its colour comes from a material in
 * Paints. Models is the fixed table of paths, types and undulled colours.
 */
#include "content/looks/CarLooks.h"

#include "content/looks/Shapes.h"

namespace wl {
namespace {

using namespace shapes;

const glm::vec4 kTyre = Rgb(0x26262a);
const glm::vec4 kGlass = Rgb(0x3d4f5c);
const glm::vec4 kRust = Rgb(0x8a4b2a);
const glm::vec4 kChrome = Rgb(0xb9bcc2);

// Darkens red, green and blue only and forces alpha to 1. Builders reached through Model get paint
// that is already dulled, so a part that calls this again ends at 0.82 * 0.82, about 0.67 of the
// listed colour.
glm::vec4 Dull(glm::vec4 color, float amount = 0.82f) { return {glm::vec3(color) * amount, 1.0f}; }

// Wheels of a car pointing along Z; `missing` leaves one corner on its rim (a wreck).
void Wheels(Mesh& mesh, float halfTrack, float halfBase, float diameter, int missing = -1) {
    // `missing` indexes this order: 0 front -X, 1 front +X, 2 rear -X, 3 rear +X. The default -1
    // matches none, so all four wheels keep their full size.
    const glm::vec2 corners[4] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        const float d = i == missing ? diameter * 0.6f : diameter;
        // The centre height follows the wheel's own diameter, so the small one still touches the
        // ground: 0.62 shrinks to 0.372 and sits at height 0.186.
        mesh.Add(AxleX(d, 0.3f, {corners[i].x * halfTrack, d * 0.5f, corners[i].y * halfBase}, kTyre, 10));
    }
}

// The models are described along Z like the standard car, then turned to lie along X.
Mesh TurnToX(const Mesh& alongZ, float scale) {
    Mesh turned;
    // Minus 90 degrees about Y takes +Z to -X, so the car's front ends up facing -X.
    const glm::quat quarter = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
    for (MeshShape shape : alongZ.shapes()) {
        shape.offset = quarter * (shape.offset * scale);
        shape.size *= scale;
        shape.radius *= scale;
        // The quarter turn goes on the left so that it acts after the shape's own rotation. Size
        // stays in the shape's own axes, so it is scaled above but X and Z are not swapped.
        shape.rotation = quarter * shape.rotation;
        turned.Add(shape);
    }
    return turned;
}

Mesh Sedan(glm::vec4 paint, bool taxi) {
    Mesh mesh;
    mesh.Add(Rounded({1.9f, 0.65f, 4.0f}, {0, 0.62f, 0}, paint, 0.18f));
    mesh.Add(Rounded({1.6f, 0.55f, 2.0f}, {0, 1.2f, -0.2f}, kGlass, 0.15f));
    mesh.Add(Box({1.55f, 0.08f, 1.8f}, {0, 1.49f, -0.2f}, paint));
    if (taxi) mesh.Add(Box({0.6f, 0.2f, 0.3f}, {0, 1.62f, -0.2f}, Rgb(0xfff3b0)));
    mesh.Add(Box({0.5f, 0.3f, 0.6f}, {0.7f, 0.8f, 1.3f}, kRust));  // the dent
    Wheels(mesh, 0.85f, 1.3f, 0.62f, 2);
    return mesh;
}

Mesh Formula(glm::vec4 paint) {
    Mesh mesh;
    mesh.Add(Wedge({0.8f, 0.45f, 2.2f}, {0, 0.42f, 1.3f}, paint));
    mesh.Add(Rounded({0.9f, 0.5f, 2.0f}, {0, 0.45f, -0.6f}, paint, 0.15f));
    mesh.Add(Box({0.45f, 0.25f, 0.5f}, {0, 0.8f, -0.3f}, kTyre));  // cockpit
    mesh.Add(Box({1.8f, 0.08f, 0.45f}, {0, 0.3f, 2.3f}, Dull(paint)));   // front wing
    mesh.Add(Box({1.4f, 0.1f, 0.4f}, {0, 1.05f, -1.6f}, Dull(paint)));   // rear wing
    // Strut that joins the body, whose top is at 0.7, to the rear wing, whose underside is at 1.0.
    mesh.Add(Box({0.1f, 0.5f, 0.3f}, {0, 0.8f, -1.6f}, kTyre));
    Wheels(mesh, 0.85f, 1.2f, 0.66f);
    return mesh;
}

Mesh SportCar(glm::vec4 paint) {
    Mesh mesh;
    mesh.Add(Rounded({2.0f, 0.5f, 4.1f}, {0, 0.5f, 0}, paint, 0.2f));
    mesh.Add(Wedge({1.9f, 0.35f, 1.4f}, {0, 0.92f, 1.1f}, Dull(paint, 0.9f)));
    mesh.Add(Rounded({1.5f, 0.4f, 1.5f}, {0, 0.95f, -0.35f}, kGlass, 0.18f));
    mesh.Add(Box({1.8f, 0.08f, 0.35f}, {0, 1.15f, -1.85f}, Dull(paint)));  // spoiler
    mesh.Add(Box({0.4f, 0.25f, 0.5f}, {-0.8f, 0.6f, -1.0f}, kRust));
    Wheels(mesh, 0.9f, 1.35f, 0.6f, 1);
    return mesh;
}

Mesh PickupTruck(glm::vec4 paint) {
    Mesh mesh;
    mesh.Add(Box({2.1f, 0.5f, 4.6f}, {0, 0.65f, 0}, kTyre));  // chassis
    mesh.Add(Rounded({2.1f, 1.3f, 1.6f}, {0, 1.45f, 1.4f}, paint, 0.15f));
    mesh.Add(Box({1.9f, 0.5f, 0.1f}, {0, 1.75f, 2.21f}, kGlass));
    mesh.Add(Box({2.1f, 0.9f, 2.7f}, {0, 1.25f, -0.85f}, Dull(paint)));
    mesh.Add(Box({1.8f, 0.1f, 2.5f}, {0, 1.72f, -0.85f}, kRust));
    Wheels(mesh, 0.95f, 1.5f, 0.85f, 3);
    return mesh;
}

Mesh VanBody(glm::vec4 paint) {
    Mesh mesh;
    mesh.Add(Rounded({2.0f, 1.7f, 4.3f}, {0, 1.25f, -0.1f}, paint, 0.25f));
    mesh.Add(Wedge({1.95f, 0.8f, 0.8f}, {0, 0.95f, 2.3f}, Dull(paint, 0.9f)));
    mesh.Add(Box({1.8f, 0.55f, 0.1f}, {0, 1.7f, 2.02f}, kGlass));
    // Centred 0.02 outside the body's side at x 1.0, so the pane stands 0.06 proud instead of
    // vanishing inside the body.
    mesh.Add(Box({0.08f, 0.6f, 2.2f}, {1.02f, 1.6f, -0.6f}, kGlass));
    mesh.Add(Box({0.6f, 0.6f, 0.08f}, {0.4f, 1.3f, -2.26f}, kRust));
    Wheels(mesh, 0.9f, 1.4f, 0.7f);
    return mesh;
}

Mesh Compact(glm::vec4 paint) {
    Mesh mesh;
    mesh.Add(Rounded({1.8f, 0.8f, 3.2f}, {0, 0.7f, 0}, paint, 0.35f));
    mesh.Add(Rounded({1.6f, 0.75f, 2.0f}, {0, 1.35f, -0.25f}, kGlass, 0.3f));
    mesh.Add(Rounded({1.5f, 0.12f, 1.8f}, {0, 1.75f, -0.25f}, paint, 0.05f));
    mesh.Add(AxleZ(0.35f, 0.2f, {0.6f, 0.85f, 1.62f}, kChrome, 8));  // round lamps
    mesh.Add(AxleZ(0.35f, 0.2f, {-0.6f, 0.85f, 1.62f}, kChrome, 8));
    Wheels(mesh, 0.8f, 1.05f, 0.6f, 0);
    return mesh;
}

}  // namespace

Mesh CarLooks::Standard() {
    // White, so the paint material gives the colour; the dark parts stay dark under any paint.
    Mesh mesh = Sedan(glm::vec4(1), false);
    return mesh;
}

std::vector<Material> CarLooks::Paints() {
    const int hex[8] = {0x3b6fd6, 0xd63b3b, 0x3bb560, 0xe8c02a, 0xe07a2a, 0x8a4fd0, 0xe8e8e8, 0x555a63};
    std::vector<Material> paints;
    // The position in the list is the colour id, so reordering the hex values recolours cars.
    for (int color : hex) paints.push_back(Material{.color = Dull(Rgb(color), 0.9f)});
    return paints;
}

Mesh CarLooks::Model(CarType type, glm::vec4 color, bool taxiSign) {
    const glm::vec4 paint = Dull(color);
    Mesh alongZ;
    switch (type) {
        case CarType::F1: alongZ = Formula(paint); break;
        case CarType::Sport: alongZ = SportCar(paint); break;
        case CarType::Truck: alongZ = PickupTruck(paint); break;
        case CarType::Van: alongZ = VanBody(paint); break;
        case CarType::Galileo: alongZ = Compact(paint); break;
        // Car and any type without its own case become a sedan. Only this branch passes taxiSign
        // on; the other outlines ignore it.
        default: alongZ = Sedan(paint, taxiSign); break;
    }
    // A sedan body 4.0 long becomes about 2.67, and the 1.5 times spawn scale brings it back to
    // 4.0.
    return TurnToX(alongZ, 1.0f / 1.5f);
}

const std::vector<CarLooks::ModelEntry>& CarLooks::Models() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. Rows without a fourth value keep taxiSign false.
    static const std::vector<ModelEntry> models{
        {"Vehicles/Car_Blue", CarType::Car, Rgb(0x3b6fd6)},         {"Vehicles/Car_Pink", CarType::Car, Rgb(0xe87bb5)},
        {"Vehicles/Car_Red", CarType::Car, Rgb(0xd63b3b)},          {"Vehicles/Car_Taxi", CarType::Car, Rgb(0xf2c12e), true},
        {"Vehicles/F1_Blue", CarType::F1, Rgb(0x2f5fd0)},           {"Vehicles/F1_Mint", CarType::F1, Rgb(0x6fe0b8)},
        {"Vehicles/F1_Red", CarType::F1, Rgb(0xd02f2f)},            {"Vehicles/F1_Yellow", CarType::F1, Rgb(0xf0d030)},
        {"Vehicles/Sport_Purple", CarType::Sport, Rgb(0x8a4fd0)},   {"Vehicles/Sport_Yellow", CarType::Sport, Rgb(0xf0c828)},
        {"Vehicles/Truck_Blue", CarType::Truck, Rgb(0x3060b0)},     {"Vehicles/Truck_Gray", CarType::Truck, Rgb(0x8a8f96)},
        {"Vehicles/Truck_Orange", CarType::Truck, Rgb(0xe07a2a)},   {"Vehicles/Truck_Red", CarType::Truck, Rgb(0xc03030)},
        {"Vehicles/Truck_Yellow", CarType::Truck, Rgb(0xe8c02a)},   {"Vehicles/Van_Blue", CarType::Van, Rgb(0x3b7fd6)},
        {"Vehicles/Van_Purple", CarType::Van, Rgb(0x7a4fc0)},       {"Vehicles/Van_Yellow", CarType::Van, Rgb(0xe8c840)},
        {"Vehicles/Galileo_Blue", CarType::Galileo, Rgb(0x4a80e0)}, {"Vehicles/Galileo_Green", CarType::Galileo, Rgb(0x4fb04a)},
        {"Vehicles/Galileo_Red", CarType::Galileo, Rgb(0xd84a3a)},  {"Vehicles/Galileo_Yellow", CarType::Galileo, Rgb(0xf0d050)},
    };
    return models;
}

}  // namespace wl
