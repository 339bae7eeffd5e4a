#include "content/looks/DestroyerLooks.h"

#include "content/looks/Shapes.h"

namespace wl {
namespace {

using namespace shapes;

const glm::vec4 kRed = Rgb(0xc0392b);
const glm::vec4 kSteel = Rgb(0x5b6068);
const glm::vec4 kDark = Rgb(0x2c2f34);
const glm::vec4 kYellow = Rgb(0xf2b32e);
const glm::vec4 kBlade = Rgb(0xc9ced6);

}  // namespace

Mesh DestroyerLooks::Housing() {
    Mesh mesh;
    mesh.Add(Box({4.6f, 0.3f, 8.6f}, {0, 0.15f, 0}, kDark));
    // The hopper the shreds fall into, and the two side walls the carriers run between.
    mesh.Add(Box({2.6f, 1.6f, 5.0f}, {0, 1.1f, 0}, Rgb(0x3a3d42)));
    for (float x : {-1.75f, 1.75f}) {
        mesh.Add(Box({0.3f, 3.6f, 7.6f}, {x, 2.1f, 0}, kRed));
        mesh.Add(Box({0.34f, 0.12f, 7.6f}, {x, 3.95f, 0}, kYellow));
    }
    // The rails the carriers slide on.
    for (float x : {-1.45f, 1.45f}) mesh.Add(Box({0.2f, 0.2f, 7.2f}, {x, 0.8f, 0}, kSteel));
    // Hazard stripes across the front.
    for (int i = 0; i < 4; ++i) {
        mesh.Add(
            Box({0.9f, 0.05f, 0.4f}, {-1.65f + 1.1f * static_cast<float>(i), 0.32f, -4.1f}, i % 2 ? kDark : kYellow));
    }
    // The bridge the lifted car crosses from the elevator to the rollers.
    mesh.Add(Box({7.2f, 0.2f, 0.3f}, {-5.6f, 4.3f, -1.3f}, kSteel));
    mesh.Add(Box({7.2f, 0.2f, 0.3f}, {-5.6f, 4.3f, 1.3f}, kSteel));
    return mesh;
}

Mesh DestroyerLooks::Shaft() {
    Mesh mesh;
    mesh.Add(Box({5.0f, 0.12f, 3.0f}, {kElevatorX, 0.06f, 0}, kDark));
    for (float x : {-2.3f, 2.3f}) {
        for (float z : {-1.35f, 1.35f}) mesh.Add(Box({0.2f, 4.6f, 0.2f}, {kElevatorX + x, 2.3f, z}, kYellow));
    }
    for (float z : {-1.35f, 1.35f}) mesh.Add(Box({4.8f, 0.2f, 0.2f}, {kElevatorX, 4.5f, z}, kYellow));
    return mesh;
}

Mesh DestroyerLooks::Platform() {
    Mesh mesh;
    mesh.Add(Box({4.4f, 0.3f, 2.5f}, {0, -0.45f, 0}, kSteel));
    mesh.Add(Box({4.5f, 0.04f, 0.15f}, {0, -0.3f, 1.2f}, kYellow));
    mesh.Add(Box({4.5f, 0.04f, 0.15f}, {0, -0.3f, -1.2f}, kYellow));
    return mesh;
}

Mesh DestroyerLooks::Carrier() {
    Mesh mesh;
    mesh.Add(Box({3.0f, 0.5f, 0.7f}, {0, 0.25f, 0}, kSteel));
    for (float x : {-1.3f, 1.3f})
        mesh.Add(Box({0.25f, kRollerHeight, 0.5f}, {x, kRollerHeight * 0.5f + 0.25f, 0}, kDark));
    return mesh;
}

Mesh DestroyerLooks::Roller() {
    Mesh mesh;
    mesh.Add(AxleX(0.8f, 2.4f, {0, 0, 0}, Rgb(0x6b7079), 12));
    for (int i = 0; i < 8; ++i) {
        // Blades standing out of the drum at eight angles, so its turning shows.
        MeshShape blade = Box({0.12f, 1.15f, 0.16f}, {-1.05f + 0.3f * static_cast<float>(i), 0, 0}, kBlade);
        blade.rotation = glm::angleAxis(glm::radians(45.0f * static_cast<float>(i)), glm::vec3(1, 0, 0));
        mesh.Add(blade);
    }
    return mesh;
}

}  // namespace wl
