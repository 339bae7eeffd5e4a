#include "content/looks/SmasherLooks.h"

#include "content/looks/Shapes.h"

namespace wl {
namespace {

using namespace shapes;

const glm::vec4 kOrange = Rgb(0xe67e22);
const glm::vec4 kSteel = Rgb(0x5b6068);
const glm::vec4 kDark = Rgb(0x2c2f34);
const glm::vec4 kChrome = Rgb(0xb8bec6);

}  // namespace

Mesh SmasherLooks::Frame() {
    Mesh mesh;
    const float z = kCarZ;
    // The table on its plinth, with guide rails for the plates.
    mesh.Add(Box({3.6f, 0.15f, 4.2f}, {0.13f, 0.075f, z}, kDark));
    // The steel block stops a centimetre under the table top: at the same height the two top faces
    // fight over every pixel, and which wins changes with the rounding of the matrices.
    mesh.Add(Box({3.0f, kTableTop - 0.16f, 2.6f}, {0.13f, 0.15f + (kTableTop - 0.16f) * 0.5f, z}, kSteel));
    mesh.Add(Box({3.1f, 0.04f, 2.7f}, {0.13f, kTableTop - 0.02f, z}, kOrange));
    for (float x : {-1.0f, 1.26f}) mesh.Add(Box({0.08f, 0.05f, 2.6f}, {x, kTableTop + 0.02f, z}, kDark));
    // The side walls the rams push from, with stripes on their tops.
    for (float side : {-1.0f, 1.0f}) {
        const float wz = z + side * kWallOffset;
        mesh.Add(Box({3.0f, 1.6f, 0.2f}, {0.13f, kTableTop + 0.3f, wz}, kOrange));
        for (int i = 0; i < 5; ++i) {
            mesh.Add(Box({0.3f, 0.05f, 0.22f}, {-1.07f + 0.6f * static_cast<float>(i), kTableTop + 1.12f, wz},
                         i % 2 ? kOrange : kDark));
        }
        // The ram housings.
        mesh.Add(AxleZ(0.5f, 0.5f, {0.13f, kTableTop + 0.45f, wz + side * 0.3f}, kSteel));
    }
    // A gantry over the press with the machine's lamp.
    for (float x : {-1.45f, 1.7f}) {
        for (float side : {-1.0f, 1.0f})
            mesh.Add(Box({0.18f, 2.4f, 0.18f}, {x, kTableTop + 1.2f, z + side * kWallOffset}, kSteel));
        mesh.Add(Box({0.18f, 0.18f, 2 * kWallOffset + 0.2f}, {x, kTableTop + 2.4f, z}, kSteel));
    }
    mesh.Add(Box({3.35f, 0.18f, 0.3f}, {0.13f, kTableTop + 2.4f, z}, kOrange));
    return mesh;
}

Mesh SmasherLooks::Plate() {
    Mesh mesh;
    mesh.Add(Box({2.2f, kPlateHeight, kPlateThickness}, {0, 0, 0}, kChrome));
    // Ribs on the plate's back, so its motion reads.
    for (float x : {-0.7f, 0.0f, 0.7f}) mesh.Add(Box({0.12f, kPlateHeight - 0.1f, 0.06f}, {x, 0, 0}, kSteel));
    return mesh;
}

Mesh SmasherLooks::Ram() {
    Mesh mesh;
    mesh.Add(AxleZ(0.26f, 1.0f, {0, 0, 0}, kChrome, 10));
    return mesh;
}

}  // namespace wl
