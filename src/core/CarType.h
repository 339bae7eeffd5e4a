#pragma once
// CarType: the model type of a junk vehicle. It travels with every picked vehicle (on the bus, on
// the stacks, in the machines' queues), so it lives in the core beside the bus that carries it;
// the junk vehicle component names it as CarPicker::CarType.

#include <cstdint>

namespace wl {

enum class CarType : int32_t {
    Standard = 0,
    Car = 1,
    F1 = 2,
    Sport = 3,
    Truck = 4,
    Van = 5,
    Galileo = 6,
};

}  // namespace wl
