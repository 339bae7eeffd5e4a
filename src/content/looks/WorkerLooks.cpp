/*
 * Derives the hired workers' bodies from the player's by swapping one paint for green, and draws
 * the hiring spot as a green plane with a darker slab 0.25 in from each edge.
 */
#include "content/looks/WorkerLooks.h"

#include "content/looks/Shapes.h"
#include "content/looks/VehicleLooks.h"

namespace wl {
namespace {

using namespace shapes;

const glm::vec4 kGreen = Rgb(0x27ae60);

// The same mesh with one paint swapped for another.
Mesh Repainted(const Mesh& source, glm::vec4 from, glm::vec4 to) {
    Mesh mesh;
    for (MeshShape shape : source.shapes()) {
        // Colours match within 0.001 per channel, so the source paint must equal the one
        // VehicleLooks uses.
        if (glm::all(glm::lessThan(glm::abs(shape.color - from), glm::vec4(1e-3f)))) shape.color = to;
        mesh.Add(shape);
    }
    return mesh;
}

}  // namespace

Mesh WorkerLooks::Forklift() {
    return Repainted(VehicleLooks::ForkLift(0), Rgb(0xf2b32e), kGreen);
}

Mesh WorkerLooks::Worker() {
    return Repainted(VehicleLooks::Character(), Rgb(0xff7a1a), kGreen);
}

Mesh WorkerLooks::HiringPad(glm::vec2 size) {
    Mesh mesh = Mesh::Plane(size, kGreen);
    mesh.Add(Box({size.x - 0.5f, 0.02f, size.y - 0.5f}, {0, 0.01f, 0}, Rgb(0x1e3d2b)));
    return mesh;
}

}  // namespace wl
