/*
 * Builds the meshes of the machine and its props from simple shapes, plus the settings of its
 * sparks. The frame stands on y 0 as one fixed mesh, while the magnet and the roller are separate
 * meshes around their own origins, so they can be moved or turned without rebuilding the frame.
 * Every function returns a new object and shares only the colour constants.
 */
#include "content/looks/MachineLooks.h"

#include "content/looks/Shapes.h"

namespace wl {
namespace {

using namespace shapes;

const glm::vec4 kSteel = Rgb(0x5b6068);
const glm::vec4 kDark = Rgb(0x2c2f34);
const glm::vec4 kYellow = Rgb(0xf2b32e);

}  // namespace

Mesh MachineLooks::Frame() {
    Mesh mesh;
    mesh.Add(Box({7.0f, 0.3f, 8.0f}, {0, 0.15f, 0.5f}, kDark));               // the slab
    mesh.Add(Box({3.2f, 0.25f, 3.0f}, {0, 0.42f, 3.2f}, kSteel));             // the bed the car comes in on
    mesh.Add(Box({3.4f, 1.3f, 2.6f}, {0, 0.95f, -0.2f}, Rgb(0x3a3d42)));     // the roller housing
    mesh.Add(Box({0.25f, 1.2f, 2.8f}, {-1.55f, 2.2f, -0.2f}, kYellow));
    mesh.Add(Box({0.25f, 1.2f, 2.8f}, {1.55f, 2.2f, -0.2f}, kYellow));
    // The gantry.
    for (float x : {-3.0f, 3.0f}) {
        // The posts are 6.4 tall around 3.5, so they run from the slab's top at 0.3 up to 6.7.
        for (float z : {-1.8f, 4.4f}) mesh.Add(Box({0.4f, 6.4f, 0.4f}, {x, 3.5f, z}, kYellow));
        mesh.Add(Box({0.4f, 0.5f, 6.6f}, {x, 6.6f, 1.3f}, kYellow));
    }
    mesh.Add(Box({6.4f, 0.3f, 0.5f}, {0, 6.2f, -0.2f}, kSteel));
    mesh.Add(Box({6.4f, 0.3f, 0.5f}, {0, 6.2f, 3.2f}, kSteel));
    // Hazard stripes on the front edge.
    for (int i = 0; i < 6; ++i) {
        // Six stripes from x -2.75 to 2.75, yellow first. Each reaches 0.005 into the slab, so no
        // gap shows beneath it.
        mesh.Add(Box({0.5f, 0.05f, 0.3f}, {-2.75f + 1.1f * static_cast<float>(i), 0.32f, 4.35f}, i % 2 ? kDark : kYellow));
    }
    return mesh;
}

Mesh MachineLooks::Magnet() {
    Mesh mesh;
    mesh.Add(Box({1.2f, 0.5f, 1.2f}, {0, 0.8f, 0}, kSteel));  // the trolley under the beams
    // Runs from -0.3 to 0.6, ending inside both the disc and the trolley so the parts look joined.
    mesh.Add(Post(0.08f, 0.9f, {0, 0.15f, 0}, kDark, 6));     // the cable
    mesh.Add(Post(2.2f, 0.45f, {0, -0.45f, 0}, Rgb(0xc0392b), 20));
    mesh.Add(Post(1.6f, 0.12f, {0, -0.72f, 0}, kDark, 20));
    return mesh;
}

Mesh MachineLooks::Roller() {
    Mesh mesh;
    // Centred on the origin along Z, so a turn about Z spins the drum in place.
    mesh.Add(AxleZ(1.0f, 2.4f, {0, 0, 0}, Rgb(0x6b7079), 10));
    for (int i = 0; i < 5; ++i) {
        // Teeth, so the turning shows.
        MeshShape tooth = Box({1.2f, 0.18f, 0.18f}, {0, 0, -1.0f + 0.5f * static_cast<float>(i)}, kDark);
        // Each bar is 1.2 long through a drum 1.0 across, so both ends stick out by 0.1. Five bars
        // 36 degrees apart therefore put ten tips around the full circle.
        tooth.rotation = glm::angleAxis(glm::radians(36.0f * static_cast<float>(i)), glm::vec3(0, 0, 1));
        mesh.Add(tooth);
    }
    return mesh;
}

Mesh MachineLooks::PileCar(int shade) {
    // Five greys from 0.35 to 0.63, repeating: shade 7 gives 7 % 5 = 2, so 0.49.
    const float grey = 0.35f + 0.07f * static_cast<float>(shade % 5);
    const glm::vec4 rust = Rgb(0x8a4b2a);
    Mesh mesh;
    mesh.Add(Box({1.9f, 0.45f, 3.8f}, {0, 0.22f, 0}, {grey, grey * 0.95f, grey * 0.9f, 1}));
    mesh.Add(Box({0.8f, 0.1f, 1.2f}, {0.3f, 0.48f, 0.4f}, rust));
    return mesh;
}

Mesh MachineLooks::UnlockedLamp() {
    Mesh mesh;
    mesh.Add(Post(0.15f, 1.2f, {0, 0.6f, 0}, kDark, 6));
    mesh.Add(Post(0.45f, 0.35f, {0, 1.35f, 0}, Rgb(0x3ddc5a), 12));
    return mesh;
}

Mesh MachineLooks::Padlock() {
    Mesh mesh;
    mesh.Add(Rounded({1.2f, 1.0f, 0.5f}, {0, 0.5f, 0}, Rgb(0xd0a020), 0.12f));
    mesh.Add(Box({0.15f, 0.6f, 0.2f}, {-0.35f, 1.2f, 0}, kSteel));
    mesh.Add(Box({0.15f, 0.6f, 0.2f}, {0.35f, 1.2f, 0}, kSteel));
    mesh.Add(Box({0.85f, 0.15f, 0.2f}, {0, 1.5f, 0}, kSteel));
    return mesh;
}

ParticleEffectDef MachineLooks::Sparks() {
    ParticleEffectDef def;
    def.burstCount = 0;
    def.rate = 60;
    def.loop = true;
    def.color = {1.0f, 0.8f, 0.3f, 1.0f};
    def.startSpeed = 5;
    def.startSize = 0.12f;
    def.endSizeScale = 0.3f;
    def.lifetime = 0.45f;
    def.gravity = 1.2f;
    def.spreadAngle = 70;
    // Stays off when created; whatever owns the effect has to start it.
    def.playOnAwake = false;
    return def;
}

}  // namespace wl
