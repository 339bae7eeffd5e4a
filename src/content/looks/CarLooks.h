#pragma once
// CarLooks: the junk vehicles. Every look is a wreck: dull paint, a dent, a missing wheel here and
// there, so the lot reads as scrap at a glance while each type keeps its own outline.
//
// The standard car is the built-in model of every junk vehicle: white shapes, tinted by one of the
// eight paints (the colour id). The six model lists of the registry ("Vehicles/Car_Blue"...) have
// their colour baked in; they are built lying along X, two thirds of the standard car's size,
// because the junk vehicle spawns them turned 90 degrees and at 1.5 times their scale.

#include "core/CarType.h"
#include "platform/scene/Material.h"
#include "platform/scene/Mesh.h"

#include <string>
#include <vector>

namespace wl {

class CarLooks {
public:
    /// Length along Z, wheels on the ground at y 0; about 2 x 1.5 x 4 units.
    static Mesh Standard();
    /// The eight paints of the standard car, by colour id.
    static std::vector<Material> Paints();
    /// A model of a listed type (not Standard) in `color`, lying along X; a taxi has its roof sign.
    static Mesh Model(CarType type, glm::vec4 color, bool taxiSign = false);

    struct ModelEntry {
        std::string path;  // "Vehicles/Car_Blue"
        CarType type;
        glm::vec4 color;
        bool taxiSign = false;
    };
    /// Every registry model path with its type and colour, in the registry's list order.
    static const std::vector<ModelEntry>& Models();
};

}  // namespace wl
