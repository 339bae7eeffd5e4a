#pragma once
// The smallest level file the reader takes: a lot, the player's start, the vehicle pads and the
// magnet machine. Tests add the members they look at (`extra`, placed before the cars, each
// ending in a comma) and, where they count them, their own cars.

#include <string>
#include <string_view>

namespace wl::test {

inline std::string SmallLevelFile(std::string_view scene, std::string_view extra = {},
                                  std::string_view cars = R"([{"position": [0, 0], "type": "Sport", "color": 1}])") {
    std::string text = R"({
  "scene": ")";
    text += scene;
    text += R"(",
  "ground": {"center": [0, 0], "size": [100, 100]},
  "lot": {"center": [0, 0], "size": [40, 40]},
  "playerStart": [-5, 0, -6],
  "vehiclePadArea": {"center": [-10, -10], "size": [6, 6]},
  "forkLiftPad": {"center": [-10, -10], "size": [3, 3]},
  "magnetMachine": {"position": [10, 15], "zone": {"center": [10, 10], "size": [6, 4]}},
  )";
    text += extra;
    text += R"(
  "cars": )";
    text += cars;
    text += "\n}";
    return text;
}

}  // namespace wl::test
